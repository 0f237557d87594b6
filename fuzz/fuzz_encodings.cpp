// Fuzzes reading text of another encoding: converting it to Shift-JIS in
// blocks of any size in front of the fast scanner stores the same words as
// converting it whole and scanning that with the reference scanner, and
// detection takes any bytes. UTF-8 text also goes through the hand decoder
// in the same blocks, which must store the same words and count the same
// invalid sequences and characters as ICU.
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
#include "text/Utf8ScanConversion.h"

namespace {

using namespace kanaforge;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Runs conversion over file in blocks of irregular sizes from a small
// generator seeded by shapeChoice, in front of the fast scanner.
template <typename Conversion>
void ConvertAndScan(Conversion& conversion, std::string_view file, unsigned shapeChoice,
                    WordList& corpus, WordList& fileWords) {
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
    ConvertAndScan(conversion, file, shapeChoice, corpus, fileWords);
    Check(corpus.Words() == referenceCorpus.Words());
    Check(fileWords.Words() == referenceFile.Words());
    Check(conversion.CharacterCount() >= conversion.InvalidCount());

    if (encoding == InputEncoding::Utf8) {
        Utf8ScanConversion byHand;
        WordList handCorpus, handFile;
        ConvertAndScan(byHand, file, shapeChoice, handCorpus, handFile);
        Check(handCorpus.Words() == referenceCorpus.Words());
        Check(handFile.Words() == referenceFile.Words());
        Check(byHand.InvalidCount() == conversion.InvalidCount());
        Check(byHand.CharacterCount() == conversion.CharacterCount());
    }
    return 0;
}
