#include "text/SelectionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

#include "text/FileBytes.h"
#include "text/FileError.h"

namespace kanaforge {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

[[noreturn]] void Fail(const std::string& path, FileOperation operation, int error) {
    throw FileError(path, operation, error);
}

// Closes a descriptor once, on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Closes now and reports close()'s result, which can carry a late write
    // error.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Saving through a symbolic link replaces the file it points to, not the link.
std::string ResolveTarget(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    return path;
}

// Creates a new, empty file beside target; its name goes to tempPath.
int CreateTempFile(const std::string& target, std::string& tempPath) {
    static unsigned counter = 0;
    const std::string stem = FolderOf(target) + "/.kanaforge-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(++counter) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Returns 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Fills the temporary file and puts it in place of target; throws on the
// first step that fails, naming the target.
void WriteAndReplace(const std::string& target, const std::string& tempPath, FileDescriptor& file,
                     std::string_view bytes) {
    if (const int error = WriteAll(file.Get(), bytes)) Fail(target, FileOperation::Write, error);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(file.Get(), old.st_mode & 07777) != 0) {
        Fail(target, FileOperation::KeepPermissions, errno);
    }
    if (::fsync(file.Get()) != 0) Fail(target, FileOperation::Write, errno);
    if (file.Close() != 0) Fail(target, FileOperation::Write, errno);
    if (::rename(tempPath.c_str(), target.c_str()) != 0)
        Fail(target, FileOperation::Replace, errno);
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

std::string ReadFileBytes(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) Fail(path, FileOperation::Open, errno);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(path, FileOperation::Read, errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::vector<std::string> ReadSelectionFile(const std::string& path) {
    return ParseSelectionText(ReadFileBytes(path));
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string target = ResolveTarget(path);
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) {
        Fail(path, FileOperation::Write, errno);
    }
    std::string tempPath;
    FileDescriptor file(CreateTempFile(target, tempPath));
    if (file.Get() < 0) Fail(path, FileOperation::CreateTemporary, errno);
    try {
        WriteAndReplace(target, tempPath, file, bytes);
    } catch (const FileError& error) {
        ::unlink(tempPath.c_str());
        throw FileError(path, error.Operation(), error.Cause());
    }
}

void WriteSelectionFile(const std::string& path, const std::vector<std::string>& entries) {
    WriteFileAtomically(path, FormatSelectionText(entries));
}

}  // namespace kanaforge
