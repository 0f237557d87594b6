#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "text/FileError.h"
#include "text/SelectionFile.h"

namespace kanaforge {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Full-width katakana in Shift-JIS.
const std::string A = "\x83\x41";     // ア
const std::string I = "\x83\x43";     // イ
const std::string KA = "\x83\x4A";    // カ
const std::string KI = "\x83\x4C";    // キ
const std::string KU = "\x83\x4E";    // ク
const std::string KE = "\x83\x50";    // ケ
const std::string DASH = "\x81\x5B";  // ー

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string DataFile(const char* name) { return std::string(KANAFORGE_TEST_DATA) + "/" + name; }

// A fresh folder per test, removed afterwards.
class SelectionFileFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kanaforge-sel-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The names in the folder, so a test can see that no temporary file is
    // left behind.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

struct ParseCase {
    const char* what;
    std::string bytes;
    Lines lines;
};

TEST(ParseSelectionText, SplitsAtEveryKindOfLineEnd) {
    const ParseCase cases[] = {
        {"empty text", "", {}},
        {"CR LF after every line", A + "\r\n" + KA + "\r\n", {A, KA}},
        {"lone CR", A + "\r" + KA + "\r", {A, KA}},
        {"lone LF", A + "\n" + KA + "\n", {A, KA}},
        {"last line without end", A + "\r\n" + KA, {A, KA}},
        {"one line without end", DASH, {DASH}},
        {"empty lines", "\r\n" + A + "\r\n\r\n", {"", A, ""}},
        {"line end alone", "\r\n", {""}},
        {"LF CR is two line ends", A + "\n\r" + KA, {A, "", KA}},
        {"CR CR LF is two line ends", A + "\r\r\n" + KA, {A, "", KA}},
        {"mixed", A + "\r\n" + KA + "\r" + KI + "\n" + KU, {A, KA, KI, KU}},
        {"NUL ends the text", A + "\r\n" + KA + std::string(1, '\0') + KI + "\r\n", {A, KA}},
        {"NUL first", std::string(1, '\0') + A, {}},
        {"NUL after a line end", A + "\r\n" + std::string(1, '\0'), {A}},
        {"bytes kept as they are", "abc\xB1\xDE\r\n\x82\xA0 x\r\n", {"abc\xB1\xDE", "\x82\xA0 x"}},
        {"lead byte before LF", "\x83\n", {"\x83"}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseSelectionText(c.bytes), c.lines) << c.what;
    }
}

TEST(FormatSelectionText, EndsEveryEntryWithCrLf) {
    const ParseCase cases[] = {
        {"no entries give no bytes", "", {}},
        {"one entry", A + I + "\r\n", {A + I}},
        {"last entry included", A + "\r\n" + KA + "\r\n", {A, KA}},
        {"empty entry", "\r\n" + A + "\r\n", {"", A}},
        {"bytes written as they are", "\xB1\xDE!\r\n", {"\xB1\xDE!"}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(FormatSelectionText(c.lines), c.bytes) << c.what;
    }
}

TEST(ReadSelectionFile, ReadsTheFixtures) {
    const struct {
        const char* file;
        Lines lines;
    } cases[] = {
        {"sel_empty.sel", {}},
        {"sel_cr_only_line_ends.sel", {A + I, KA, ""}},
        {"sel_lf_only_line_ends.sel", {A + I, KA, ""}},
        {"sel_no_final_line_end.sel", {A + I, KA}},
        {"sel_nul_ends_text.sel", {A + I, KA}},
        {"sel_mixed_line_ends.sel", {A + I, KA, KI, "", KU, "", KE}},
        {"sel_duplicate_line.sel", {KA, A, KA}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadSelectionFile(DataFile(c.file)), c.lines) << c.file;
    }
}

TEST_F(SelectionFileFolder, ReadFailureNamesTheFile) {
    for (const fs::path& path : {folder_ / "missing.sel", folder_}) {
        try {
            ReadSelectionFile(path.string());
            ADD_FAILURE() << path << " was read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.FileName(), path.string());
            EXPECT_FALSE(error.Reason().empty());
        }
    }
}

TEST_F(SelectionFileFolder, RoundTripKeepsEntriesAndBytes) {
    const Lines entries = {"", A + DASH, KA, "\xB1\xDE", KA};
    const fs::path path = folder_ / "round.sel";
    WriteSelectionFile(path.string(), entries);
    EXPECT_EQ(ReadBytes(path), "\r\n" + A + DASH + "\r\n" + KA + "\r\n\xB1\xDE\r\n" + KA + "\r\n");
    EXPECT_EQ(ReadSelectionFile(path.string()), entries);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"round.sel"});
}

TEST_F(SelectionFileFolder, SavingReplacesTheFileAndKeepsItsPermissions) {
    const fs::path path = folder_ / "old.sel";
    WriteBytes(path, A + "\r\n" + KA + "\r\n" + KI + "\r\n");
    ::chmod(path.c_str(), 0640);
    WriteSelectionFile(path.string(), {});
    EXPECT_EQ(fs::file_size(path), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"old.sel"});
}

TEST_F(SelectionFileFolder, SavingThroughALinkReplacesTheLinkedFile) {
    const fs::path real = folder_ / "real.sel";
    const fs::path link = folder_ / "link.sel";
    WriteBytes(real, A + "\r\n");
    fs::create_symlink(real, link);
    WriteSelectionFile(link.string(), {KA});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), KA + "\r\n");
}

TEST_F(SelectionFileFolder, FailedSaveNamesTheFileAndLeavesNoTrace) {
    const fs::path old = folder_ / "old.sel";
    const std::string oldBytes = A + "\r\n" + KA + "\r\n";
    WriteBytes(old, oldBytes);
    fs::create_directory(folder_ / "dir.sel");
    const fs::path targets[] = {folder_ / "no-such-folder" / "new.sel", folder_ / "dir.sel"};
    for (const fs::path& target : targets) {
        try {
            WriteSelectionFile(target.string(), {KI});
            ADD_FAILURE() << target << " was written";
        } catch (const FileError& error) {
            EXPECT_EQ(error.FileName(), target.string());
            EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos);
        }
    }
    EXPECT_EQ(ReadBytes(old), oldBytes);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"dir.sel", "old.sel"}));
}

// Runs attempt with the rights of an ordinary user and returns its result:
// as root (who may write any file) in a child process that first gives its
// rights up to the user and group "nobody".
int AsOrdinaryUser(const std::function<int()>& attempt) {
    if (::geteuid() != 0) return attempt();
    constexpr int CannotDropRights = 100;
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr unsigned Nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) {
            ::_exit(CannotDropRights);
        }
        ::_exit(attempt());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A file without write permission is refused before anything is written,
// although the folder would let a new file be renamed over it.
TEST_F(SelectionFileFolder, ReadOnlyFileIsNotReplaced) {
    const fs::path path = folder_ / "kept.sel";
    const std::string oldBytes = A + "\r\n";
    WriteBytes(path, oldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
    enum Outcome { Refused, Written, OtherError };
    const int outcome = AsOrdinaryUser([&] {
        try {
            WriteSelectionFile(path.string(), {KI});
            return Written;
        } catch (const FileError& error) {
            const bool refused = error.FileName() == path.string() &&
                                 error.Operation() == FileOperation::Write &&
                                 error.Cause() == std::errc::permission_denied;
            return refused ? Refused : OtherError;
        }
    });
    EXPECT_EQ(outcome, Refused);
    EXPECT_EQ(ReadBytes(path), oldBytes);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kept.sel"});
}

// A write that stops half-way (as on a full disk) must not touch the file
// being replaced. A file size limit makes the write fail even for root.
TEST_F(SelectionFileFolder, WriteFailingHalfWayLeavesTheOldFileIntact) {
    const fs::path path = folder_ / "old.sel";
    const std::string oldBytes = A + "\r\n" + KA + "\r\n";
    WriteBytes(path, oldBytes);
    const Lines many(100, A + I + KA + KI);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(WriteSelectionFile(path.string(), many), FileError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadBytes(path), oldBytes);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"old.sel"});
}

// Reading stops at the size limit whatever the file says of its size: a
// large file is refused at once, an endless device after the limit.
TEST_F(SelectionFileFolder, ReadRefusesMoreThanTheLimit) {
    const fs::path atLimit = folder_ / "at-limit.sel";
    const fs::path overLimit = folder_ / "over-limit.sel";
    WriteBytes(atLimit, A + "\r\n");
    fs::resize_file(atLimit, MaxSelectionFileBytes);  // the rest reads as NUL
    WriteBytes(overLimit, A + "\r\n");
    fs::resize_file(overLimit, MaxSelectionFileBytes + 1);
    EXPECT_EQ(ReadSelectionFile(atLimit.string()), Lines{A});
    for (const std::string& path : {overLimit.string(), std::string("/dev/zero")}) {
        try {
            ReadSelectionFile(path);
            ADD_FAILURE() << path << " was read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.FileName(), path);
            EXPECT_EQ(error.Operation(), FileOperation::Read);
            EXPECT_EQ(error.Cause(), std::errc::file_too_large);
        }
    }
}

TEST_F(SelectionFileFolder, ReadsAPipe) {
    const fs::path path = folder_ / "pipe.sel";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&] { WriteBytes(path, A + "\r\n" + KA + "\r\n"); });
    EXPECT_EQ(ReadSelectionFile(path.string()), (Lines{A, KA}));
    writer.join();
}

// A FIFO that no one writes to: the read gives up after a while instead of
// waiting for good in open() or read().
TEST_F(SelectionFileFolder, GivesUpOnAPipeWithoutWriter) {
    const fs::path path = folder_ / "silent.sel";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    try {
        ReadSelectionFile(path.string());
        ADD_FAILURE() << "a pipe without writer was read";
    } catch (const FileError& error) {
        EXPECT_EQ(error.FileName(), path.string());
        EXPECT_EQ(error.Cause(), std::errc::timed_out);
    }
}

// The cause of the FileError a save throws, or an empty code when it saved.
std::error_code SaveCause(const fs::path& path, const Lines& entries) {
    try {
        WriteSelectionFile(path.string(), entries);
        return {};
    } catch (const FileError& error) {
        EXPECT_EQ(error.FileName(), path.string());
        return error.Cause();
    }
}

// A FIFO, a socket or a device where the file should be stays what it is:
// saving onto /dev/null as root would otherwise replace the device.
TEST_F(SelectionFileFolder, RefusesToReplaceWhatIsNoRegularFile) {
    const fs::path fifo = folder_ / "fifo.sel";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path socket = folder_ / "socket.sel";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::vector<fs::path> targets = {fifo, socket};
    const fs::path device = folder_ / "null.sel";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) targets.push_back(device);
    const std::vector<std::string> before = FolderEntries();

    for (const fs::path& target : targets) {
        const auto type = fs::symlink_status(target).type();
        EXPECT_EQ(SaveCause(target, {KA}), FileProblem::NotRegularFile) << target;
        EXPECT_EQ(fs::symlink_status(target).type(), type) << target;
    }
    ::close(fd);
    EXPECT_EQ(FolderEntries(), before);
}

// Replacing one name of a file with other hard links would split it from
// them; the save is refused and both names keep the old bytes.
TEST_F(SelectionFileFolder, RefusesAFileWithOtherHardLinks) {
    const fs::path path = folder_ / "old.sel";
    const fs::path other = folder_ / "other-name.sel";
    WriteBytes(path, A + "\r\n");
    fs::create_hard_link(path, other);
    EXPECT_EQ(SaveCause(path, {KA}), FileProblem::OtherHardLinks);
    EXPECT_EQ(ReadBytes(path), A + "\r\n");
    EXPECT_EQ(fs::hard_link_count(other), 2u);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"old.sel", "other-name.sel"}));
}

constexpr uid_t Nobody = 65534;

// Runs action in a child process as the user and group nobody, and gives
// back its exit code (99 when the process could not become nobody).
int AsNobody(const std::function<int()>& action) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) {
            ::_exit(99);
        }
        ::_exit(action());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 0 when the save worked, 1 when it threw a FileError.
int SaveExitCode(const fs::path& path, const Lines& entries) {
    try {
        WriteSelectionFile(path.string(), entries);
        return 0;
    } catch (const FileError&) {
        return 1;
    }
}

class SelectionFileOwners : public SelectionFileFolder {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
        SelectionFileFolder::SetUp();
        fs::permissions(folder_, fs::perms::all);  // others may create files here
    }

    static void Chown(const fs::path& path, uid_t owner) {
        ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0) << path;
    }
};

// A symbolic link is followed only when the user made it and owns the file
// it names: a link planted in a shared folder, or one that leads to another
// user's file, is refused, and nothing is written anywhere.
TEST_F(SelectionFileOwners, FollowsOnlyTheUsersOwnLinksToTheUsersOwnFiles) {
    fs::create_directory(folder_ / "sub");
    const fs::path mine = folder_ / "sub" / "mine.sel";
    const fs::path theirs = folder_ / "sub" / "theirs.sel";
    WriteBytes(mine, A + "\r\n");
    WriteBytes(theirs, A + "\r\n");
    Chown(theirs, Nobody);
    const struct {
        const char* link;
        const char* to;
        uid_t linkOwner;
        std::error_code cause;
    } cases[] = {
        {"to-mine.sel", "sub/mine.sel", 0, {}},
        {"to-link.sel", "to-mine.sel", 0, {}},
        {"to-theirs.sel", "sub/theirs.sel", 0, FileProblem::LinkToForeignFile},
        {"planted.sel", "sub/mine.sel", Nobody, FileProblem::ForeignLink},
        {"to-nothing.sel", "sub/nothing.sel", 0, FileProblem::LinkToForeignFile},
    };
    for (const auto& c : cases) {
        const fs::path link = folder_ / c.link;
        fs::create_symlink(c.to, link);
        Chown(link, c.linkOwner);
        WriteBytes(mine, A + "\r\n");
        EXPECT_EQ(SaveCause(link, {KA}), c.cause) << c.link;
        EXPECT_TRUE(fs::is_symlink(link)) << c.link;
        EXPECT_EQ(ReadBytes(mine), c.cause ? A + "\r\n" : KA + "\r\n") << c.link;
        EXPECT_EQ(ReadBytes(theirs), A + "\r\n") << c.link;
    }
    EXPECT_FALSE(fs::exists(folder_ / "sub" / "nothing.sel"));
    std::vector<std::string> sub;
    for (const auto& entry : fs::directory_iterator(folder_ / "sub")) {
        sub.push_back(entry.path().filename().string());
    }
    std::sort(sub.begin(), sub.end());
    EXPECT_EQ(sub, (std::vector<std::string>{"mine.sel", "theirs.sel"}));
}

// Names that an older, predictable scheme would have chosen, planted in
// numbers, neither stop the save nor get touched.
TEST_F(SelectionFileFolder, PlantedTemporaryNamesDoNotStopTheSave) {
    const fs::path path = folder_ / "old.sel";
    WriteBytes(path, A + "\r\n");
    std::vector<std::string> expected = {"old.sel"};
    for (int n = 0; n <= 300; ++n) {
        const std::string name =
            ".kanaforge-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
        WriteBytes(folder_ / name, "planted");
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    WriteSelectionFile(path.string(), {KA});
    EXPECT_EQ(ReadBytes(path), KA + "\r\n");
    EXPECT_EQ(FolderEntries(), expected);
    EXPECT_EQ(ReadBytes(folder_ / expected.front()), "planted");
}

// Saved by root, a file of another user stays that user's, with its group
// and mode, so its owner can still read it.
TEST_F(SelectionFileOwners, KeepsOwnerGroupAndMode) {
    const fs::path path = folder_ / "theirs.sel";
    WriteBytes(path, A + "\r\n");
    Chown(path, Nobody);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteSelectionFile(path.string(), {KA});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, Nobody);
    EXPECT_EQ(info.st_gid, Nobody);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(path), KA + "\r\n");
}

// A user who may write a file of another user but may not give a file away
// still saves it: the new file is the user's, with the old mode.
TEST_F(SelectionFileOwners, UserWhoMayNotKeepTheOwnerStillSaves) {
    const fs::path path = folder_ / "roots.sel";
    WriteBytes(path, A + "\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    EXPECT_EQ(AsNobody([&] { return SaveExitCode(path, {KA}); }), 0);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, Nobody);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(ReadBytes(path), KA + "\r\n");
}

// The rename needs only the folder's permission, but a file its user may
// not write is not replaced.
TEST_F(SelectionFileOwners, ReadOnlyFileIsRefused) {
    const fs::path path = folder_ / "read-only.sel";
    WriteBytes(path, A + "\r\n");
    Chown(path, Nobody);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(AsNobody([&] { return SaveExitCode(path, {KA}); }), 1);
    EXPECT_EQ(ReadBytes(path), A + "\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"read-only.sel"});
}

}  // namespace
}  // namespace kanaforge
