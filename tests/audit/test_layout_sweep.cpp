// The layout audit over every screen the runner's scripts and the first session of `make play`
// reach, at the three shapes of the canvas (16:9, 19.5:9, 4:3) and in the three languages: each
// script is played as its test plays it, and the screen is audited after every line that can
// change it. The layouts are sound when the audit finds nothing; the faults still being mended
// are listed below by scene, and the list only shrinks: a finding not in it fails, and so does
// an entry that no run finds any more.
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
#include "platform/device/Clock.h"
#include "platform/device/Random.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/ui/LayoutAudit.h"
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
    static const Findings table = {
        {"AttackScene",
         {
             "overlap: /Canvas/Positions/List/Content/Group00/Positions/Item00/Label and "
             "/Canvas/Positions/List/Content/Group00/Positions/Item00/Done/Text",
             "overlap: /Canvas/Positions/List/Content/Group00/Positions/Item00/Label and "
             "/Canvas/Positions/List/Content/Group00/Positions/Item00/Progress/Destroyed",
             "overlap: /Canvas/Positions/List/Content/Group00/Positions/Item00/Label and "
             "/Canvas/Positions/List/Content/Group00/Positions/Item00/Progress/Slash",
             "overlap: /Canvas/Positions/List/Content/Group02/Positions/Item05/Label and "
             "/Canvas/Positions/List/Content/Group02/Positions/Item05/Progress/Destroyed",
             "overlap: /Map00/Root/Canvas/Menu/Type00/Kind and /Map00/Root/Canvas/Menu/Type00/Count",
             "overlap: /Map00/Root/Canvas/Menu/Type00/Name and /Map00/Root/Canvas/Menu/Type00/Kind",
             "overlap: /Map00/Root/Canvas/Menu/Type01/Kind and /Map00/Root/Canvas/Menu/Type01/Count",
             "overlap: /Map00/Root/Canvas/Menu/Type01/Name and /Map00/Root/Canvas/Menu/Type01/Kind",
             "overlap: /Map05/Root/Canvas/Menu/Type00/Kind and /Map05/Root/Canvas/Menu/Type00/Count",
             "overlap: /Map05/Root/Canvas/Menu/Type00/Name and /Map05/Root/Canvas/Menu/Type00/Kind",
             "text cut: /Canvas/Positions/List/Content/Group00/Positions/Item00/Done/Text",
             "text cut: /Canvas/Positions/List/Content/Group00/Positions/Item00/Number",
             "text cut: /Canvas/Positions/List/Content/Group00/Positions/Item00/Progress/Destroyed",
             "text cut: /Canvas/Positions/List/Content/Group00/Positions/Item00/Progress/Slash",
             "text cut: /Canvas/Positions/List/Content/Group00/Positions/Item00/Progress/Targets",
             "text cut: /Canvas/Positions/List/Content/Group00/Positions/Item01/Number",
             "text cut: /Canvas/Positions/List/Content/Group00/Positions/Item01/Progress/Destroyed",
             "text cut: /Canvas/Positions/List/Content/Group00/Positions/Item01/Progress/Slash",
             "text cut: /Canvas/Positions/List/Content/Group00/Positions/Item01/Progress/Targets",
             "text cut: /Canvas/Positions/List/Content/Group00/Positions/Item02/Number",
             "text cut: /Canvas/Positions/List/Content/Group02/Positions/Item05/Number",
             "text cut: /Canvas/Positions/List/Content/Group02/Positions/Item05/Progress/Destroyed",
             "text cut: /Canvas/Positions/List/Content/Group02/Positions/Item05/Progress/Slash",
             "text cut: /Canvas/Positions/List/Content/Group02/Positions/Item05/Progress/Targets",
             "text cut: /Canvas/Positions/List/Content/Group02/Positions/Item06/Number",
             "text cut: /Canvas/Positions/Title",
             "text cut: /Canvas/Store/Card00/Item/Caption",
             "text cut: /Canvas/Store/Card00/Item/Count",
             "text cut: /Canvas/Store/Card00/Kind",
             "text cut: /Canvas/Store/Card00/Name",
             "text cut: /Canvas/Store/Card01/Item/Caption",
             "text cut: /Canvas/Store/Card01/Item/Count",
             "text cut: /Canvas/Store/Card01/Kind",
             "text cut: /Canvas/Store/Card01/Name",
             "text cut: /Canvas/Store/Glory",
             "text cut: /Canvas/Store/Interceptors/Count",
             "text cut: /Canvas/Store/Interceptors/Title",
             "text cut: /Canvas/Store/Money",
             "text cut: /Canvas/Store/Title",
             "text cut: /Map00/Root/Canvas/Helpers/Card/Title",
             "text cut: /Map00/Root/Canvas/LostPanel/Card/Title",
             "text cut: /Map00/Root/Canvas/Menu/Type00/Count",
             "text cut: /Map00/Root/Canvas/Menu/Type00/Kind",
             "text cut: /Map00/Root/Canvas/Menu/Type01/Count",
             "text cut: /Map00/Root/Canvas/Menu/Type01/Kind",
             "text cut: /Map00/Root/Canvas/Progress/All",
             "text cut: /Map00/Root/Canvas/Progress/Destroyed",
             "text cut: /Map00/Root/Canvas/Progress/Interceptors",
             "text cut: /Map00/Root/Canvas/Progress/Name",
             "text cut: /Map00/Root/Canvas/Progress/Slash",
             "text cut: /Map00/Root/Canvas/WinPanel/Card/Money",
             "text cut: /Map00/Root/Canvas/WinPanel/Card/Title",
             "text cut: /Map05/Root/Canvas/Helpers/Card/Title",
             "text cut: /Map05/Root/Canvas/Menu/Type00/Count",
             "text cut: /Map05/Root/Canvas/Menu/Type00/Kind",
             "text cut: /Map05/Root/Canvas/Progress/All",
             "text cut: /Map05/Root/Canvas/Progress/Destroyed",
             "text cut: /Map05/Root/Canvas/Progress/Interceptors",
             "text cut: /Map05/Root/Canvas/Progress/Name",
             "text cut: /Map05/Root/Canvas/Progress/Slash",
         }},
        {"CityScene",
         {
             "overlap: /Canvas/DefenceReadiness/Tools/Label and /Canvas/DefenceReadiness/Tools/Icon",
             "overlap: /Canvas/TunnelPanel/Controls/Steps/Caption and "
             "/Canvas/TunnelPanel/Controls/Steps/Value",
             "small target: /Canvas/Games/Card/Community/TaskBar/AddView",
             "small target: /Canvas/Games/Card/Community/TaskBar/Task",
             "text cut: /Canvas/Games/Card/Community/TaskBar/Task/Count",
             "text cut: /Canvas/Games/Card/Community/TaskBar/Task/Label",
             "text cut: /Canvas/TunnelPanel/Controls/Steps/Caption",
         }},
        {"DefenceScene",
         {
             "small target: /DefencePlay/Canvas/Help/Card/Hide",
             "text cut: /DefencePlay/Canvas/HealthBar/Caption",
             "text cut: /DefencePlay/Canvas/Help/Card/Title",
             "text cut: /DefencePlay/Canvas/KillsBar/Kills",
         }},
        {"DroneScene",
         {
             "overlap: /Canvas/Flight/Panelloding/Title and /Canvas/Flight/Panelloding/Count",
             "small target: /Canvas/Flight/CrashPanel/Card/Back",
             "small target: /Canvas/Flight/CrashPanel/Card/Menu",
             "small target: /Canvas/Flight/FlightPanel/Top/Jan",
             "small target: /Canvas/RailPanel/RideOver/Card/Again",
             "small target: /Canvas/RailPanel/RideOver/Card/Back",
             "text cut: /Canvas/Flight/CrashPanel/Card/Title",
             "text cut: /Canvas/Flight/Panelloding/Count",
             "text cut: /Canvas/Hub/Title",
             "text cut: /Canvas/RailPanel/RideOver/Card/Title",
         }},
        {"MenuScene",
         {
             "small target: /Canvas/League/Card/AboutScores",
             "small target: /Canvas/League/Card/Close",
             "small target: /Canvas/League/Card/Login",
             "text cut: /Canvas/League/Card/Ranking",
             "text cut: /Canvas/League/Card/Scores",
         }},
        {"SookhtScene",
         {
             "off screen: /Canvas/Menu/Title",
             "overlap: /Canvas/League/Card/Loading/Text and /Canvas/League/Card/LoginPanel/Password",
             "overlap: /Canvas/League/Card/Loading/Text and /Canvas/League/Card/LoginPanel/PasswordLabel",
             "overlap: /Canvas/League/Card/Login and /Canvas/League/Card/LoginPanel/Password",
             "overlap: /Canvas/League/Card/Ranking and /Canvas/League/Card/LoginPanel/Title",
             "overlap: /Canvas/League/Card/ScoresCaption and /Canvas/League/Card/LoginPanel/Title",
             "overlap: /Canvas/Menu/Title and /Canvas/Menu/Missions",
             "small target: /Canvas/League/Card/AboutScores",
             "small target: /Canvas/League/Card/Close",
             "small target: /Canvas/League/Card/Login",
             "small target: /Canvas/League/Card/LoginPanel/Close",
             "small target: /Canvas/League/Card/LoginPanel/Confirm",
             "small target: /Canvas/League/Card/LoginPanel/Password",
             "small target: /Canvas/League/Card/LoginPanel/UserName",
             "small target: /DefGp/DefencePlay/Canvas/Help/Card/Hide",
             "small target: /DefGp/DefencePlay/Canvas/NoWave/Card/Exit",
             "text cut: /Canvas/League/Card/LoginPanel/Title",
             "text cut: /Canvas/League/Card/Ranking",
             "text cut: /Canvas/League/Card/Scores",
             "text cut: /Canvas/Menu/Fuel",
             "text cut: /Canvas/Menu/Title",
             "text cut: /Canvas/Menu/Vows",
             "text cut: /DefGp/DefencePlay/Canvas/HealthBar/Caption",
             "text cut: /DefGp/DefencePlay/Canvas/Help/Card/Title",
             "text cut: /DefGp/DefencePlay/Canvas/KillsBar/Kills",
         }},
        {"WordScene",
         {
             "overlap: /BoardCanvas/BonusWord/Caption and /BoardCanvas/BonusWord/Word",
             "overlap: /BoardCanvas/BonusWord/Word and /BoardCanvas/BonusWord/Count",
             "overlap: /BoardCanvas/WinPanel/Card/Title and /OverlayCanvas/MassageMan/Text",
             "overlap: /OverlayCanvas/NewLevelReward/Energy/Caption and "
             "/OverlayCanvas/NewLevelReward/Energy/Amount",
             "overlap: /OverlayCanvas/NewLevelReward/Glory/Caption and "
             "/OverlayCanvas/NewLevelReward/Glory/Amount",
             "overlap: /OverlayCanvas/NewLevelReward/Gold/Caption and "
             "/OverlayCanvas/NewLevelReward/Gold/Amount",
             "overlap: /OverlayCanvas/NewLevelReward/Money/Caption and "
             "/OverlayCanvas/NewLevelReward/Money/Amount",
             "overlap: /OverlayCanvas/NewLevelReward/Title and /OverlayCanvas/NewLevelReward/Glory/Caption",
             "overlap: /OverlayCanvas/NewLevelReward/Title and /OverlayCanvas/NewLevelReward/Money/Caption",
             "small target: /BoardCanvas/WinPanel/Card/City",
             "small target: /BoardCanvas/WinPanel/Card/MainMenu",
             "text cut: /BoardCanvas/BonusWord/Word",
             "text cut: /BoardCanvas/Rows/Row0/Cell0/Letter",
             "text cut: /BoardCanvas/Rows/Row0/Cell1/Letter",
             "text cut: /BoardCanvas/Rows/Row0/Cell2/Letter",
             "text cut: /BoardCanvas/Rows/Row1/Cell0/Letter",
             "text cut: /BoardCanvas/Rows/Row1/Cell1/Letter",
             "text cut: /BoardCanvas/Rows/Row1/Cell2/Letter",
             "text cut: /BoardCanvas/Trace",
             "text cut: /BoardCanvas/WinPanel/Card/Title",
             "text cut: /MapCanvas/LevelMap/Path/Level00/Label",
             "text cut: /MapCanvas/LevelMap/Path/Level01/Label",
             "text cut: /MapCanvas/LevelMap/Path/Level01/Lock/Padlock",
             "text cut: /MapCanvas/LevelMap/Path/Level02/Label",
             "text cut: /MapCanvas/LevelMap/Path/Level02/Lock/Padlock",
             "text cut: /MapCanvas/LevelMap/Path/Level03/Label",
             "text cut: /MapCanvas/LevelMap/Path/Level03/Lock/Padlock",
             "text cut: /MapCanvas/LevelMap/Path/Level04/Label",
             "text cut: /MapCanvas/LevelMap/Path/Level04/Lock/Padlock",
             "text cut: /MapCanvas/TopBar/MainMenu/Label",
             "text cut: /OverlayCanvas/NewLevelReward/Energy/Amount",
             "text cut: /OverlayCanvas/NewLevelReward/Energy/Caption",
             "text cut: /OverlayCanvas/NewLevelReward/Glory/Amount",
             "text cut: /OverlayCanvas/NewLevelReward/Glory/Caption",
             "text cut: /OverlayCanvas/NewLevelReward/Gold/Amount",
             "text cut: /OverlayCanvas/NewLevelReward/Gold/Caption",
             "text cut: /OverlayCanvas/NewLevelReward/Money/Amount",
             "text cut: /OverlayCanvas/NewLevelReward/Money/Caption",
             "text cut: /OverlayCanvas/NewLevelReward/Title",
         }},
    };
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
