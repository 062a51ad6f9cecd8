/*
 * Saves files with `writeFileAtomically` in temporary folders and checks what is then on disk: the
 * new contents and permissions after a success, the untouched old file after a failure, and no
 * leftover temporary file in either case. Failures are brought about by calls armed to fail, small
 * tmpfs mounts, permissions and a file size limit. Whatever would change the whole process for
 * good, such as its user or its limits, happens in a forked child that answers through its exit
 * code. Some tests take another path or skip when run as root or when nothing can be mounted.
 */
#include "platform/AtomicFile.h"

#include "platform/Text.h"

#include "FailingCalls.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Step = platform::FileWriteResult::Step;

std::u16string u16(const fs::path& path) {
    return path.u16string();
}

// Hidden names are listed too, so a temporary file left behind shows up. The iterator gives no
// fixed order, hence the sort.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the permission bits with setuid, setgid and sticky, and drops the file type. If `stat`
    // fails, the zeroed struct gives 0.
    return info.st_mode & 07777;
}

// Sets a file's (or a link's own) modification time to `seconds` ago.
void makeOlder(const fs::path& path, int seconds) {
    struct timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Who the test runs as, or nobody when that is root: permissions do not bind root.
struct User {
    uid_t uid;
    gid_t gid;
};
User unprivilegedUser() {
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    // Falls back to id 65534 where the system has no user of that name.
    return nobody ? User{nobody->pw_uid, nobody->pw_gid} : User{65534, 65534};
}

// Differs from the 0 and 1 the steps return, so a caller can skip the test instead of failing it.
constexpr int kCannotBecomeUser = 99;

// Runs `step` in a child process as the user and returns its exit code.
template <typename Step> int runAs(User user, Step step) {
    pid_t child = ::fork();
    // The child leaves by `_exit` on every path, so it never returns into the test, destroys its
    // copies of the parent's objects or flushes the parent's buffered output a second time.
    if (child == 0) {
        // The user id goes last: once it is given up, the process may no longer change its groups.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(kCannotBecomeUser);
        ::_exit(step());
    }
    int status = 0;
    // No exit code can be -1, so a failed fork, a failed wait or a child killed by a signal stays
    // apart from any answer of the step.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A small tmpfs of its own, so that a test can fill it or make it read-only. Needs root.
class ScratchMount {
public:
    // Tests declare the mount after their TempDir, so it is destroyed first and the folder is no
    // longer a mount point when the TempDir goes.
    ScratchMount(const fs::path& where, const char* options) : where_(where) {
        fs::create_directories(where);
        // Without the right to mount, the folder stays an ordinary one and `mounted()` tells the
        // test so.
        mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, options) == 0;
    }
    ~ScratchMount() {
        // MNT_DETACH takes the mount out of the tree even if something in it is still in use.
        if (mounted_)
            ::umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() {
        // A remount changes the flags of the existing mount, so it needs neither source nor type.
        // Files the test wants there must be written before this.
        return ::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

TEST(AtomicFile, ReplacesTheFileKeepingItsPermissionsAndLeavesNoTemporaryFile) {
    TempDir dir;
    dir.write("note.txt", "old contents");
    // 0640 is not what a new file gets under the common umask 022 (0644), so finding it afterwards
    // shows that it was carried over.
    fs::permissions(dir / "note.txt", fs::perms(0640), fs::perm_options::replace);

    platform::FileWriteResult result = platform::writeFileAtomically(u16(dir / "note.txt"), "new");
    ASSERT_TRUE(result.ok()) << platform::toUtf8(result.describe());
    EXPECT_EQ(dir.read("note.txt"), "new");
    EXPECT_EQ(modeOf(dir / "note.txt"), 0640u);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"note.txt"});
}

TEST(AtomicFile, SavesUnderNamesUpToTheNameLimit) {
    std::string hangul;
    for (int i = 0; i < 83; ++i)
        hangul += "\xED\x95\x9C"; // 한
    // Linux allows 255 bytes in a name. The first has 83 * 3 + 4 = 253 bytes though only 87 UTF-16
    // units, the second 251 + 4 = 255. A temporary name made by adding to the note's own would not
    // fit.
    const std::string names[] = {hangul + ".txt", std::string(251, 'n') + ".txt"};
    for (const std::string& name : names) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        TempDir dir;
        const fs::path note = dir / name;
        ASSERT_TRUE(platform::writeFileAtomically(u16(note), "first").ok());
        // The first save creates the file and the second replaces it, so both ways are tried with
        // each name.
        platform::FileWriteResult again = platform::writeFileAtomically(u16(note), "second");
        EXPECT_TRUE(again.ok()) << platform::toUtf8(again.describe());
        EXPECT_EQ(dir.read(name), "second");
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{name});
    }
}

TEST(AtomicFile, ASaveRemovesOnlyTheStaleTemporaryFilesOfKilledSaves) {
    TempDir dir;
    const bool root = ::geteuid() == 0;
    struct Entry {
        const char* name;
        int ageSeconds;
        bool survives;
        const char* why;
    };
    // Only a name of the prefix and exactly six letters or digits may go, and only once it is old
    // enough: 5 seconds is too young, 120 is enough.
    const Entry entries[] = {
        {".quorvane-save-Ab12Yz", 120, false, "a killed save's, two minutes old"},
        {".quorvane-save-Cd34Wx", 5, true, "young: a save may still be writing it"},
        {".quorvane-save-Ef56", 120, true, "not our name: too short"},
        {".quorvane-save-Ef56Uv7", 120, true, "not our name: too long"},
        {".quorvane-save-Ef5-Uv", 120, true, "not our name: a character mkostemp never makes"},
        {".note.txt.Gh78St", 120, true, "another pattern"},
        {"note.txt", 120, true, "the note itself"},
    };
    for (const Entry& e : entries) {
        dir.write(e.name, "x");
        // Comes after the write, which sets the modification time to now.
        makeOlder(dir / e.name, e.ageSeconds);
    }
    dir.mkdir(".quorvane-save-Fo1der");
    // The name fits the pattern and the link itself is made old, so only its being a link can save
    // it.
    fs::create_symlink("note.txt", dir / ".quorvane-save-L1nkQq");
    makeOlder(dir / ".quorvane-save-L1nkQq", 120);
    if (root) {
        dir.write(".quorvane-save-Th31rs", "x");
        // Only root may give a file away, so this case is left out for other users.
        ASSERT_EQ(::chown((dir / ".quorvane-save-Th31rs").c_str(), 65534, 65534), 0);
        makeOlder(dir / ".quorvane-save-Th31rs", 120);
    }

    ASSERT_TRUE(platform::writeFileAtomically(u16(dir / "note.txt"), "saved").ok());
    // `symlink_status` looks at the entry itself and does not follow links.
    for (const Entry& e : entries)
        EXPECT_EQ(fs::exists(fs::symlink_status(dir / e.name)), e.survives) << e.why;
    EXPECT_TRUE(fs::is_directory(dir / ".quorvane-save-Fo1der")) << "a folder is not ours";
    EXPECT_TRUE(fs::is_symlink(dir / ".quorvane-save-L1nkQq")) << "a link is not ours";
    if (root) {
        EXPECT_TRUE(fs::exists(dir / ".quorvane-save-Th31rs")) << "another user's file";
    }
}

TEST(AtomicFile, CreatesAMissingFileWithTheUsualPermissions) {
    TempDir dir;
    // A new file gets 0666 without the umask's bits, here 0666 & ~022 = 0644. The umask belongs to
    // the whole process, so the old one is put back right after the save.
    mode_t mask = ::umask(022);
    EXPECT_TRUE(platform::writeFileAtomically(u16(dir / "new.txt"), "fresh").ok());
    ::umask(mask);
    EXPECT_EQ(dir.read("new.txt"), "fresh");
    EXPECT_EQ(modeOf(dir / "new.txt"), 0644u);
}

TEST(AtomicFile, ReplacesTheTargetOfASymbolicLinkAndKeepsTheLink) {
    TempDir dir;
    dir.write("real/note.txt", "old");
    dir.mkdir("memo");
    // A relative target is resolved from the link's own folder, so this leads from memo to
    // real/note.txt.
    fs::create_symlink("../real/note.txt", dir / "memo/link.txt");

    EXPECT_TRUE(platform::writeFileAtomically(u16(dir / "memo/link.txt"), "through the link").ok());
    EXPECT_TRUE(fs::is_symlink(dir / "memo/link.txt"));
    EXPECT_EQ(dir.read("real/note.txt"), "through the link");
    // Both folders are listed, as a temporary file could be left beside the link or beside its
    // target.
    EXPECT_EQ(entriesOf(dir / "memo"), std::vector<std::string>{"link.txt"});
    EXPECT_EQ(entriesOf(dir / "real"), std::vector<std::string>{"note.txt"});
}

TEST(AtomicFile, RefusesTargetsThatAreNotFiles) {
    TempDir dir;
    dir.mkdir("folder.txt");
    // The link names itself, so following it never reaches a file.
    fs::create_symlink("loop.txt", dir / "loop.txt");
    struct Case {
        const char* name;
        std::u16string path;
        Step step;
    };
    // A missing file is no error by itself, as it may be a new note; with its folder missing, the
    // save gets past the target and fails when creating the temporary file.
    const Case cases[] = {
        {"a folder", u16(dir / "folder.txt"), Step::Target},
        {"a link loop", u16(dir / "loop.txt"), Step::Target},
        {"a missing folder", u16(dir / "gone/note.txt"), Step::CreateTemp},
        {"no path", u"", Step::Target},
        {"a zero unit, which would name another file", u16(dir / "a") + u'\0' + u"b.txt",
         Step::Target},
    };
    for (const Case& c : cases) {
        platform::FileWriteResult result = platform::writeFileAtomically(c.path, "x");
        EXPECT_EQ(result.failedStep, c.step) << c.name;
        EXPECT_NE(result.error, 0) << c.name;
        EXPECT_FALSE(result.describe().empty()) << c.name;
    }
    // The listing also shows that no file "a" appeared, which a path cut at its zero unit would
    // have made.
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"folder.txt", "loop.txt"}));
}

// The step that failed is told, the old file stays and no temporary file is left.
TEST(AtomicFile, LeavesTheOldFileWhenTheSyncOrTheRenameFails) {
    // `arm` makes the next call of its kind fail with the given error; called with 0, it disarms
    // it.
    const struct {
        const char* name;
        void (*arm)(int error);
        int error;
        Step step;
    } rows[] = {
        {"the sync", failing_calls::failNextSync, EIO, Step::Sync},
        {"the rename, as across file systems", failing_calls::failNextRename, EXDEV, Step::Rename},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        dir.write("note.txt", "keep me");
        const int syncsBefore = failing_calls::syncCalls();
        row.arm(row.error);

        platform::FileWriteResult result =
            platform::writeFileAtomically(u16(dir / "note.txt"), "new");
        // Disarmed before the checks, so an error that was not used up cannot reach the next row.
        row.arm(0);
        EXPECT_EQ(result.failedStep, row.step);
        EXPECT_EQ(result.error, row.error);
        // Counted in both rows: a save that skipped the sync would still pass the rename row's
        // other checks.
        EXPECT_GT(failing_calls::syncCalls(), syncsBefore) << "the save never synced";
        EXPECT_EQ(dir.read("note.txt"), "keep me");
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"note.txt"});
    }
}

// Root may write anything; the refusal must hold for the users who run the program.
TEST(AtomicFile, RefusesAReadOnlyNoteOfAnUnprivilegedUser) {
    TempDir dir;
    dir.write("memo/note.txt", "keep me");
    const fs::path folder = dir / "memo", note = folder / "note.txt";
    const User user = unprivilegedUser();
    // The user owns the folders too, so the note's own mode is all that stands in the way. A
    // rename needs rights on the folder only, so the refusal has to come from looking at the file
    // itself.
    for (const fs::path& path : {dir.path(), folder, note})
        ASSERT_EQ(::chown(path.c_str(), user.uid, user.gid), 0) << path;
    fs::permissions(note, fs::perms(0444), fs::perm_options::replace);

    // A failed expectation in the child would not reach the parent's results, so all checks are
    // folded into the exit code.
    const int outcome = runAs(user, [&] {
        platform::FileWriteResult result = platform::writeFileAtomically(u16(note), "new");
        return result.failedStep == Step::Target && result.error == EACCES &&
                       !result.describe().empty()
                   ? 0
                   : 1;
    });
    if (outcome == kCannotBecomeUser)
        GTEST_SKIP() << "running as root without the right to become an unprivileged user";
    EXPECT_EQ(outcome, 0) << "the save was not refused as the file cannot be written";
    EXPECT_EQ(dir.read("memo/note.txt"), "keep me");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"note.txt"});
    EXPECT_EQ(modeOf(note), 0444u);
}

TEST(AtomicFile, LeavesTheOldFileWhenTheFolderIsReadOnly) {
    TempDir dir;
    const fs::path folder = dir / "memo";
    ScratchMount mount(folder, "size=64k");
    // The permissions set below do not bind root, so root needs the mount; other users can do
    // without it.
    if (::geteuid() == 0 && !mount.mounted())
        GTEST_SKIP() << "running as root without a way to make a read-only folder";
    // Written while the folder still takes files, as both ways below close it.
    dir.write("memo/note.txt", "keep me");
    if (mount.mounted())
        ASSERT_TRUE(mount.makeReadOnly());
    else
        fs::permissions(folder, fs::perms(0555), fs::perm_options::replace);

    platform::FileWriteResult result = platform::writeFileAtomically(u16(folder / "note.txt"), "x");
    // No step or error is named, since a read-only mount answers EROFS and a folder without write
    // permission EACCES.
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(dir.read("memo/note.txt"), "keep me");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"note.txt"});
}

TEST(AtomicFile, LeavesTheOldFileWhenTheDiskIsFull) {
    TempDir dir;
    const fs::path folder = dir / "memo";
    ScratchMount mount(folder, "size=64k");
    if (!mount.mounted())
        GTEST_SKIP() << "no small file system to fill (needs root); see the file size limit test";
    dir.write("memo/note.txt", "keep me");

    // Four times the 64 KiB of the mount, so the space runs out while the data is being written.
    const std::string tooBig(256 * 1024, 'x');
    platform::FileWriteResult result =
        platform::writeFileAtomically(u16(folder / "note.txt"), tooBig);
    EXPECT_EQ(result.failedStep, Step::Write);
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_EQ(dir.read("memo/note.txt"), "keep me");
    // The half-written temporary file must be gone as well, or it would go on filling the disk.
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"note.txt"});
}

TEST(AtomicFile, LeavesTheOldFileAtTheFileSizeLimit) {
    TempDir dir;
    dir.write("note.txt", "keep me");
    const fs::path note = dir / "note.txt";

    // The limit applies to the whole process, so the save runs in a child; its exit code tells
    // which step failed with which error.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The save writes 8192 bytes against a limit of 4096, so it can get only halfway.
        struct rlimit limit {
            4096, 4096
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        platform::FileWriteResult result =
            platform::writeFileAtomically(u16(note), std::string(8192, 'x'));
        ::_exit(result.failedStep == Step::Write && result.error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Going over this limit also raises SIGXFSZ, which by default kills the process. A normal exit
    // therefore shows that the save got EFBIG back as an error and could clean up.
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed, signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.read("note.txt"), "keep me");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"note.txt"});
}

} // namespace
