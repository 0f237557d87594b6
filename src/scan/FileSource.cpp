#include "scan/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "scan/FastScanner.h"
#include "scan/ScanRules.h"
#include "text/FileError.h"

namespace kanaforge {

FileSource::FileSource(const std::string& path) : path_(path) {
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw FileError(path_, FileOperation::Open, errno);
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
        regular_ = true;
        size_ = static_cast<std::uint64_t>(info.st_size);
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}

FileSource::FileSource(int fd, std::string name) : path_(std::move(name)), fd_(fd), owned_(false) {}

FileSource::~FileSource() {
    if (owned_) ::close(fd_);
}

std::size_t FileSource::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    ssize_t n;
    do {
        n = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw FileError(path_, FileOperation::Read, errno);
    return static_cast<std::size_t>(n);
}

std::size_t FileSource::ReadNext(char* buffer, std::size_t size) {
    ssize_t n;
    do {
        n = ::read(fd_, buffer, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw FileError(path_, FileOperation::Read, errno);
    return static_cast<std::size_t>(n);
}

void CollectFileRuns(const std::string& path, const ScanOptions& options, RunSet& runs) {
    FileSource file(path);
    if (file.IsRegular()) {
        CollectRuns(file, options, runs);
        return;
    }
    FastScanner scanner(runs);
    FeedStream(file, options.bufferSize, scanner);
}

std::optional<std::uint64_t> FeedStream(FileSource& file, std::size_t bufferSize,
                                        FastScanner& scanner, std::uint64_t alreadyFed) {
    bufferSize = bufferSize != 0 ? bufferSize : 1;
    const std::unique_ptr<char[]> buffer(new char[bufferSize]);  // not zeroed: read() fills it
    std::optional<std::uint64_t> endOfText;
    std::uint64_t fed = alreadyFed;
    while (!scanner.AtEndOfFile()) {
        const std::size_t n = file.ReadNext(buffer.get(), bufferSize);
        if (n == 0) break;
        scanner.Feed(std::string_view(buffer.get(), n));
        if (scanner.AtEndOfFile()) {
            const auto* mark =
                static_cast<const char*>(std::memchr(buffer.get(), detail::EndOfFileMark, n));
            if (mark != nullptr) endOfText = fed + static_cast<std::uint64_t>(mark - buffer.get());
        }
        fed += n;
    }
    scanner.Finish();
    return endOfText;
}

}  // namespace kanaforge
