#include "text/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

#include "text/FileDescriptor.h"
#include "text/FileError.h"

namespace kanaforge {
namespace {

using detail::FileDescriptor;

// As many links in a row as the kernel follows before it gives ELOOP.
constexpr int MaxLinksFollowed = 40;
constexpr int MaxNameAttempts = 100;

[[noreturn]] void Fail(const std::string& path, FileOperation operation, std::error_code cause) {
    throw FileError(path, operation, cause);
}

[[noreturn]] void Fail(const std::string& path, FileOperation operation, int error) {
    throw FileError(path, operation, error);
}

// The folder part and the last name of a path.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A folder opened only to work in: it needs no read permission.
int OpenFolder(int at, const std::string& folder) {
    return ::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The file a save replaces: a name in an open folder, and what is there now.
struct Target {
    FileDescriptor folder;
    std::string name;
    bool exists = false;
    struct stat info {};
};

std::string ReadLink(const std::string& path, const Target& at) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length =
            ::readlinkat(at.folder.Get(), at.name.c_str(), text.data(), text.size());
        if (length < 0) Fail(path, FileOperation::Replace, errno);
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// A link is followed only when the user made it and owns the file it names.
void CheckLinkMayBeFollowed(const std::string& path, const Target& at, const struct stat& link) {
    const uid_t user = ::geteuid();
    if (link.st_uid != user) Fail(path, FileOperation::Replace, FileProblem::ForeignLink);
    struct stat named {};
    if (::fstatat(at.folder.Get(), at.name.c_str(), &named, 0) != 0 || named.st_uid != user) {
        Fail(path, FileOperation::Replace, FileProblem::LinkToForeignFile);
    }
}

// Opens the folder of path and finds the name to replace in it, following
// final symbolic links that may be followed.
Target FindTarget(const std::string& path) {
    auto [folder, name] = SplitPath(path);
    Target target{FileDescriptor(OpenFolder(AT_FDCWD, folder)), std::move(name)};
    if (!target.folder.IsOpen()) Fail(path, FileOperation::CreateTemporary, errno);
    for (int links = 0;; ++links) {
        if (target.name.empty() || target.name == "." || target.name == "..") {
            Fail(path, FileOperation::Replace, EISDIR);
        }
        struct stat info {};
        if (::fstatat(target.folder.Get(), target.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && links == 0) return target;  // a new name
            Fail(path, FileOperation::Replace, errno);
        }
        if (!S_ISLNK(info.st_mode)) {
            target.exists = true;
            target.info = info;
            return target;
        }
        if (links == MaxLinksFollowed) Fail(path, FileOperation::Replace, ELOOP);
        CheckLinkMayBeFollowed(path, target, info);
        auto [linkFolder, linkName] = SplitPath(ReadLink(path, target));
        FileDescriptor next(OpenFolder(target.folder.Get(), linkFolder));
        if (!next.IsOpen()) Fail(path, FileOperation::Replace, errno);
        target.folder = std::move(next);
        target.name = std::move(linkName);
    }
}

void CheckReplaceable(const std::string& path, const Target& target) {
    if (!target.exists) return;
    if (S_ISDIR(target.info.st_mode)) Fail(path, FileOperation::Replace, EISDIR);
    if (!S_ISREG(target.info.st_mode))
        Fail(path, FileOperation::Replace, FileProblem::NotRegularFile);
    if (target.info.st_nlink > 1) Fail(path, FileOperation::Replace, FileProblem::OtherHardLinks);
    // The rename needs only the folder's permission; a file the user may not
    // write stays as it is.
    if (::faccessat(target.folder.Get(), target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        Fail(path, FileOperation::Write, errno);
    }
}

std::string UnpredictableName() {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string name = ".kanaforge-";
    for (int k = 0; k < 16; ++k) name += Letters[pick(random)];
    return name + ".tmp";
}

// Creates a new, empty file in folder under a name nobody can guess in
// advance, so that names planted beforehand cannot stop the save.
int CreateTemporary(int folder, std::string& name) {
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        name = UnpredictableName();
        const int fd = ::openat(folder, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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

// Gives the new file the old one's owner and group, or at least its group;
// true when that worked. Root may do both, a user may keep a group it
// belongs to.
bool KeepOwner(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
           ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// Where the owner cannot be kept, the new file belongs to this user, as any
// editor's save makes it. The owner goes first, since a change of owner
// clears the set-ID bits of the mode.
void KeepOwnerAndMode(const std::string& path, int fd, const struct stat& old) {
    KeepOwner(fd, old);
    if (::fchmod(fd, old.st_mode & 07777) != 0) Fail(path, FileOperation::KeepPermissions, errno);
}

// Fills the new file and puts it in place of the target.
void WriteAndReplace(const std::string& path, const Target& target, FileDescriptor& file,
                     const std::string& tempName, std::string_view bytes) {
    if (const int error = WriteAll(file.Get(), bytes)) Fail(path, FileOperation::Write, error);
    if (target.exists) KeepOwnerAndMode(path, file.Get(), target.info);
    if (::fsync(file.Get()) != 0) Fail(path, FileOperation::Write, errno);
    if (file.Close() != 0) Fail(path, FileOperation::Write, errno);
    if (::renameat(target.folder.Get(), tempName.c_str(), target.folder.Get(),
                   target.name.c_str()) != 0) {
        Fail(path, FileOperation::Replace, errno);
    }
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes) {
    const Target target = FindTarget(path);
    CheckReplaceable(path, target);
    std::string tempName;
    FileDescriptor file(CreateTemporary(target.folder.Get(), tempName));
    if (!file.IsOpen()) Fail(path, FileOperation::CreateTemporary, errno);
    try {
        WriteAndReplace(path, target, file, tempName, bytes);
    } catch (...) {
        ::unlinkat(target.folder.Get(), tempName.c_str(), 0);
        throw;
    }
}

}  // namespace kanaforge
