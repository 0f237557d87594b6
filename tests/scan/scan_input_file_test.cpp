// Reading files from disk: runs across the reader's block edges, failures
// that name the file, and the status text cleared on every way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../text/SjisText.h"
#include "scan/KatakanaScanner.h"
#include "text/FileError.h"

namespace kanaforge {
namespace {

using test::Sjis;

class RecordingStatus final : public StatusSink {
public:
    void ShowStatus(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class ScanInputFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kanaforge_scan_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path dir_;
    WordList corpus_;
    WordList file_;
    RecordingStatus status_;
};

// CR LF, CR and LF line ends in one file, and text after the end-of-file mark.
TEST_F(ScanInputFileTest, ReadsMixedLineEndsUpToTheEndOfFileMark) {
    const std::string path =
        std::string(KANAFORGE_TEST_DATA) + "/scan_mixed_line_ends_and_eof_mark.txt";
    ScanInputFile(path, corpus_, file_, status_);
    std::vector<std::string> expected;
    for (const char* word : {"ケーキ", "コーヒー", "ジョン", "ジョン・スミス", "スミス", "ヴァイオリン"}) {
        expected.push_back(Sjis(word));
    }
    EXPECT_EQ(corpus_.Words(), expected);
    EXPECT_EQ(file_.Words(), expected);
    EXPECT_EQ(status_.texts, std::vector<std::string>{""});
}

// Files are read in blocks of 64 KiB: a run, a two-byte character, a CR LF
// pair and the end-of-file mark placed across the first block edge must
// scan as they do anywhere else.
TEST_F(ScanInputFileTest, BlockEdgeSplitsNothing) {
    constexpr std::size_t BlockSize = 64 * 1024;
    const std::string tail = Sjis("ｶﾞｷﾞアイ\r\nウ゛ァ") + "\x83\r\n" + Sjis("ﾊﾟﾋﾟ") + "\x1A" +
                             Sjis("エオ");
    for (std::size_t before = 0; before <= tail.size(); ++before) {
        const std::string bytes = std::string(BlockSize - before, 'x') + tail;
        WordList corpus;
        WordList file;
        ScanInputFile(WriteFile("edge.txt", bytes), corpus, file, status_);
        EXPECT_EQ(corpus.Words(), (std::vector<std::string>{Sjis("ガギアイ"), Sjis("パピ"),
                                                            Sjis("ヴァ")}))
            << before << " bytes of the tail before the block edge";
    }
}

TEST_F(ScanInputFileTest, MissingFileThrowsNamingFileAndReason) {
    const std::string path = (dir_ / "missing.txt").string();
    try {
        ScanInputFile(path, corpus_, file_, status_);
        FAIL() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.FileName(), path);
        EXPECT_EQ(error.Operation(), FileOperation::Open);
        EXPECT_EQ(error.Cause(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(std::string(error.what()), path + ": cannot open: No such file or directory");
    }
    EXPECT_EQ(status_.texts, std::vector<std::string>{""});
}

TEST_F(ScanInputFileTest, UnreadableFileThrowsAndKeepsEarlierWords) {
    corpus_.Add(Sjis("アイ"));
    const std::string path = dir_.string();  // a folder opens but cannot be read
    EXPECT_THROW(ScanInputFile(path, corpus_, file_, status_), FileError);
    EXPECT_EQ(corpus_.Words(), std::vector<std::string>{Sjis("アイ")});
    EXPECT_EQ(status_.texts, std::vector<std::string>{""});
}

TEST_F(ScanInputFileTest, EmptyFileGivesNoWords) {
    ScanInputFile(WriteFile("empty.txt", ""), corpus_, file_, status_);
    EXPECT_TRUE(corpus_.Empty());
    EXPECT_TRUE(file_.Empty());
    EXPECT_EQ(status_.texts, std::vector<std::string>{""});
}

}  // namespace
}  // namespace kanaforge
