// A long read reports the bytes it has read and stops when asked: regular
// files read in one piece or in parallel chunks, and pipes, whose opening
// must not wait for a writer where no stop request could reach it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../support/Encode.h"
#include "../support/SjisText.h"
#include "scan/FileSource.h"
#include "scan/ScanInputFile.h"
#include "text/FileError.h"

namespace kanaforge {
namespace {

using test::Sjis;

// Counts the bytes reported, and asks to stop once stopAfterBytes are read
// or once it has been asked stopAfterQueries times.
class WatchingStatus final : public StatusSink {
public:
    void ShowStatus(const std::string& text) override { texts.push_back(text); }
    void ShowBytesRead(std::uint64_t count) override { bytes += count; }
    bool StopRequested() const override {
        return bytes >= stopAfterBytes || ++queries > stopAfterQueries;
    }

    std::uint64_t stopAfterBytes = UINT64_MAX;
    int stopAfterQueries = INT32_MAX;
    std::atomic<std::uint64_t> bytes{0};
    mutable std::atomic<int> queries{0};
    std::vector<std::string> texts;
};

class ReadProgressTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kanaforge_progress_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Lines of one katakana word each, numbered so that every word differs.
    std::string WriteWords(const std::string& name, int lines) {
        const std::filesystem::path path = dir_ / name;
        std::ofstream out(path, std::ios::binary);
        const std::string word = Sjis("カタカナ");
        for (int i = 0; i < lines; ++i) out << word << i << "\r\n";
        return path.string();
    }
    std::string MakeFifo(const std::string& name) {
        const std::string path = (dir_ / name).string();
        if (::mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << path;
        return path;
    }

    std::filesystem::path dir_;
    WordList corpus_;
    WordList file_;
};

void ExpectCancelled(const std::function<void()>& read, const std::string& path) {
    try {
        read();
        ADD_FAILURE() << "the read of " << path << " was not stopped";
    } catch (const FileError& error) {
        EXPECT_EQ(error.FileName(), path);
        EXPECT_EQ(error.Cause(), std::errc::operation_canceled);
    }
}

TEST_F(ReadProgressTest, ReportsEveryByteOfARegularFile) {
    const std::string path = WriteWords("words.txt", 100000);
    WatchingStatus status;
    ScanInputFile(path, corpus_, file_, status);
    EXPECT_EQ(status.bytes, std::filesystem::file_size(path));
    EXPECT_EQ(file_.Size(), 1U);  // カタカナ: the digits end each run
}

// A file large enough for chunks on several threads, which begin to scan it
// as Shift-JIS while its encoding is detected; in another encoding the file
// is read again, and what the threads read meanwhile does not count twice.
TEST_F(ReadProgressTest, ReportsEveryByteOfALargeFileOnceInEveryEncoding) {
    std::string text;
    for (int i = 0; text.size() < (std::size_t{5} << 20); ++i) {
        text += "カタカナ" + std::to_string(i) + "\r\n";
    }
    const struct {
        const char* iconvName;
        std::string mark;
    } forms[] = {{"CP932", ""}, {"UTF-8", ""}, {"EUC-JP", ""}, {"UTF-16LE", "\xFF\xFE"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.iconvName);
        const std::filesystem::path path = dir_ / "large.txt";
        std::ofstream(path, std::ios::binary) << form.mark + test::Encode(text, form.iconvName);
        WatchingStatus status;
        WordList corpus;
        WordList file;
        ScanInputFile(path.string(), corpus, file, status);
        EXPECT_EQ(status.bytes, std::filesystem::file_size(path));
        EXPECT_EQ(file.Size(), 1U);
    }
}

// Stopped in the first buffer, in a later one, and in parallel chunks: the
// read fails with ECANCELED, no further than a buffer per thread past the
// point where it was asked, and the status is cleared.
TEST_F(ReadProgressTest, StopsWhenAsked) {
    const std::string path = WriteWords("long.txt", 400000);  // about 5 MiB
    ScanOptions chunked;
    chunked.threads = 2;
    chunked.chunks = 4;
    chunked.minChunkBytes = 1 << 16;
    const struct {
        const char* name;
        ScanOptions options;
        std::uint64_t stopAfterBytes;
    } cases[] = {
        {"before any byte", ScanOptions{}, 0},
        {"after a few buffers", ScanOptions{}, std::uint64_t{1} << 20},
        {"in parallel chunks", chunked, std::uint64_t{1} << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchingStatus status;
        status.stopAfterBytes = c.stopAfterBytes;
        RunSet runs;
        ExpectCancelled([&] { CollectFileRuns(path, c.options, runs, &status); }, path);
        const unsigned threads = c.options.threads != 0 ? c.options.threads : UsableCores();
        EXPECT_LE(status.bytes, c.stopAfterBytes + threads * c.options.bufferSize);
    }
    WatchingStatus status;
    status.stopAfterBytes = 0;
    ExpectCancelled([&] { ScanInputFile(path, corpus_, file_, status); }, path);
    EXPECT_EQ(status.texts, std::vector<std::string>{""});
}

// A pipe nobody writes to: the opening returns at once and the wait for a
// writer ends at the stop request.
TEST_F(ReadProgressTest, PipeWithoutWriterStopsWhenAsked) {
    const std::string path = MakeFifo("silent.fifo");
    WatchingStatus status;
    status.stopAfterQueries = 3;
    ExpectCancelled([&] { ScanInputFile(path, corpus_, file_, status); }, path);
    EXPECT_EQ(status.bytes, 0U);
}

// A pipe is still waited for until its writer comes, writes and goes, as a
// blocking read would: a writer that comes late is read to its end.
TEST_F(ReadProgressTest, PipeIsReadWhenItsWriterComesLate) {
    const std::string path = MakeFifo("late.fifo");
    const std::string bytes = Sjis("アメリカ\r\nカナダ\r\n");
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        std::ofstream(path, std::ios::binary) << bytes;
    });
    WatchingStatus status;
    ScanInputFile(path, corpus_, file_, status);
    writer.join();
    EXPECT_EQ(file_.Words(), (std::vector<std::string>{Sjis("アメリカ"), Sjis("カナダ")}));
    EXPECT_EQ(status.bytes, bytes.size());
    EXPECT_GT(status.queries, 1);  // it waited, hearing for stop requests
}

}  // namespace
}  // namespace kanaforge
