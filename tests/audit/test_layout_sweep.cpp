// The layout audit over every screen the runner's scripts and the first session of `make play`
// reach, at the three shapes of the canvas (16:9, 19.5:9, 4:3) and in the three languages: each
// script is played as its test plays it, and the screen is audited after every line that can
// change it (with any panel's opening motion brought to its end first). The layouts are sound
// when the audit finds nothing; the faults still being mended are listed below by scene, and the
// list only shrinks: a finding not in it fails, and so does an entry that no run finds any more.
//
// SANGAR_AUDIT_TABLE=FILE writes the list the runs found to FILE, laid out as below.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FirstSession.h"
#include "Runner.h"
#include "ScriptText.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Clock.h"
#include "platform/device/Random.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/ui/LayoutAudit.h"
#include "scenekit/ModalPanel.h"
#include "state/SaveAndLoad.h"
#include "wordgame/WordLevels.h"

namespace {

namespace fs = std::filesystem;

// Scene name to the keys of its findings (kind and objects, without the figures).
using Findings = std::map<std::string, std::set<std::string>>;

// The scenes the scripts reach (no script opens the store); a sweep that stops short of one
// checks less than it says.
const std::set<std::string> kScenes = {"MenuScene",   "WordScene",    "CityScene", "AttackScene",
                                       "SookhtScene", "DefenceScene", "DroneScene"};

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1280, 720}, {1560, 720}, {960, 720}};
constexpr const char* kLanguages[] = {"fa", "en", "ar"};

// Lines that only look or wait for nothing on the screen: the screen after them is the one
// before, so it is not audited again.
bool OnlyLooks(const std::string& command) {
    static const std::set<std::string> looks = {"get",    "active", "saved", "where",   "count", "pref",
                                                "levels", "help",   "save",  "setting", "audit", "net"};
    return looks.count(command) > 0;
}

// The options of a script's "# args:" line that shape its run: the clock, the seed, the frame time.
struct ScriptArgs {
    std::optional<sg::DateTime> clock;
    unsigned seed = 0;
    float dt = 1.0f / 60.0f;
};

ScriptArgs ReadArgs(const std::string& text) {
    ScriptArgs a;
    std::istringstream in(text);
    std::string line;
    for (int n = 0; n < 5 && std::getline(in, line); ++n) {
        if (line.rfind("# args:", 0) != 0) continue;
        std::vector<std::string> w;
        sim::SplitWords(line.substr(7), w);
        for (size_t i = 0; i + 1 < w.size(); ++i) {
            if (w[i] == "--clock") a.clock = sg::Clock::Parse(w[i + 1]);
            if (w[i] == "--seed") sg::FieldCodec<unsigned>::FromText(w[i + 1], a.seed);
            if (w[i] == "--dt") sim::ParseFrameTime(w[i + 1], a.dt);
        }
    }
    return a;
}

class LayoutSweep : public sgtest::EngineFixture {
  protected:
    // Plays `script` from a new install at one shape and language, auditing as it goes.
    void Play(const std::string& name, const std::string& script, Shape shape, const char* lang,
              Findings& found) {
        NewInstall();
        const std::string where =
            name + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height) + " in " + lang;
        const ScriptArgs args = ReadArgs(script);
        if (args.clock) sg::Clock::Set(*args.clock);
        sg::Random::Seed(args.seed);
        sg::Settings::Override("lang", lang);
        // No server: requests fail at once, as in the scripts' tests.
        sg::Settings::Override("server_url", "");
        sg::Screen::SetSize(shape.width, shape.height);
        RegisterSceneTable();
        sim::Runner::levelTable = PrintWordLevels;
        sg::Scenes::Load(MenuScene);
        std::ostringstream out;
        {
            sim::Runner runner(out, sim::Runner::Options{args.dt});
            std::istringstream in(script);
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                runner.RunLine(line, ++number);  // a line that fails leaves the screen to audit all the same
                std::vector<std::string> words;
                if (!sim::SplitWords(line, words) || words.empty() || OnlyLooks(words[0])) continue;
                Audit(found, where + ", after line " + std::to_string(number));
            }
            Audit(found, where + ", at the end");
        }
        sg::Engine::Shutdown();
        SaveAndLoad::Close();
    }

    std::set<std::string> visited_;
    // Where each finding was first seen, with its figures, so a new one can be found again.
    std::map<std::string, std::string> firstSeen_;

    void Audit(Findings& found, const std::string& where) {
        sg::Scene* scene = sg::Engine::CurrentScene();
        if (!scene) return;
        // A panel still opening (or shaking) is on its way to its layout: its motion is brought
        // to its end, which only the look of the panel depends on, and the screen judged at rest.
        const float frame = sg::Time::deltaTime;
        sg::Time::deltaTime = 1;
        for (ModalPanel* panel : scene->FindComponents<ModalPanel>())
            if (panel->enabled()) panel->Update();
        sg::Time::deltaTime = frame;
        const std::string name = sg::Scenes::NameOf(sg::Scenes::ActiveIndex());
        visited_.insert(name);
        for (const sg::LayoutFinding& f : sg::AuditLayout(*scene, sim::Runner::AuditOptions()))
            if (found[name].insert(f.Key()).second)
                firstSeen_[name + ": " + f.Key()] = where + ": " + f.Line();
    }
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every script of the runner's tests, and the first session of `make play` as one script.
std::vector<std::pair<std::string, std::string>> Scripts() {
    std::vector<std::pair<std::string, std::string>> out;
    std::string session = "# args: --clock 2026-03-14T10:30 --seed 1\n";
    for (const sim::SessionStep& step : sim::kFirstSession) session += step.script;
    out.emplace_back("first session", session);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(SANGAR_SOURCE_DIR) / "tests" / "scripts"))
        if (e.path().extension() == ".sim") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) out.emplace_back(f.filename().string(), ReadFile(f));
    return out;
}

// The findings still being mended, by scene. An entry goes when its fault is mended.
const Findings& BeingMended() {
    static const Findings table = {};
    return table;
}

void WriteTable(const Findings& found, const std::string& file) {
    std::ofstream out(file);
    for (const auto& [scene, keys] : found) {
        out << "    {\"" << scene << "\",\n     {\n";
        for (const std::string& key : keys) {
            std::string quoted;
            for (char c : key) quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
            out << "         \"" << quoted << "\",\n";
        }
        out << "     }},\n";
    }
}

TEST_F(LayoutSweep, EveryScreenTheScriptsReachIsSoundAtEveryShapeAndInEveryLanguage) {
    Findings found;
    for (const auto& [name, script] : Scripts())
        for (const Shape& shape : kShapes)
            for (const char* lang : kLanguages) Play(name, script, shape, lang, found);
    if (const char* file = std::getenv("SANGAR_AUDIT_TABLE")) WriteTable(found, file);

    Findings mended = BeingMended();
    for (const auto& [scene, keys] : found)
        for (const std::string& key : keys)
            if (!mended[scene].erase(key))
                ADD_FAILURE() << scene << ": " << key << "\n  first seen in "
                              << firstSeen_[scene + ": " + key];
    for (const auto& [scene, keys] : mended)
        for (const std::string& key : keys)
            ADD_FAILURE() << "mended, so its entry goes: " << scene << ": " << key;
    for (const std::string& scene : kScenes)
        EXPECT_TRUE(visited_.count(scene)) << "no script reached " << scene;
}

}  // namespace
