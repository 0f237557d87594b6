#include "scan/InputReading.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "scan/ChunkedScan.h"
#include "scan/FastScanner.h"
#include "scan/ScanRules.h"
#include "scan/Utf8Scanner.h"
#include "text/PagePopulation.h"
#include "text/SjisConversion.h"

namespace kanaforge {
namespace {

// Reads up to DetectionPrefixBytes from file's current position, into a
// buffer the size the file reports (and one byte more, to see its end), so
// that a small file does not map and clear the pages of a whole prefix. A
// file that reports less than it holds (a pipe, a file under /proc) gets a
// buffer that grows as its bytes come.
std::string ReadPrefix(FileSource& file, bool& wholeFile) {
    constexpr std::size_t FirstBytes = 4096;
    const std::uint64_t reported = file.Size();
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(
        DetectionPrefixBytes, std::max<std::uint64_t>(FirstBytes, reported + 1)));
    std::string prefix;
    prefix.reserve(size);
    detail::PopulateForWriting(prefix.data(), prefix.data() + size);
    prefix.resize(size);
    std::size_t filled = 0;
    wholeFile = false;
    while (filled < DetectionPrefixBytes) {
        if (filled == prefix.size()) prefix.resize(std::min(DetectionPrefixBytes, 2 * filled));
        const std::size_t n = file.ReadNext(prefix.data() + filled, prefix.size() - filled);
        if (n == 0) {
            wholeFile = true;
            break;
        }
        filled += n;
    }
    prefix.resize(filled);
    return prefix;
}

std::size_t ByteOrderMarkSize(std::string_view prefix, InputEncoding encoding) {
    const DetectedEncoding detected = DetectEncoding(prefix.substr(0, 3), false);
    const bool marked = detected.basis == DetectionBasis::ByteOrderMark;
    return marked && detected.encoding == encoding ? detected.byteOrderMarkSize : 0;
}

// The first 0x1A of a file that a Shift-JIS scan stopped at.
std::optional<std::uint64_t> FindEndOfTextMark(ByteSource& source) {
    std::string block(ScanOptions{}.bufferSize, '\0');
    for (std::uint64_t offset = 0;;) {
        const std::size_t n = source.ReadAt(offset, block.data(), block.size());
        if (n == 0) return std::nullopt;
        const std::size_t at = std::string_view(block.data(), n).find(detail::EndOfFileMark);
        if (at != std::string_view::npos) return offset + at;
        offset += n;
    }
}

// Where the text of a regular file scanned as Shift-JIS ended, when a 0x1A
// ended it.
std::optional<std::uint64_t> EndOfShiftJisText(FileSource& file, bool textEnded) {
    if (!textEnded) return std::nullopt;
    file.ReportedUpTo(file.Size());
    return FindEndOfTextMark(file);
}

std::optional<std::uint64_t> CollectShiftJisRuns(FileSource& file, const std::string& prefix,
                                                 bool wholeFile, RunSet& runs) {
    if (file.IsRegular()) {
        // Read again from the start, in parallel chunks; the prefix is in the page cache.
        file.ReportedUpTo(prefix.size());
        return EndOfShiftJisText(file, CollectRuns(file, ScanOptions{}, runs));
    }
    FastScanner scanner(runs);
    scanner.Feed(prefix);
    if (scanner.AtEndOfFile()) {
        scanner.Finish();
        return prefix.find(static_cast<char>(detail::EndOfFileMark));
    }
    if (wholeFile) {
        scanner.Finish();
        return std::nullopt;
    }
    return FeedStream(file, ScanOptions{}.bufferSize, scanner, prefix.size());
}

void RefuseMostlyInvalid(const FileSource& file, InputEncoding encoding, std::uint64_t invalidCount,
                         std::uint64_t characterCount) {
    if (TooManyInvalid(invalidCount, characterCount)) {
        throw InvalidTextError(file.Name(), encoding, invalidCount, characterCount);
    }
}

// Any encoding but Shift-JIS and UTF-8: converted to Shift-JIS by ICU in
// front of the fast scanner.
std::uint64_t CollectConvertedRuns(FileSource& file, InputEncoding encoding,
                                   std::string_view prefix, bool wholeFile, RunSet& runs) {
    SjisConversion conversion(encoding);
    std::string sjis;
    conversion.Convert(prefix, wholeFile, sjis);
    RefuseMostlyInvalid(file, encoding, conversion.InvalidCount(), conversion.CharacterCount());
    FastScanner scanner(runs);
    scanner.Feed(sjis);
    std::string block(ScanOptions{}.bufferSize, '\0');
    for (bool last = wholeFile; !last;) {
        const std::size_t n = file.ReadNext(block.data(), block.size());
        last = n == 0;
        sjis.clear();
        conversion.Convert(std::string_view(block.data(), n), last, sjis);
        scanner.Feed(sjis);
    }
    scanner.Finish();
    return conversion.InvalidCount();
}

// UTF-8, the most common encoding after Shift-JIS, has a scanner of its own.
// text is the prefix without its byte-order mark, which ends at textStart.
std::uint64_t CollectUtf8TextRuns(FileSource& file, std::string_view text, std::uint64_t textStart,
                                  bool wholeFile, RunSet& runs) {
    constexpr InputEncoding Utf8 = InputEncoding::Utf8;
    if (wholeFile) {
        // Checked before a run goes into runs, which keeps what it has
        // when the file is refused.
        RunSet found;
        Utf8Scanner scanner(found);
        scanner.Feed(text);
        scanner.Finish();
        RefuseMostlyInvalid(file, Utf8, scanner.InvalidCount(), scanner.CharacterCount());
        runs.InsertAll(std::move(found));
        return scanner.InvalidCount();
    }
    if (file.IsRegular()) {
        // Checks the prefix, then reads the text again from its start in
        // parallel chunks; the prefix is in the page cache.
        RunSet prefixRuns;
        Utf8Scanner prefixScanner(prefixRuns);
        prefixScanner.Feed(text);
        RefuseMostlyInvalid(file, Utf8, prefixScanner.InvalidCount(),
                            prefixScanner.CharacterCount());
        file.ReportedUpTo(textStart + text.size());
        const Utf8Counts counts = CollectUtf8Runs(file, textStart, ScanOptions{}, runs);
        file.ReportedUpTo(file.Size());
        return counts.invalid;
    }
    // A single Feed stores no run yet: runs stays empty when the file is refused.
    Utf8Scanner scanner(runs);
    scanner.Feed(text);
    RefuseMostlyInvalid(file, Utf8, scanner.InvalidCount(), scanner.CharacterCount());
    std::string block(ScanOptions{}.bufferSize, '\0');
    while (const std::size_t n = file.ReadNext(block.data(), block.size())) {
        scanner.Feed(std::string_view(block.data(), n));
    }
    scanner.Finish();
    return scanner.InvalidCount();
}

}  // namespace

InvalidTextError::InvalidTextError(std::string fileName, InputEncoding encoding,
                                   std::uint64_t invalidCount, std::uint64_t characterCount)
    : FileError(std::move(fileName), FileOperation::Read, FileProblem::InvalidText),
      encoding_(encoding),
      invalidCount_(invalidCount),
      characterCount_(characterCount) {}

bool TooManyInvalid(std::uint64_t invalidCount, std::uint64_t characterCount) {
    return invalidCount * 100 > characterCount;
}

InputReport CollectInputRuns(FileSource& file, const InputOptions& options, RunSet& runs) {
    bool wholeFile = false;
    std::string prefix;
    InputReport report;
    std::size_t skipped = 0;
    if (options.encoding) {
        prefix = ReadPrefix(file, wholeFile);
        report.encoding = *options.encoding;
        skipped = ByteOrderMarkSize(prefix, report.encoding);
    } else {
        report.detected = true;
        std::optional<DetectedEncoding> detected;
        if (file.IsRegular()) {
            // A file to be detected is nearly always Shift-JIS: the other
            // threads scan it as Shift-JIS from the start while this one
            // reads its first bytes and detects their encoding. The chunks
            // leave the bytes of the prefix to its reading to report, and
            // report their own only once the file is known to be Shift-JIS:
            // in another encoding they are read again.
            file.ReportedUpTo(std::min<std::uint64_t>(file.Size(), DetectionPrefixBytes));
            file.HoldReports();
            const std::optional<bool> textEnded =
                CollectRunsMeanwhile(file, ScanOptions{}, runs, [&] {
                    prefix = ReadPrefix(file, wholeFile);
                    detected = DetectEncoding(prefix, wholeFile);
                    if (detected->encoding != InputEncoding::ShiftJis) return false;
                    file.HandOnHeldReports();
                    return true;
                });
            if (textEnded) {
                report.endOfTextOffset = EndOfShiftJisText(file, *textEnded);
                return report;
            }
            file.DropHeldReports();
            file.ReportedUpTo(prefix.size());
        } else {
            prefix = ReadPrefix(file, wholeFile);
            detected = DetectEncoding(prefix, wholeFile);
        }
        report.encoding = detected->encoding;
        skipped = detected->byteOrderMarkSize;
    }
    if (report.encoding == InputEncoding::ShiftJis) {
        report.endOfTextOffset = CollectShiftJisRuns(file, prefix, wholeFile, runs);
    } else {
        const std::string_view text = std::string_view(prefix).substr(skipped);
        report.invalidCount =
            report.encoding == InputEncoding::Utf8
                ? CollectUtf8TextRuns(file, text, skipped, wholeFile, runs)
                : CollectConvertedRuns(file, report.encoding, text, wholeFile, runs);
    }
    return report;
}

}  // namespace kanaforge
