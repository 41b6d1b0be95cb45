#include "platform/device/SaveFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/device/Settings.h"

namespace sg {
namespace {

struct SaveFolderState {
    std::string path;       // SetPath's value; empty means the setting
    std::string effective;  // what Path() last returned
    bool crashBeforeRename = false;
    unsigned tempCounter = 0;
    int crashAt = 0;  // the operation number that ends the process; 0: never
    bool writesFail = false;
    int failAt = 0;     // the operation number that fails first; 0: never
    int failCount = 0;  // how many fail from there
    bool quiet = false;
    std::string lastError;
};

// Operations counted for the fault-injection tests; kept across resets so a test can plan from
// the start of the process.
int g_operations = 0;

// Built on first use, so the state is ready for a caller in another file's static initialiser too.
SaveFolderState& S() {
    static SaveFolderState s;
    return s;
}

const bool kRegistered = [] {
    RegisterProcessReset([] { S() = SaveFolderState{}; });
    return true;
}();

std::string ErrorText(int err) {
    return std::strerror(err);
}

// One write, rename or sync: where a power cut can fall, or the storage can fail. A test may
// end the process here, or make this step fail; true when it must fail (errno is set).
bool Step() {
    ++g_operations;
    auto& s = S();
    if (s.crashAt > 0 && --s.crashAt == 0) ::_exit(86);
    if (s.failAt > 0 && --s.failAt == 0) {
        if (--s.failCount > 0) s.failAt = 1;  // the next one fails too
        errno = EIO;
        return true;
    }
    return false;
}

void Fail(const std::string& line) {
    S().lastError = line;
    if (!S().quiet) Log::Write("save folder: " + line);
}

int Fsync(int fd) {
    if (Step()) return -1;
    return ::fsync(fd);
}

int RenameFile(const char* from, const char* to) {
    if (Step()) return -1;
    return ::rename(from, to);
}

// Writes every byte, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes) {
    if (Step()) {
        // As a disk that fills up mid-write: the first half lands, then the error.
        const ssize_t half = ::write(fd, bytes.data(), bytes.size() / 2);
        (void)half;
        errno = EIO;
        return false;
    }
    if (S().writesFail) {
        errno = ENOSPC;
        return false;
    }
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A rename changes the folder rather than the file's data, so the folder needs an fsync of its
// own.
bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = Fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool IsTemporaryName(const std::string& name) {
    // ".NAME.tmp.PID.N", as WriteTemporary makes them.
    if (name.size() < 2 || name[0] != '.') return false;
    // The last ".tmp." counts, since NAME may contain one itself. In ".prefs.txt.tmp.812.3" the
    // tail is "812.3": one dot with digits on both sides, so it matches; ".prefs.txt.tmp.812" has
    // no dot in its tail and does not.
    const size_t tmp = name.rfind(".tmp.");
    if (tmp == std::string::npos || tmp == 0) return false;
    const std::string tail = name.substr(tmp + 5);
    const size_t dot = tail.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (i != dot && (tail[i] < '0' || tail[i] > '9')) return false;
    return true;
}

}  // namespace

void SaveFolder::SetPath(std::string path) {
    S().path = std::move(path);
}

const std::string& SaveFolder::Path() {
    auto& s = S();
    // The setting is looked up again on each call, so a changed setting takes effect at the next
    // one.
    s.effective = s.path.empty() ? Settings::Get("save_folder") : s.path;
    return s.effective;
}

std::string SaveFolder::FilePath(std::string_view name) {
    return Path() + "/" + std::string(name);
}

bool SaveFolder::Exists(std::string_view name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(FilePath(name), ec);
}

std::optional<std::string> SaveFolder::ReadFile(std::string_view name) {
    const std::string path = FilePath(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (Exists(name)) Fail("cannot open " + path);
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        Fail("cannot read " + path);
        return std::nullopt;
    }
    return std::move(bytes).str();
}

namespace {

// Replaces NAME through a temporary file beside it; with `durable` the temporary file is synced
// before the rename and the folder after it.
bool Replace(std::string_view name, std::string_view bytes, bool durable, mode_t mode = 0644) {
    auto& s = S();
    const std::string folder = SaveFolder::Path();
    const std::string target = SaveFolder::FilePath(name);
    auto fail = [&](const std::string& why) {
        Fail("cannot write " + target + ": " + why);
        return false;
    };
    if (name.empty() || name.find('/') != std::string_view::npos) return fail("bad file name");
    if (folder.empty()) return fail("no save folder set");

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot create folder: " + ec.message());

    // A unique name in the same folder, so the rename stays within one file system. O_EXCL
    // skips names left by an earlier crash.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "/." + std::string(name) + ".tmp." + std::to_string(::getpid()) + "." +
               std::to_string(s.tempCounter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create temporary file: " + ErrorText(errno));

    bool written = WriteAll(fd, bytes);
    int err = errno;
    if (written && durable && Fsync(fd) != 0) {
        written = false;
        err = errno;
    }
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return fail(ErrorText(err));
    }

    if (s.crashBeforeRename) {
        Log::Write("save folder: simulated crash before replacing " + target);
        return false;
    }

    if (RenameFile(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return fail("cannot replace file: " + ErrorText(err));
    }
    if (durable && !SyncFolder(folder))
        Fail("wrote " + target + " but could not sync the folder: " + ErrorText(errno));
    return true;
}

}  // namespace

bool SaveFolder::WriteFileAtomic(std::string_view name, std::string_view bytes) {
    return Replace(name, bytes, true);
}

bool SaveFolder::WriteFilePrivate(std::string_view name, std::string_view bytes) {
    return Replace(name, bytes, true, 0600);
}

// The rename still keeps running readers from seeing half a file; without the syncs, that promise
// does not extend to a power cut.
bool SaveFolder::WriteFileQuick(std::string_view name, std::string_view bytes) {
    return Replace(name, bytes, false);
}

namespace {

SaveFolder::Stamp StampFrom(const struct stat& st) {
    SaveFolder::Stamp out;
    out.inode = static_cast<std::uint64_t>(st.st_ino);
    out.size = static_cast<std::uint64_t>(st.st_size);
    out.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return out;
}

}  // namespace

std::optional<SaveFolder::Stamp> SaveFolder::StampOf(std::string_view name) {
    struct stat st {};
    if (::lstat(FilePath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return StampFrom(st);
}

SaveFolder::ReadResult SaveFolder::ReadRegularFile(std::string_view name, size_t maxBytes) {
    ReadResult out;
    const std::string path = FilePath(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        out.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.status = ReadStatus::NotAFile;
        return out;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        out.status = ReadStatus::TooLarge;
        return out;
    }
    // O_NOFOLLOW: a link put in place between the look and the open is refused, not read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        out.status = errno == ELOOP ? ReadStatus::NotAFile : ReadStatus::Unreadable;
        return out;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        out.status = ReadStatus::NotAFile;
        return out;
    }
    out.stamp = StampFrom(opened);
    // Read at most one byte past the limit, so a file that grew since the look is still refused.
    std::string bytes;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            out.status = ReadStatus::Unreadable;
            return out;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) {
            ::close(fd);
            out.status = ReadStatus::TooLarge;
            return out;
        }
    }
    ::close(fd);
    out.status = ReadStatus::Ok;
    out.bytes = std::move(bytes);
    return out;
}

bool SaveFolder::SyncFile(std::string_view name) {
    const std::string path = FilePath(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        Fail("cannot sync " + path + ": " + ErrorText(errno));
        return false;
    }
    const bool ok = Fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok) Fail("cannot sync " + path + ": " + ErrorText(err));
    return ok;
}

bool SaveFolder::SyncFolderEntries() {
    if (SyncFolder(Path())) return true;
    Fail("cannot sync the folder " + Path() + ": " + ErrorText(errno));
    return false;
}

namespace {

// Opens NAME for writing (created if missing, a link refused), runs `change` on it and syncs it.
template <typename Change>
bool ChangeDurably(std::string_view name, int flags, Change change) {
    const std::string folder = SaveFolder::Path();
    const std::string path = SaveFolder::FilePath(name);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | flags, 0644);
    if (fd < 0) {
        Fail("cannot write " + path + ": " + ErrorText(errno));
        return false;
    }
    bool ok = change(fd);
    if (ok && Fsync(fd) != 0) ok = false;
    const int err = errno;
    ::close(fd);
    if (!ok) Fail("cannot write " + path + ": " + ErrorText(err));
    return ok;
}

}  // namespace

bool SaveFolder::AppendDurable(std::string_view name, std::string_view bytes) {
    return ChangeDurably(name, O_APPEND, [&](int fd) { return WriteAll(fd, bytes); });
}

bool SaveFolder::TruncateDurable(std::string_view name, std::uint64_t size) {
    return ChangeDurably(name, 0, [&](int fd) {
        // Cutting a file shorter needs no new space: a full disk does not refuse it.
        if (Step()) return false;
        return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    });
}

// Replaces an existing file called NEWNAME, as rename(2) does. The folder is not synced here;
// SyncFolderEntries does that.
bool SaveFolder::Rename(std::string_view name, std::string_view newName) {
    return RenameFile(FilePath(name).c_str(), FilePath(newName).c_str()) == 0;
}

bool SaveFolder::Remove(std::string_view name) {
    if (Step()) return false;
    if (::unlink(FilePath(name).c_str()) == 0) return true;
    Fail("cannot remove " + FilePath(name) + ": " + ErrorText(errno));
    return false;
}

bool SaveFolder::EntryExists(std::string_view name) {
    struct stat st {};
    return ::lstat(FilePath(name).c_str(), &st) == 0;
}

// The pid in a name is not compared with running processes, so this must not run while a Replace
// is under way: its temporary file would be removed too.
int SaveFolder::RemoveStaleTemporaries() {
    int removed = 0;
    std::error_code ec;
    // With the error code passed in, a missing folder gives an empty walk and the result 0.
    for (const auto& entry : std::filesystem::directory_iterator(Path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

void SaveFolder::SetCrashBeforeRenameForTest(bool crash) {
    S().crashBeforeRename = crash;
}

// Replaces a countdown already running; with 1, the very next step ends the process.
void SaveFolder::SetCrashAtOperationForTest(int n) {
    S().crashAt = n;
}

int SaveFolder::OperationsForTest() {
    return g_operations;
}

void SaveFolder::SetWritesFailForTest(bool fail) {
    S().writesFail = fail;
}

void SaveFolder::SetFailAtOperationForTest(int n, int count) {
    S().failAt = n > 0 ? n : 0;
    S().failCount = n > 0 ? std::max(count, 1) : 0;
}

SaveFolder::QuietFailures::QuietFailures() : was_(S().quiet) {
    S().quiet = true;
}

SaveFolder::QuietFailures::~QuietFailures() {
    S().quiet = was_;
}

const std::string& SaveFolder::LastError() {
    return S().lastError;
}

}  // namespace sg
