// Reading input files in every encoding: the words are those of the text's
// Shift-JIS form, through a file and through a stream, with characters
// split at every buffer edge; a 0x1A that ends a Shift-JIS text is
// reported; a file that is mostly invalid is refused and changes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "../support/Encode.h"
#include "scan/KatakanaScanner.h"
#include "scan/ScanInputFile.h"
#include "scan/ScanInputStream.h"

namespace kanaforge {
namespace {

using test::Encode;
using test::SameText;

struct Form {
    InputEncoding encoding;
    const char* iconvName;
    std::string mark;  // byte-order mark written before the text
};

const Form Forms[] = {
    {InputEncoding::ShiftJis, "CP932", ""},
    {InputEncoding::Utf8, "UTF-8", ""},
    {InputEncoding::Utf8, "UTF-8", "\xEF\xBB\xBF"},
    {InputEncoding::Utf16Le, "UTF-16LE", "\xFF\xFE"},
    {InputEncoding::Utf16Be, "UTF-16BE", "\xFE\xFF"},
    {InputEncoding::EucJp, "EUC-JP", ""},
    {InputEncoding::Iso2022Jp, "ISO-2022-JP", ""},
};

struct Words {
    std::vector<std::string> corpus;
    std::vector<std::string> file;
    bool operator==(const Words&) const = default;
};

// What the reference scanner finds in the Shift-JIS form of the text.
Words ReferenceWords(const std::string& utf8) {
    WordList corpus, file;
    ScanBytes(Encode(utf8, "CP932"), corpus, file);
    return {corpus.Words(), file.Words()};
}

class InputEncodingsTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kanaforge_encodings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string WriteFile(const std::string& bytes) {
        const std::string path = (dir_ / ("input" + std::to_string(files_++))).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    Words ReadFile(const std::string& bytes, InputReport& report,
                   const InputOptions& options = {}) {
        WordList corpus, file;
        SilentStatus status;
        report = ScanInputFile(WriteFile(bytes), corpus, file, status, options);
        return {corpus.Words(), file.Words()};
    }

    Words ReadPipe(const std::string& bytes, InputReport& report) {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        std::thread writer([&] {
            for (std::size_t at = 0; at < bytes.size();) {
                const ssize_t n = ::write(ends[1], bytes.data() + at, bytes.size() - at);
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
            ::close(ends[1]);
        });
        WordList corpus, file;
        report = ScanInputStream(ends[0], "-", corpus, file);
        writer.join();
        ::close(ends[0]);
        return {corpus.Words(), file.Words()};
    }

    std::filesystem::path dir_;
    int files_ = 0;
};

TEST_F(InputEncodingsTest, EveryEncodingGivesTheWordsOfTheShiftJisForm) {
    const std::string text = SameText();
    const Words expected = ReferenceWords(text);
    ASSERT_GT(expected.corpus.size(), 30u);
    for (const Form& form : Forms) {
        SCOPED_TRACE(std::string(form.iconvName) + (form.mark.empty() ? "" : " with its mark"));
        const std::string bytes = form.mark + Encode(text, form.iconvName);
        InputReport report;
        EXPECT_EQ(ReadFile(bytes, report), expected);
        EXPECT_EQ(report.encoding, form.encoding);
        EXPECT_EQ(report.invalidCount, 0u);
        EXPECT_EQ(ReadPipe(bytes, report), expected);
        EXPECT_EQ(report.encoding, form.encoding);
    }
}

// Over 1 MiB of katakana words, every one different, so that characters
// fall across the end of the detected prefix and of each block after it.
std::string ManyWords() {
    std::string text;
    const std::u32string letters = U"アイウエオカキクケコサシスセソタチツテトナニヌネノ";
    std::u32string line;
    for (std::size_t k = 0; text.size() < (std::size_t{1500} << 10); ++k) {
        line.clear();
        for (std::size_t n = k; n != 0 || line.empty(); n /= letters.size()) {
            line += letters[n % letters.size()];
        }
        for (const char32_t c : line) {
            // UTF-8 of a character of the Basic Multilingual Plane above U+07FF.
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
        text += k % 7 == 0 ? "、" : "\n";
    }
    return text;
}

TEST_F(InputEncodingsTest, CharactersSplitAtBufferEdgesAreJoined) {
    const std::string text = ManyWords();
    const Words expected = ReferenceWords(text);
    for (const Form& form : Forms) {
        if (form.encoding == InputEncoding::ShiftJis) continue;
        SCOPED_TRACE(form.iconvName);
        const std::string bytes = form.mark + Encode(text, form.iconvName);
        InputReport report;
        EXPECT_TRUE(ReadFile(bytes, report) == expected);
        EXPECT_EQ(report.encoding, form.encoding);
        EXPECT_TRUE(ReadPipe(bytes, report) == expected);
    }
}

// A file that ICU's detector must weigh, large enough for chunks on several
// threads, which begin to scan it as Shift-JIS meanwhile: in Shift-JIS
// their words count, in EUC-JP none of them does.
TEST_F(InputEncodingsTest, FileWeighedByTheDetectorWhileThreadsScanIt) {
    std::string text;
    const std::string words = ManyWords();
    while (text.size() < (std::size_t{6} << 20)) text += words;
    const Words expected = ReferenceWords(text);
    for (const Form& form : Forms) {
        if (form.encoding != InputEncoding::ShiftJis && form.encoding != InputEncoding::EucJp) {
            continue;
        }
        SCOPED_TRACE(form.iconvName);
        InputReport report;
        EXPECT_TRUE(ReadFile(Encode(text, form.iconvName), report) == expected);
        EXPECT_EQ(report.encoding, form.encoding);
        EXPECT_TRUE(report.detected);
    }
    // A 0x1A in the middle ends the text, wherever the threads are then.
    const std::string sjis = Encode(text, "CP932");
    const std::size_t middle = sjis.find('\n', sjis.size() / 2) + 1;
    const std::string ended = sjis.substr(0, middle) + "\x1a" + sjis;
    WordList corpus, file;
    ScanBytes(ended, corpus, file);
    InputReport report;
    EXPECT_TRUE(ReadFile(ended, report) == (Words{corpus.Words(), file.Words()}));
    EXPECT_EQ(report.endOfTextOffset, middle);
}

TEST_F(InputEncodingsTest, EndOfTextMarkIsReportedInShiftJisOnly) {
    const std::string before = Encode("ケーキとコーヒー\r\n", "CP932");
    const std::string sjis = before + "\x1a" + Encode("ジョン\r\n", "CP932");
    InputReport report;
    const std::vector<std::string> cake = {Encode("ケーキ", "CP932"), Encode("コーヒー", "CP932")};
    EXPECT_EQ(ReadFile(sjis, report).corpus, cake);
    EXPECT_EQ(report.endOfTextOffset, before.size());
    EXPECT_EQ(ReadPipe(sjis, report).corpus, cake);
    EXPECT_EQ(report.endOfTextOffset, before.size());
    EXPECT_EQ(ReadFile(before, report).corpus, cake);
    EXPECT_EQ(report.endOfTextOffset, std::nullopt);

    // In UTF-8 a 0x1A is a control character like any other.
    const std::string utf8 = "ケーキ\x1aジョン\n";
    EXPECT_EQ(ReadFile(utf8, report).corpus.size(), 2u);
    EXPECT_EQ(report.encoding, InputEncoding::Utf8);
    EXPECT_EQ(report.endOfTextOffset, std::nullopt);
}

TEST_F(InputEncodingsTest, FewInvalidBytesEndRunsAndAreCounted) {
    std::string text = SameText();
    text.insert(text.find("クロワッサン") + 3, "\xFF");
    InputReport report;
    const Words words = ReadFile(text, report);
    EXPECT_EQ(report.encoding, InputEncoding::Utf8);
    EXPECT_EQ(report.invalidCount, 1u);
    EXPECT_NE(std::find(words.corpus.begin(), words.corpus.end(), Encode("ロワッサン", "CP932")),
              words.corpus.end());
}

// A short file, read whole at once, and one longer than the prefix that
// decides, read in chunks after it.
TEST_F(InputEncodingsTest, MostlyInvalidTextIsRefusedAndChangesNothing) {
    for (const std::string& text : {SameText(), ManyWords()}) {
        const std::string sjis = Encode(text, "CP932");
        SCOPED_TRACE(std::to_string(sjis.size()) + " bytes");
        WordList corpus, file;
        corpus.Add(Encode("ケーキ", "CP932"));
        corpus.Sort();
        const std::vector<std::string> before = corpus.Words();
        SilentStatus status;
        const std::string path = WriteFile(sjis);
        try {
            ScanInputFile(path, corpus, file, status, InputOptions{InputEncoding::Utf8});
            ADD_FAILURE() << "read Shift-JIS as UTF-8";
        } catch (const InvalidTextError& error) {
            EXPECT_EQ(error.FileName(), path);
            EXPECT_EQ(error.Encoding(), InputEncoding::Utf8);
            EXPECT_GT(error.InvalidCount() * 100, error.CharacterCount());
        }
        EXPECT_EQ(corpus.Words(), before);
        EXPECT_TRUE(file.Empty());
    }
}

}  // namespace
}  // namespace kanaforge
