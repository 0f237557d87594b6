// Reading files from disk: runs across the reader's buffer edges, failures
// that name the file, the words kept when a read fails midway, and the
// status text cleared on every way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/SjisText.h"
#include "scan/ChunkedScan.h"
#include "scan/FastScanner.h"
#include "scan/ScanInputFile.h"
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
    for (const char* word :
         {"ケーキ", "コーヒー", "ジョン", "ジョン・スミス", "スミス", "ヴァイオリン"}) {
        expected.push_back(Sjis(word));
    }
    EXPECT_EQ(corpus_.Words(), expected);
    EXPECT_EQ(file_.Words(), expected);
    EXPECT_EQ(status_.texts, std::vector<std::string>{""});
}

// A run, a two-byte character, a CR LF pair and the end-of-file mark placed
// across the edge of the first read buffer scan as they do anywhere else.
TEST_F(ScanInputFileTest, BufferEdgeSplitsNothing) {
    const std::size_t BlockSize = ScanOptions{}.bufferSize;
    const std::string tail =
        Sjis("ｶﾞｷﾞアイ\r\nウ゛ァ") + "\x83\r\n" + Sjis("ﾊﾟﾋﾟ") + "\x1A" + Sjis("エオ");
    for (std::size_t before = 0; before <= tail.size(); ++before) {
        const std::string bytes = std::string(BlockSize - before, 'x') + tail;
        WordList corpus;
        WordList file;
        ScanInputFile(WriteFile("edge.txt", bytes), corpus, file, status_);
        EXPECT_EQ(corpus.Words(),
                  (std::vector<std::string>{Sjis("ガギアイ"), Sjis("パピ"), Sjis("ヴァ")}))
            << before << " bytes of the tail before the buffer edge";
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

// The bytes of a file whose reads fail from offset failAt on, as a disk
// error would; reads before it stop short of it.
class FailingSource final : public ByteSource {
public:
    FailingSource(std::string_view bytes, std::uint64_t failAt) : bytes_(bytes), failAt_(failAt) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        if (offset >= failAt_) throw FileError("failing.txt", FileOperation::Read, EIO);
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size, failAt_ - offset));
        std::memcpy(buffer, bytes_.data() + offset, n);
        return n;
    }

private:
    std::string_view bytes_;
    std::uint64_t failAt_;
};

// A read that fails at any offset keeps, in both lists, every word whose run
// ended before that offset, and the lists keep the words they held; the
// failure reaches the caller. The runs are stored as ScanInputFile stores
// those of a file (CollectAndStoreRuns). The chunked scan plans its chunks by
// reading ahead, so it is failed only from the second chunk on.
TEST(ReadFailureTest, WordsFoundBeforeTheFailureStayInTheLists) {
    struct Line {
        const char* word;
        std::size_t end = 0;  // offset of the CR that ends the word's run
    };
    std::vector<Line> lines = {{"アイウ"}, {"エオ"}, {"カキ"}, {"クケコ"}};
    std::string text;
    for (Line& line : lines) {
        text += Sjis(line.word);
        line.end = text.size();
        text += "\r\n";
    }
    text.resize(text.size() - 2);  // the last run is never ended before the failure

    ScanOptions oneByte;
    oneByte.bufferSize = 1;
    ScanOptions wholeBuffer;
    ScanOptions twoChunks;
    twoChunks.bufferSize = 3;
    twoChunks.chunks = 2;
    twoChunks.threads = 2;
    twoChunks.minChunkBytes = 1;
    const struct {
        const char* name;
        ScanOptions options;
        std::size_t firstFailAt;
    } cases[] = {
        {"one byte at a time", oneByte, 0},
        {"one read", wholeBuffer, 0},
        {"two chunks", twoChunks, text.size() / 2},
    };
    for (const auto& c : cases) {
        for (std::size_t failAt = c.firstFailAt; failAt < text.size(); ++failAt) {
            FailingSource source(text, failAt);
            WordList corpus;
            WordList file;
            corpus.Add(Sjis("ヤマ"));
            const auto collect = [&](RunSet& runs) { CollectRuns(source, c.options, runs); };
            EXPECT_THROW(CollectAndStoreRuns(collect, corpus, file), FileError);
            std::vector<std::string> kept;
            for (const Line& line : lines) {
                if (line.end < failAt) kept.push_back(Sjis(line.word));
            }
            EXPECT_EQ(file.Words(), kept) << c.name << ", failing at " << failAt;
            kept.push_back(Sjis("ヤマ"));
            EXPECT_EQ(corpus.Words(), kept) << c.name << ", failing at " << failAt;
        }
    }
}

}  // namespace
}  // namespace kanaforge
