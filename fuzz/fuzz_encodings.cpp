// Fuzzes reading text of another encoding: converting it to Shift-JIS in
// blocks of any size in front of the fast scanner stores the same words as
// converting it whole and scanning that with the reference scanner, and
// detection takes any bytes.
//
// Input: one byte choosing the encoding, one byte choosing the block sizes,
// then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scan/FastScanner.h"
#include "scan/KatakanaScanner.h"
#include "text/EncodingDetection.h"
#include "text/SjisConversion.h"

namespace {

using namespace kanaforge;

void Check(bool condition) {
    if (!condition) std::abort();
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

    // Blocks of irregular sizes from a small generator seeded by the input.
    SjisConversion conversion(encoding);
    RunSet runs;
    FastScanner scanner(runs);
    std::string sjis;
    std::uint32_t state = shapeChoice * 2654435761u + 1;
    for (std::size_t at = 0; at < file.size();) {
        state = state * 1103515245u + 12345u;
        const std::size_t block = 1 + (state >> 16) % 61;
        sjis.clear();
        conversion.Convert(file.substr(at, block), false, sjis);
        scanner.Feed(sjis);
        at += block;
    }
    sjis.clear();
    conversion.Convert({}, true, sjis);
    scanner.Feed(sjis);
    scanner.Finish();
    Check(!scanner.AtEndOfFile());
    WordList corpus, fileWords;
    StoreRuns(runs, corpus, fileWords);
    Check(corpus.Words() == referenceCorpus.Words());
    Check(fileWords.Words() == referenceFile.Words());
    Check(conversion.CharacterCount() >= conversion.InvalidCount());
    return 0;
}
