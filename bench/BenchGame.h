#pragma once
// What the scene benchmarks share: a save folder of their own, removed when the benchmark ends,
// and a fresh headless process on it with a fixed clock and seed and a silent log.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/device/Clock.h"
#include "platform/device/Random.h"
#include "platform/device/SaveFolder.h"

namespace benchgame {

struct TempFolder {
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("sangar-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

inline void FreshGame(const TempFolder& folder) {
    sg::ResetProcessState();
    sg::Log::SetSink([](const std::string&) {});
    sg::SaveFolder::SetPath(folder.path.string());
    sg::Clock::Set(sg::DateTime{2026, 3, 14, 10, 30, 0});
    sg::Random::Seed(1);
}

}  // namespace benchgame
