// Keeps the test binary away from the player's real save folder: a test that resets the process
// without pointing the save folder somewhere falls back to the default folder, which is made to
// lie in a temporary folder of this process.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string g_home;

const bool kPrivateDataHome = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "sangar-tests-home-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    g_home = pattern;
    setenv("XDG_DATA_HOME", g_home.c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_home, ec);
    });
    return true;
}();
}  // namespace
