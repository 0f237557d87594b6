#include "text/SelectionFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "text/FileBytes.h"
#include "text/FileDescriptor.h"
#include "text/FileError.h"
#include "text/FileReplace.h"

namespace kanaforge {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// How long a pipe or a device may keep the reader waiting for its next
// bytes (or its first writer) before the read fails with ETIMEDOUT. The
// reader is the window's own thread, which must not wait for good.
constexpr int kPipeWaitMs = 2000;

[[noreturn]] void Fail(const std::string& path, FileOperation operation, int error) {
    throw FileError(path, operation, error);
}

// Waits until the file has bytes or its end to give; fails when it keeps
// the reader waiting too long.
void WaitForBytes(int fd, const std::string& path) {
    pollfd watched{fd, POLLIN, 0};
    if (::poll(&watched, 1, kPipeWaitMs) == 0) Fail(path, FileOperation::Read, ETIMEDOUT);
}

}  // namespace

std::vector<std::string> ParseSelectionText(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        const bool crLf = bytes[end] == kCr && end + 1 < bytes.size() && bytes[end + 1] == kLf;
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

std::string FormatSelectionText(const std::vector<std::string>& entries) {
    std::string bytes;
    for (const std::string& entry : entries) {
        bytes += entry;
        bytes += kCr;
        bytes += kLf;
    }
    return bytes;
}

std::string ReadFileBytes(const std::string& path, std::uint64_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO would wait in open() for a writer,
    // for good if none comes.
    detail::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen()) Fail(path, FileOperation::Open, errno);
    struct stat info {};
    const bool regular = ::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode);
    if (regular && static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        Fail(path, FileOperation::Read, EFBIG);
    }
    std::string bytes;
    if (regular) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        if (!regular) WaitForBytes(file.Get(), path);
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            Fail(path, FileOperation::Read, errno);
        }
        // Whatever the size said: a device or a pipe may never end.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            Fail(path, FileOperation::Read, EFBIG);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::vector<std::string> ReadSelectionFile(const std::string& path) {
    return ParseSelectionText(ReadFileBytes(path, MaxSelectionFileBytes));
}

void WriteSelectionFile(const std::string& path, const std::vector<std::string>& entries) {
    ReplaceFile(path, FormatSelectionText(entries));
}

}  // namespace kanaforge
