// No circle between the files of a folder. A class's header and source count as one file (a
// unit, named by its path without the extension); a unit depends on another of its folder when
// either of its files includes the other's header. Two classes of a folder that need each other
// meet through an interface or an event instead, so that each can be read, tested and changed
// from the bottom up.
//
// The engine's core (objects, components and scenes; the interface's event system and its
// elements; the physics world and its bodies; the navigation mesh and its agents; the desktop
// shell and its browser side) is built as a few units that are one piece by design: a circle
// inside one of those is allowed, and any other fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;  // unit -> units of its folder it includes

// The engine's units that are one piece by design, each a set that may include itself in a circle.
const std::vector<std::set<std::string>>& OnePieceByDesign() {
    static const std::vector<std::set<std::string>> groups = {
        // An object owns its components; a component knows its object and its scene; the scene
        // and the engine run both, and the type registry builds components onto objects.
        {"platform/core/Component", "platform/core/Engine", "platform/core/GameObject", "platform/core/Scene",
         "platform/core/TypeRegistry"},
        // The event system hands presses to the canvas's elements, which register with it.
        {"platform/ui/Button", "platform/ui/Canvas", "platform/ui/EventSystem", "platform/ui/ScrollContent",
         "platform/ui/UIRect"},
        // The physics world steps the colliders and bodies that enter it.
        {"platform/physics/Collider", "platform/physics/Physics", "platform/physics/PhysicsWorld",
         "platform/physics/Rigidbody"},
        // A mesh keeps its agents; an agent walks its mesh.
        {"platform/nav/NavMesh", "platform/nav/NavMeshAgent"},
        // The desktop shell runs the browser build's page calls, which drive the shell.
        {"platform/sdl/DesktopApp", "platform/sdl/WebShell"},
    };
    return groups;
}

std::string FolderOf(const std::string& unit) {
    const size_t slash = unit.rfind('/');
    return slash == std::string::npos ? std::string() : unit.substr(0, slash);
}

std::string UnitOf(const fs::path& relative) {
    return (relative.parent_path() / relative.stem()).generic_string();
}

// The include graph of the tree at `root`, within folders. A quoted include names a file from
// the root of the tree (as src/ and server/ write them) or, failing that, beside the includer.
Graph IncludesWithinFolders(const fs::path& root) {
    Graph graph;
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const fs::path relative = fs::relative(entry.path(), root);
        const std::string unit = UnitOf(relative);
        graph[unit];
        std::ifstream in(entry.path());
        std::string text;
        while (std::getline(in, text)) {
            std::smatch m;
            if (!std::regex_search(text, m, include)) continue;
            fs::path target = fs::path(m[1].str());
            if (!fs::exists(root / target)) target = relative.parent_path() / target;
            if (!fs::exists(root / target)) continue;  // outside the tree (a system or sibling header)
            const std::string to = UnitOf(target.lexically_normal());
            if (to != unit && FolderOf(to) == FolderOf(unit)) graph[unit].insert(to);
        }
    }
    return graph;
}

// The circles of `graph`: its strongly connected parts of more than one unit, each sorted.
std::vector<std::vector<std::string>> Circles(const Graph& graph) {
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> out;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = graph.find(v); it != graph.end())
            for (const std::string& w : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] != index[v]) return;
        std::vector<std::string> part;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            part.push_back(w);
        } while (w != v);
        if (part.size() > 1) {
            std::sort(part.begin(), part.end());
            out.push_back(part);
        }
    };
    for (const auto& [v, edges] : graph)
        if (!index.count(v)) visit(v);
    return out;
}

bool AllowedCircle(const std::vector<std::string>& circle) {
    for (const auto& group : OnePieceByDesign())
        if (std::all_of(circle.begin(), circle.end(),
                        [&](const std::string& u) { return group.count(u) > 0; }))
            return true;
    return false;
}

std::string Describe(const std::vector<std::string>& circle, const Graph& graph) {
    std::string out;
    for (const std::string& u : circle) {
        out += "\n  " + u + " includes";
        for (const std::string& to : graph.at(u))
            if (std::find(circle.begin(), circle.end(), to) != circle.end()) out += " " + to;
    }
    return out;
}

TEST(FileCircles, TheSearchFindsCirclesWithinAFolderOnly) {
    struct Case {
        const char* what;
        Graph graph;
        std::vector<std::vector<std::string>> circles;
    } cases[] = {
        {"two classes that include each other",
         {{"city/A", {"city/B"}}, {"city/B", {"city/A"}}},
         {{"city/A", "city/B"}}},
        {"a circle of three",
         {{"attack/A", {"attack/B"}}, {"attack/B", {"attack/C"}}, {"attack/C", {"attack/A"}}},
         {{"attack/A", "attack/B", "attack/C"}}},
        {"a chain is no circle", {{"city/A", {"city/B"}}, {"city/B", {"city/C"}}, {"city/C", {}}}, {}},
        {"an interface both sides include",
         {{"city/A", {"city/Face"}}, {"city/B", {"city/A", "city/Face"}}, {"city/Face", {}}},
         {}},
        {"two circles apart",
         {{"city/A", {"city/B"}}, {"city/B", {"city/A"}}, {"city/C", {"city/D"}}, {"city/D", {"city/C"}}},
         {{"city/A", "city/B"}, {"city/C", "city/D"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto found = Circles(c.graph);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.circles);
    }
}

TEST(FileCircles, TheGraphPairsAHeaderWithItsSourceAndStaysInItsFolder) {
    const fs::path root = fs::temp_directory_path() / "sangar_file_circles";
    fs::remove_all(root);
    const auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("city/A.h", "#pragma once\n");
    write("city/A.cpp", "#include \"city/A.h\"\n#include \"city/B.h\"\n");
    write("city/B.h", "#pragma once\n#include \"city/A.h\"\n");
    write("city/B.cpp", "#include \"city/B.h\"\n#include \"attack/C.h\"\n#include <vector>\n");
    write("attack/C.h", "#pragma once\n#include \"city/B.h\"\n");
    write("apps/Runner.cpp", "#include \"Runner.h\"\n");
    write("apps/Runner.h", "#pragma once\n#include \"Script.h\"\n");
    write("apps/Script.h", "#pragma once\n#include \"Runner.h\"\n");
    const Graph g = IncludesWithinFolders(root);
    EXPECT_EQ(g.at("city/A"), (std::set<std::string>{"city/B"}));  // the source's include counts
    EXPECT_EQ(g.at("city/B"), (std::set<std::string>{"city/A"}));  // another folder's does not
    EXPECT_TRUE(g.at("attack/C").empty());
    EXPECT_EQ(g.at("apps/Runner"), (std::set<std::string>{"apps/Script"}));  // an include beside it
    auto found = Circles(g);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found,
              (std::vector<std::vector<std::string>>{{"apps/Runner", "apps/Script"}, {"city/A", "city/B"}}));
    fs::remove_all(root);
}

TEST(FileCircles, NoFolderOfTheSourceTreeHasACircle) {
    int units = 0;
    for (const char* tree : {"src", "server", "apps", "bench", "fuzz", "tools"}) {
        const fs::path root = fs::path(SANGAR_SOURCE_DIR) / tree;
        if (!fs::is_directory(root)) continue;
        SCOPED_TRACE(tree);
        const Graph graph = IncludesWithinFolders(root);
        units += static_cast<int>(graph.size());
        for (const auto& circle : Circles(graph))
            EXPECT_TRUE(AllowedCircle(circle)) << "a circle in " << tree << "/" << FolderOf(circle.front())
                                               << ":" << Describe(circle, graph);
    }
    EXPECT_GT(units, 300);  // the walk found the trees
}

TEST(FileCircles, TheEnginesOnePieceUnitsStillExist) {
    // A group named above that no longer exists would allow a circle nobody meant to allow.
    const fs::path src = fs::path(SANGAR_SOURCE_DIR) / "src";
    for (const auto& group : OnePieceByDesign())
        for (const std::string& unit : group) EXPECT_TRUE(fs::exists(src / (unit + ".h"))) << unit;
}

}  // namespace
