// Reading an open stream such as standard input: from where it stands to its
// end or its end-of-file mark, and a failure that names the stream.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "../support/SjisText.h"
#include "scan/ScanInputStream.h"
#include "text/FileError.h"

namespace kanaforge {
namespace {

using test::Sjis;

std::vector<std::string> SjisWords(std::initializer_list<const char*> words) {
    std::vector<std::string> bytes;
    for (const char* word : words) bytes.push_back(Sjis(word));
    return bytes;
}

// The bytes arrive through a pipe in two writes, split inside a word, and
// the words after the end-of-file mark are not read.
TEST(ScanInputStreamTest, ReadsAPipeToItsEndOfFileMark) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string text = Sjis("ケーキとコーヒー\r\nジョン") + "\x1a" + Sjis("スミス");
    std::thread writer([&] {
        const std::size_t half = Sjis("ケーキとコ").size();
        EXPECT_EQ(::write(ends[1], text.data(), half), static_cast<ssize_t>(half));
        EXPECT_EQ(::write(ends[1], text.data() + half, text.size() - half),
                  static_cast<ssize_t>(text.size() - half));
        ::close(ends[1]);
    });
    WordList corpus, file;
    ScanInputStream(ends[0], "-", corpus, file);
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(corpus.Words(), SjisWords({"ケーキ", "コーヒー", "ジョン"}));
    EXPECT_EQ(file.Words(), corpus.Words());
}

// A stream that was read from before goes on from where it stands: here
// after the first line, "コーヒーとｹｰｷ、ジョン・スミス" CR LF.
TEST(ScanInputStreamTest, StartsWhereTheStreamStands) {
    const int fd = ::open(KANAFORGE_TEST_DATA "/cli_words_open.txt", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    char firstLine[31];
    ASSERT_EQ(::read(fd, firstLine, sizeof firstLine), 31);
    ASSERT_EQ(std::string(firstLine + 29, 2), "\r\n");
    WordList corpus, file;
    ScanInputStream(fd, "-", corpus, file);
    ::close(fd);
    EXPECT_EQ(corpus.Words(), SjisWords({"ガギ"}));
}

TEST(ScanInputStreamTest, AReadFailureNamesTheStream) {
    const int fd = ::open(KANAFORGE_TEST_DATA, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    WordList corpus, file;
    try {
        ScanInputStream(fd, "-", corpus, file);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.FileName(), "-");
        EXPECT_EQ(error.Operation(), FileOperation::Read);
        EXPECT_EQ(error.Cause(), std::errc::is_a_directory);
    }
    ::close(fd);
}

}  // namespace
}  // namespace kanaforge
