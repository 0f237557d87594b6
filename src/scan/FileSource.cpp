#include "scan/FileSource.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "scan/FastScanner.h"
#include "scan/ScanRules.h"
#include "text/FileError.h"

namespace kanaforge {

namespace {

// How long a wait for a pipe's bytes lasts before a stop request is looked
// at again.
constexpr int kStopCheckMs = 100;

}  // namespace

FileSource::FileSource(const std::string& path, StatusSink* status) : path_(path), status_(status) {
    // A FIFO opened for reading without O_NONBLOCK waits in open() for a
    // writer, out of reach of any stop request.
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw FileError(path_, FileOperation::Open, errno);
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
        regular_ = true;
        size_ = static_cast<std::uint64_t>(info.st_size);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}

FileSource::FileSource(int fd, std::string name, StatusSink* status)
    : path_(std::move(name)), status_(status), fd_(fd), owned_(false) {}

FileSource::~FileSource() {
    if (owned_) ::close(fd_);
}

void FileSource::StopWhenAsked() const {
    if (status_ != nullptr && status_->StopRequested())
        throw FileError(path_, FileOperation::Read, ECANCELED);
}

std::size_t FileSource::Counted(std::size_t bytes) const {
    if (status_ != nullptr && bytes != 0) status_->ShowBytesRead(bytes);
    return bytes;
}

std::size_t FileSource::CountedAt(std::uint64_t offset, std::size_t bytes) {
    const std::uint64_t end = offset + bytes;
    const std::uint64_t fresh = end <= reportedUpTo_ ? 0 : end - std::max(offset, reportedUpTo_);
    if (!holding_) {
        Counted(static_cast<std::size_t>(fresh));
        return bytes;
    }
    held_ += fresh;
    // The holding may have ended since it was looked at: whoever finds it
    // ended takes what is held, so that every byte is reported once.
    if (!holding_) Counted(static_cast<std::size_t>(held_.exchange(0)));
    return bytes;
}

void FileSource::HandOnHeldReports() {
    holding_ = false;
    Counted(static_cast<std::size_t>(held_.exchange(0)));
}

void FileSource::DropHeldReports() {
    holding_ = false;
    held_ = 0;
}

bool FileSource::WaitUntilReadable() const {
    if (regular_) return true;
    pollfd watched{fd_, POLLIN, 0};
    // A FIFO reports neither bytes nor its end until a writer has come;
    // without a sink nothing can ask to stop, so the wait may be endless.
    const int ready = ::poll(&watched, 1, status_ != nullptr ? kStopCheckMs : -1);
    // A failed poll leaves the verdict to read().
    return ready != 0 && !(ready < 0 && errno == EINTR);
}

std::size_t FileSource::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    return CountedAt(offset, PeekAt(offset, buffer, size));
}

std::size_t FileSource::PeekAt(std::uint64_t offset, char* buffer, std::size_t size) {
    StopWhenAsked();
    ssize_t n;
    do {
        n = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw FileError(path_, FileOperation::Read, errno);
    return static_cast<std::size_t>(n);
}

std::size_t FileSource::ReadNext(char* buffer, std::size_t size) {
    for (;;) {
        StopWhenAsked();
        if (!WaitUntilReadable()) continue;
        const ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) throw FileError(path_, FileOperation::Read, errno);
        return Counted(static_cast<std::size_t>(n));
    }
}

void CollectFileRuns(const std::string& path, const ScanOptions& options, RunSet& runs,
                     StatusSink* status) {
    FileSource file(path, status);
    if (file.IsRegular()) {
        CollectRuns(file, options, runs);
        return;
    }
    FastScanner scanner(runs, 0, options.blockWidth, options.wordRunBytes);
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
