#pragma once
// A headless game for tests: fresh process state, a new temporary save folder, a fixed clock,
// a fixed seed and a fixed frame time, with helpers to build a small scene and advance time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Clock.h"
#include "platform/device/Random.h"
#include "platform/device/SaveFolder.h"

namespace sgtest {

class EngineFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kTestScene = 0;

    void SetUp() override {
        namespace fs = std::filesystem;
        static int counter = 0;
        folder_ = fs::temp_directory_path() /
                  ("sangar-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(folder_);
        Restart();
    }

    // A fresh process on the same save folder, as when the player starts the game again.
    void Restart() {
        sg::ResetProcessState();
        sg::SaveFolder::SetPath(folder_.string());
        sg::Clock::Set(sg::DateTime{2026, 3, 14, 10, 30, 0});
        sg::Random::Seed(1);
    }
    // A fresh process on an empty save folder, as on a new install.
    void NewInstall() {
        // The process before ends first: what it writes at exit must not land in the new folder.
        sg::ResetProcessState();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        std::filesystem::create_directories(folder_);
        Restart();
    }

    void TearDown() override {
        sg::ResetProcessState();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Loads a scene built by `build` and runs its first frame (load, Awake, OnEnable, Start...).
    void StartScene(std::function<void(sg::Scene&)> build, std::string name = "TestScene") {
        sg::Scenes::Register(kTestScene, std::move(name), std::move(build));
        sg::Scenes::Load(kTestScene);
        Step();
    }

    sg::Scene& scene() { return *sg::Engine::CurrentScene(); }
    void Step(float seconds = kFrame) { sg::Engine::Frame(seconds); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Advances `seconds` of real time in whole frames of kFrame.
    void Run(double seconds) {
        int n = static_cast<int>(seconds / kFrame + 0.5);
        Frames(n);
    }

    std::filesystem::path folder_;
};

}  // namespace sgtest
