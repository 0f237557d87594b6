// Fuzzes reading text of another encoding: converting it to Shift-JIS in
// blocks of any size in front of the fast scanner stores the same words as
// converting it whole and scanning that with the reference scanner, and
// detection takes any bytes. UTF-8 text also goes through the UTF-8
// scanner, in the same blocks with each way of classifying bytes, and in
// chunks, which must store the same words and count the same invalid
// sequences and characters as ICU. ISO-2022-JP's fast path gives the
// bytes and counts of ICU alone.
//
// Input: one byte choosing the encoding, one byte choosing the block sizes
// (short blocks, or blocks long enough for the 64-byte steps) and the
// chunks, then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scan/ChunkedScan.h"
#include "scan/FastScanner.h"
#include "scan/KatakanaScanner.h"
#include "scan/Utf8Scanner.h"
#include "text/EncodingDetection.h"
#include "text/SjisConversion.h"

namespace {

using namespace kanaforge;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Block sizes from a small generator seeded by shapeChoice: up to 61 bytes,
// or up to 300 so that the 64-byte steps of the UTF-8 scanner come in.
class BlockSizes {
public:
    explicit BlockSizes(unsigned shapeChoice)
        : state_(shapeChoice * 2654435761u + 1), limit_(shapeChoice % 2 == 0 ? 61 : 300) {}
    std::size_t Next() {
        state_ = state_ * 1103515245u + 12345u;
        return 1 + (state_ >> 16) % limit_;
    }

private:
    std::uint32_t state_;
    std::uint32_t limit_;
};

// Runs conversion over file in blocks in front of the fast scanner; converted
// gets the whole scanning form.
void ConvertAndScan(SjisConversion& conversion, std::string_view file, unsigned shapeChoice,
                    WordList& corpus, WordList& fileWords, std::string& converted) {
    RunSet runs;
    FastScanner scanner(runs);
    std::string sjis;
    BlockSizes sizes(shapeChoice);
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t block = sizes.Next();
        sjis.clear();
        conversion.Convert(file.substr(at, block), false, sjis);
        scanner.Feed(sjis);
        converted += sjis;
        at += block;
    }
    sjis.clear();
    conversion.Convert({}, true, sjis);
    scanner.Feed(sjis);
    converted += sjis;
    scanner.Finish();
    Check(!scanner.AtEndOfFile());
    StoreRuns(runs, corpus, fileWords);
}

// Scans UTF-8 file in blocks with the UTF-8 scanner.
void ScanUtf8(Utf8Scanner& scanner, RunSet& runs, std::string_view file, unsigned shapeChoice,
              WordList& corpus, WordList& fileWords) {
    BlockSizes sizes(shapeChoice);
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t block = sizes.Next();
        scanner.Feed(file.substr(at, block));
        at += block;
    }
    scanner.Finish();
    StoreRuns(runs, corpus, fileWords);
}

constexpr InputEncoding Converted[] = {InputEncoding::Utf8, InputEncoding::Utf16Le,
                                       InputEncoding::Utf16Be, InputEncoding::EucJp,
                                       InputEncoding::Iso2022Jp};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const InputEncoding encoding = Converted[data[0] % std::size(Converted)];
    const unsigned shapeChoice = data[1];
    const std::string_view file(reinterpret_cast<const char*>(data + 2), size - 2);

    const DetectedEncoding detected = DetectEncoding(file, true);
    Check(detected.byteOrderMarkSize <= file.size());

    WordList referenceCorpus, referenceFile;
    const std::string whole = ConvertToSjis(encoding, file);
    Check(whole.find('\x1a') == std::string::npos);
    ScanBytes(whole, referenceCorpus, referenceFile);

    SjisConversion conversion(encoding);
    WordList corpus, fileWords;
    std::string converted;
    ConvertAndScan(conversion, file, shapeChoice, corpus, fileWords, converted);
    Check(corpus.Words() == referenceCorpus.Words());
    Check(fileWords.Words() == referenceFile.Words());
    Check(conversion.CharacterCount() >= conversion.InvalidCount());

    if (encoding == InputEncoding::Iso2022Jp) {
        // Its fast path, whole and in blocks, against ICU alone.
        SjisConversion icu(encoding, ConversionPath::IcuOnly);
        std::string expected;
        icu.Convert(file, true, expected);
        Check(whole == expected);
        Check(converted == expected);
        Check(conversion.CharacterCount() == icu.CharacterCount());
        Check(conversion.InvalidCount() == icu.InvalidCount());
    }

    if (encoding == InputEncoding::Utf8) {
        using BlockWidth = ScanBlockWidth;
        for (const BlockWidth width : {BlockWidth::Widest, BlockWidth::Sse2, BlockWidth::Scalar}) {
            RunSet runs;
            Utf8Scanner scanner(runs, width);
            WordList utf8Corpus, utf8File;
            ScanUtf8(scanner, runs, file, shapeChoice, utf8Corpus, utf8File);
            Check(utf8Corpus.Words() == referenceCorpus.Words());
            Check(utf8File.Words() == referenceFile.Words());
            Check(scanner.InvalidCount() == conversion.InvalidCount());
            Check(scanner.CharacterCount() == conversion.CharacterCount());
        }
        MemorySource source(file);
        ScanOptions options;
        options.bufferSize = 1 + shapeChoice % 97;
        options.threads = 1;
        options.chunks = 2 + shapeChoice % 5;
        options.minChunkBytes = 1;
        RunSet runs;
        const Utf8Counts counts = CollectUtf8Runs(source, 0, options, runs);
        WordList chunkedCorpus, chunkedFile;
        StoreRuns(runs, chunkedCorpus, chunkedFile);
        Check(chunkedCorpus.Words() == referenceCorpus.Words());
        Check(counts.invalid == conversion.InvalidCount());
        Check(counts.characters == conversion.CharacterCount());
    }
    return 0;
}
