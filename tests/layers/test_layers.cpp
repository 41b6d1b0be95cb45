// The layer rule, upheld: every #include in src/ runs from a layer to one that the layer may
// build on. The engine layer (platform/) knows nothing of the game and its parts are ordered
// below one another; game code sees neither backend; navigation and the shared scene kit never
// reach into a subsystem; a subsystem reaches only the subsystems before it in the game's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The engine layer, lowest first: each part may include itself and the parts listed with it.
const std::map<std::string, std::set<std::string>>& PlatformRules() {
    static const std::map<std::string, std::set<std::string>> rules = {
        {"platform/base", {}},
        {"platform/device", {"platform/base"}},
        {"platform/core", {"platform/base", "platform/device"}},
        {"platform/physics", {"platform/base", "platform/device", "platform/core"}},
        {"platform/input", {"platform/base", "platform/device", "platform/core"}},
        {"platform/media", {"platform/base", "platform/device", "platform/core"}},
        {"platform/net", {"platform/base", "platform/device", "platform/core"}},
        {"platform/ui",
         {"platform/base", "platform/device", "platform/core", "platform/input", "platform/media",
          "platform/physics"}},
        {"platform/nav", {"platform/base", "platform/device", "platform/core"}},
        {"platform/headless", {"platform/base", "platform/device", "platform/core", "platform/input"}},
        {"platform/sdl",
         {"platform/base", "platform/device", "platform/core", "platform/input", "platform/media",
          "platform/physics", "platform/ui", "platform/net", "platform/nav", "platform/headless"}},
    };
    return rules;
}

// The subsystems in the order in which they may call each other: each may include those before
// it. The defence mission reads the attack's operation values, the city runs the raid with the
// defence's gun, the word game holds the city's input while its panel is in front, the hub
// starts attack and defence operations, and the drone hub counts its adverts as community views.
const std::vector<std::string>& SubsystemOrder() {
    static const std::vector<std::string> order = {"attack",   "defence", "city",
                                                   "wordgame", "online",  "drone"};
    return order;
}

// The header every game folder may include: the scene indexes, which depend on nothing.
constexpr const char* kSceneIndexHeader = "navigation/SceneIndex.h";

bool IsPlatform(const std::string& layer) {
    return layer.rfind("platform/", 0) == 0;
}

// "platform/ui/Button.h" -> "platform/ui"; "city/MapMan.h" -> "city"; "" for a bare name.
std::string LayerOf(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return {};
    const std::string top = path.substr(0, slash);
    if (top != "platform") return top;
    const size_t second = path.find('/', slash + 1);
    return second == std::string::npos ? std::string() : path.substr(0, second);
}

// Whether a source of layer `from` may include the header `header`. `why` says what is wrong.
bool Allowed(const std::string& from, const std::string& header, std::string& why) {
    const std::string to = LayerOf(header);
    if (to.empty() || to == from) return true;
    if (IsPlatform(from)) {
        auto rule = PlatformRules().find(from);
        if (rule == PlatformRules().end())
            return why = "engine part " + from + " has no place in the order", false;
        if (!IsPlatform(to)) return why = "the engine layer includes game code", false;
        if (!rule->second.count(to)) return why = from + " may not build on " + to, false;
        return true;
    }
    // Game code: the engine layer but neither backend.
    if (IsPlatform(to)) {
        if (to == "platform/sdl" || to == "platform/headless")
            return why = "game code includes a backend (" + to + ")", false;
        return true;
    }
    if (header == kSceneIndexHeader) return true;
    const auto& order = SubsystemOrder();
    auto rank = [&](const std::string& layer) {
        auto it = std::find(order.begin(), order.end(), layer);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    if (from == "state") return why = "the saved values include " + to, false;
    if (from == "scenekit") {
        if (to == "state") return true;
        return why = "the shared scene kit includes " + to, false;
    }
    if (from == "navigation") {
        if (to == "state" || to == "scenekit") return true;
        return why = "navigation includes " + to, false;
    }
    if (from == "game") return true;  // the composition root knows every part
    const int fromRank = rank(from);
    if (fromRank < 0) return why = "folder " + from + " has no place in the order", false;
    if (to == "state" || to == "scenekit" || to == "navigation") return true;
    const int toRank = rank(to);
    if (to == "game") return why = from + " includes the composition root", false;
    if (toRank < 0) return why = from + " includes unknown folder " + to, false;
    if (toRank > fromRank) return why = from + " includes " + to + ", which comes after it", false;
    return true;
}

struct Include {
    std::string file;
    int line;
    std::string header;
};

std::vector<Include> IncludesUnder(const fs::path& src) {
    std::vector<Include> out;
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (std::regex_search(text, m, include))
                out.push_back({fs::relative(entry.path(), src).generic_string(), number, m[1]});
        }
    }
    return out;
}

TEST(Layers, TheRuleCatchesIncludesThatRunTheWrongWay) {
    struct Case {
        const char* from;
        const char* header;
        bool allowed;
    } cases[] = {
        {"platform/core", "platform/base/Log.h", true},
        {"platform/core", "platform/ui/Button.h", false},      // down the engine, not up
        {"platform/device", "platform/core/Engine.h", false},  // device sits below core
        {"platform/media", "platform/ui/UIRect.h", false},
        {"platform/ui", "platform/media/Camera.h", true},
        {"platform/ui", "city/TopGameMan.h", false},  // the engine knows nothing of the game
        {"city", "platform/sdl/Window.h", false},     // game code sees no backend
        {"city", "platform/headless/HeadlessInput.h", false},
        {"city", "scenekit/SceneUi.h", true},
        {"city", "navigation/SceneIndex.h", true},
        {"scenekit", "navigation/SceneIndex.h", true},
        {"scenekit", "navigation/MainMenuMan.h", false},
        {"scenekit", "city/MapMan.h", false},
        {"navigation", "wordgame/WordGameMan.h", false},
        {"state", "scenekit/TextPool.h", false},
        {"wordgame", "city/TopGameMan.h", true},
        {"city", "wordgame/WordGameMan.h", false},  // against the order
        {"city", "game/SceneTable.h", false},
        {"defence", "attack/ManOfAllGamePlay.h", true},
        {"game", "city/city_scene.h", true},
        {"sound", "city/MapMan.h", false},  // a folder nobody placed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.header);
        std::string why;
        EXPECT_EQ(Allowed(c.from, c.header, why), c.allowed) << why;
    }
}

TEST(Layers, EveryIncludeInTheSourceTreeFollowsTheRule) {
    const fs::path src = fs::path(SANGAR_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    const auto includes = IncludesUnder(src);
    ASSERT_GT(includes.size(), 500u);  // the walk found the tree
    for (const Include& inc : includes) {
        std::string why;
        EXPECT_TRUE(Allowed(LayerOf(inc.file), inc.header, why))
            << "src/" << inc.file << ":" << inc.line << " includes \"" << inc.header << "\": " << why;
    }
}

}  // namespace
