#include "platform/device/SaveFolder.h"

#include <fcntl.h>
#include <unistd.h>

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
};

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

// Writes every byte, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes) {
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

bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

void SaveFolder::SetPath(std::string path) {
    S().path = std::move(path);
}

const std::string& SaveFolder::Path() {
    auto& s = S();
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
        if (Exists(name)) Log::Write("save folder: cannot open " + path);
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        Log::Write("save folder: cannot read " + path);
        return std::nullopt;
    }
    return std::move(bytes).str();
}

bool SaveFolder::WriteFileAtomic(std::string_view name, std::string_view bytes) {
    auto& s = S();
    const std::string folder = Path();
    const std::string target = FilePath(name);
    auto fail = [&](const std::string& why) {
        Log::Write("save folder: cannot write " + target + ": " + why);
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
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create temporary file: " + ErrorText(errno));

    bool written = WriteAll(fd, bytes);
    int err = errno;
    if (written && ::fsync(fd) != 0) {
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

    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return fail("cannot replace file: " + ErrorText(err));
    }
    if (!SyncFolder(folder)) {
        Log::Write("save folder: wrote " + target + " but could not sync the folder: " + ErrorText(errno));
    }
    return true;
}

void SaveFolder::SetCrashBeforeRenameForTest(bool crash) {
    S().crashBeforeRename = crash;
}

}  // namespace sg
