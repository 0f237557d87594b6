// Reading an input file from disk into the scanner, in large blocks through
// one fixed buffer.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "scan/KatakanaScanner.h"
#include "text/FileError.h"

namespace kanaforge {
namespace {

constexpr std::size_t ReadBlockSize = 64 * 1024;

// Owns an open file descriptor; closes it whichever way the scan ends.
class InputFile {
public:
    explicit InputFile(const std::string& path) : path_(path) {
        do {
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) throw FileError(path_, std::strerror(errno));
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { ::close(fd_); }

    // Reads up to size bytes; 0 at the end of the file.
    std::size_t Read(char* buffer, std::size_t size) {
        ssize_t n;
        do {
            n = ::read(fd_, buffer, size);
        } while (n < 0 && errno == EINTR);
        if (n < 0) throw FileError(path_, std::strerror(errno));
        return static_cast<std::size_t>(n);
    }

private:
    std::string path_;
    int fd_ = -1;
};

// Clears the progress text when the scan ends, by success or by an error.
class StatusClearer {
public:
    explicit StatusClearer(StatusSink& status) : status_(status) {}
    StatusClearer(const StatusClearer&) = delete;
    StatusClearer& operator=(const StatusClearer&) = delete;
    ~StatusClearer() { status_.ShowStatus(""); }

private:
    StatusSink& status_;
};

}  // namespace

void ScanInputFile(const std::string& path, WordList& corpusWords, WordList& fileWords,
                   StatusSink& status) {
    StatusClearer clearStatus(status);
    InputFile file(path);
    const auto buffer = std::make_unique<char[]>(ReadBlockSize);
    KatakanaScanner scanner(corpusWords, fileWords);
    while (!scanner.AtEndOfFile()) {
        const std::size_t n = file.Read(buffer.get(), ReadBlockSize);
        if (n == 0) break;
        scanner.Feed(std::string_view(buffer.get(), n));
    }
    scanner.Finish();
}

}  // namespace kanaforge
