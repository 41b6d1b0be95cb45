// The layer rule, upheld from the build's own CMake files: every include runs from a target to
// what it links, no two libraries or folders build on each other, the engine layer knows nothing
// of the game, game code sees no backend, and the wire format shared with the server takes no
// code of anyone's. First the check itself on small trees that show each fault, then the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "layers/LayerCheck.h"

namespace {

namespace fs = std::filesystem;

// A small tree in the shape of ours: an engine of three layers and a backend, two subsystems,
// a wire format and a program, with sangar_layer as the top CMakeLists.txt defines it.
const std::map<std::string, std::string>& SmallTree() {
    // Keys are paths below the tree's root, values the whole text of each file. The numbers in the
    // tests hang on this table: it defines ten targets (eight libraries, two programs) and twenty
    // quoted includes, and the fault cases quote pieces of its top CMakeLists.txt word for word.
    // Changing a line here means checking those counts, those pieces and the line numbers in the
    // expected problems.
    static const std::map<std::string, std::string> files = {
        {"CMakeLists.txt", R"(cmake_minimum_required(VERSION 3.25)
project(small CXX)
function(sangar_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
  set(globs "")
  foreach(dir ${L_DIRS})
    list(APPEND globs ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep ${L_DEPS})
    target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()
endfunction()
# The text reader: one header, no code.
add_library(small_text INTERFACE)
target_sources(small_text INTERFACE ${PROJECT_SOURCE_DIR}/src/platform/base/Text.h)
sangar_layer(small_base     DIRS platform/base DEPS small_text)
sangar_layer(small_core     DIRS platform/core DEPS small_base)
sangar_layer(small_headless DIRS platform/headless DEPS small_core)
sangar_layer(small_city     DIRS city DEPS small_core)
sangar_layer(small_word     DIRS wordgame DEPS small_city)
sangar_layer(small_wire     DIRS online/protocol DEPS small_text)
sangar_layer(small_online   DIRS online DEPS small_word small_wire)
add_subdirectory(apps/game)
)"},
        {"src/platform/base/Log.h", "#pragma once\n"},
        {"src/platform/base/Log.cpp", "#include \"platform/base/Log.h\"\n"},
        {"src/platform/base/Text.h", "#pragma once\n#include <string_view>\n"},
        {"src/platform/core/Engine.h", "#pragma once\n#include \"platform/base/Log.h\"\n"},
        {"src/platform/core/Engine.cpp", "#include \"platform/core/Engine.h\"\n"},
        {"src/platform/headless/Backend.h", "#pragma once\n"},
        {"src/platform/headless/Backend.cpp",
         "#include \"platform/headless/Backend.h\"\n#include \"platform/core/Engine.h\"\n"},
        {"src/city/City.h", "#pragma once\n#include \"platform/core/Engine.h\"\n"},
        {"src/city/City.cpp", "#include \"city/City.h\"\n#include \"platform/base/Text.h\"\n"},
        {"src/wordgame/Word.h", "#pragma once\n"},
        {"src/wordgame/Word.cpp", "#include \"wordgame/Word.h\"\n#include \"city/City.h\"\n"},
        {"src/online/Hub.h", "#pragma once\n#include \"online/protocol/Wire.h\"\n"},
        {"src/online/Hub.cpp", "#include \"online/Hub.h\"\n#include \"wordgame/Word.h\"\n"},
        {"src/online/protocol/Wire.h", "#pragma once\n"},
        {"src/online/protocol/Wire.cpp",
         "#include \"online/protocol/Wire.h\"\n#include \"platform/base/Text.h\"\n"},
        {"apps/game/CMakeLists.txt", R"(# The game and a tool beside it.
add_executable(game main.cpp)
target_link_libraries(game PRIVATE small_online small_headless)
add_executable(tool tool.cpp)
target_link_libraries(tool PRIVATE small_core)
)"},
        {"apps/game/Helper.h", "#pragma once\n#include \"city/City.h\"\n"},
        {"apps/game/main.cpp",
         "#include \"Helper.h\"\n#include \"online/Hub.h\"\n#include \"platform/headless/Backend.h\"\n"},
        {"apps/game/tool.cpp", "#include \"platform/core/Engine.h\"\n"},
    };
    return files;
}

// Gives each test its own copy of the small tree on disk, since CheckLayers reads real files below
// a root. The helpers take paths relative to that root and change the copy only, so the shared
// table stays as it is from one test to the next.
class LayerCheckTest : public ::testing::Test {
  protected:
    // Runs before each test and again for each case of the fault table, so it must build a whole
    // tree each time and not rely on an earlier one.
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart, and the counter
        // keeps the trees of one process apart: the first ends in -1, the next in -2.
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("sangar-layers-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        for (const auto& [path, text] : SmallTree()) Write(path, text);
    }
    void TearDown() override {
        // With an error code the removal doesn't throw, so a folder that can't be deleted doesn't
        // fail a test whose checks are already done.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Replaces the file if it is there and makes missing folders first, so a case can add a file
    // in a new folder such as src/extra. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before CheckLayers reads it.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    // Makes no folders, so the file's folder must already be there. The small tree's files end in
    // a newline, so the added text starts on a line of its own.
    void Append(const std::string& path, const std::string& text) {
        std::ofstream(root_ / path, std::ios::app) << text;
    }
    // Changes the first place where `from` stands and no later one, so `from` must be long enough
    // to hit the right line. If it is not found, the ASSERT fails the test but leaves only this
    // helper: the caller goes on with the file unchanged.
    void Replace(const std::string& path, const std::string& from, const std::string& to) {
        std::ifstream in(root_ / path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        Write(path, text.replace(at, from.size(), to));
    }

    // Set by SetUp; the helpers and TearDown work below whatever tree it names at that moment.
    fs::path root_;
};

// One way to break the small tree. The edits are applied to a fresh copy in the order of the
// fields: writes, then appends, then cmake.
struct Fault {
    const char* what;
    std::vector<std::pair<std::string, std::string>> writes;   // files written over the small tree
    std::vector<std::pair<std::string, std::string>> appends;  // lines added to its files
    // Applied in the order listed, each to the text the one before it left.
    std::vector<std::pair<std::string, std::string>> cmake;    // the top CMakeLists.txt: a line, its new text
    // Pieces of the messages are enough, so a case may leave off the tail, such as the list of
    // what a target links.
    std::vector<std::string> expected;                         // one problem holding each, and no more
};

TEST_F(LayerCheckTest, TheSmallTreeAsItIsHasNoProblem) {
    const layers::LayerReport report = layers::CheckLayers(root_);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    // small_text, the seven sangar_layer libraries, and the programs game and tool.
    EXPECT_EQ(report.targets, 10u);
    // Only the quoted includes add up to 20; the <string_view> in Text.h is not among them.
    EXPECT_EQ(report.includes, 20u);
}

TEST_F(LayerCheckTest, EachFaultIsFoundAndSaysWhere) {
    const Fault faults[] = {
        {"an include of a library that is not linked",
         {{"src/city/City.cpp", "#include \"city/City.h\"\n#include \"platform/headless/Backend.h\"\n"}},
         {},
         {},
         {"src/city/City.cpp:2 includes \"platform/headless/Backend.h\" of small_headless, which small_city "
          "does not build on (small_city links small_core)"}},
        {"what a library links PRIVATE stays its own",
         {{"src/extra/Extra.h", "#pragma once\n"},
          {"src/extra/Extra.cpp", "#include \"extra/Extra.h\"\n"},
          {"src/wordgame/Word.cpp", "#include \"city/City.h\"\n#include \"extra/Extra.h\"\n"},
          {"src/city/City.cpp", "#include \"city/City.h\"\n#include \"extra/Extra.h\"\n"}},
         {},
         {{"DIRS city DEPS small_core)\n",
           "DIRS city DEPS small_core)\n"
           "target_link_libraries(small_city PRIVATE small_extra)\n"},
          {"sangar_layer(small_city",
           "add_library(small_extra STATIC src/extra/Extra.cpp)\n"
           "target_include_directories(small_extra PUBLIC src)\n"
           "sangar_layer(small_city"}},
         {"src/wordgame/Word.cpp:2 includes \"extra/Extra.h\" of small_extra, which small_word does not "
          "build "
          "on (small_word links small_city)"}},
        {"a header-only piece is its library's, not its folder's",
         {{"src/platform/core/Engine.cpp",
           "#include \"platform/core/Engine.h\"\n#include \"platform/base/Text.h\"\n"}},
         {},
         {{"DIRS platform/base DEPS small_text", "DIRS platform/base"}},
         {"src/platform/core/Engine.cpp:2 includes \"platform/base/Text.h\" of small_text, which small_core "
          "does not build on",
          "src/city/City.cpp:2 includes \"platform/base/Text.h\" of small_text, which small_city does not "
          "build on"}},
        {"a library that builds on one defined after it, against the order",
         {},
         {},
         {{"DIRS city DEPS small_core", "DIRS city DEPS small_core small_wire"}},
         {"small_city builds on small_wire, which the CMake files define after it"}},
        {"a circle between libraries",
         {},
         {{"CMakeLists.txt", "target_link_libraries(small_base PUBLIC small_core)\n"}},
         {},
         {"a circle between libraries: small_base -> small_core -> small_base",
          "small_base builds on small_core, which the CMake files define after it"}},
        {"a circle between folders of one library",
         {{"src/city/parts/Part.h", "#pragma once\n"},
          {"src/city/parts/Part.cpp", "#include \"city/parts/Part.h\"\n#include \"city/City.h\"\n"},
          {"src/city/City.cpp", "#include \"city/City.h\"\n#include \"city/parts/Part.h\"\n"}},
         {},
         {{"DIRS city DEPS", "DIRS city city/parts DEPS"}},
         {"a circle between folders: src/city -> src/city/parts -> src/city"}},
        {"the engine builds on game code",
         {{"src/platform/late/Late.cpp", "#include \"city/City.h\"\n"}},
         {{"CMakeLists.txt", "sangar_layer(small_late DIRS platform/late DEPS small_city)\n"}},
         {},
         {"the engine layer knows nothing of the game, but small_late builds on small_city"}},
        {"game code builds on a backend",
         {},
         {},
         {{"DIRS wordgame DEPS small_city", "DIRS wordgame DEPS small_city small_headless"}},
         {"game code sees no backend, but small_word builds on small_headless",
          "game code sees no backend, but small_online builds on small_headless"}},
        {"the wire format takes code",
         {},
         {},
         {{"DIRS online/protocol DEPS small_text", "DIRS online/protocol DEPS small_base"}},
         {"the wire format that the server shares builds on nothing with code of its own, but small_wire "
          "builds on small_base"}},
        {"the wire format includes hub code",
         {{"src/online/protocol/Wire.cpp",
           "#include \"online/protocol/Wire.h\"\n#include \"online/Hub.h\"\n"}},
         {},
         {},
         {"src/online/protocol/Wire.cpp:2 includes \"online/Hub.h\" of small_online, which small_wire does "
          "not "
          "build on",
          "a circle between folders: src/online -> src/online/protocol -> src/online"}},
        {"a program's own header answers to that program",
         {{"apps/game/tool.cpp", "#include \"Helper.h\"\n"}},
         {},
         {},
         {"apps/game/Helper.h:2 includes \"city/City.h\" of small_city, which tool does not build on (tool "
          "links small_core)"}},
        {"a source that no target compiles",
         {{"apps/game/stray/Old.cpp", "#include \"platform/core/Engine.h\"\n"}},
         {},
         {},
         {"apps/game/stray/Old.cpp is compiled by no target of the CMake files"}},
        {"an include of no file",
         {{"src/wordgame/Word.cpp", "#include \"wordgame/Word.h\"\n#include \"wordgame/Gone.h\"\n"}},
         {},
         {},
         {"src/wordgame/Word.cpp:2 includes \"wordgame/Gone.h\", which is no file of the tree"}},
        {"a construct the reader cannot follow",
         {},
         {{"apps/game/CMakeLists.txt", "foreach(x a b)\n  if(x)\n    continue()\n  endif()\nendforeach()\n"}},
         {},
         {"apps/game/CMakeLists.txt:8: the reader takes every branch and cannot follow continue()"}},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // The fixture has already built a tree, and SetUp overwrites root_, so the old tree must
        // go first or its folder would stay behind. A new tree for each case keeps one case's
        // extra files, such as a stray source, from showing up as problems in the next.
        TearDown();
        SetUp();
        for (const auto& [path, text] : fault.writes) Write(path, text);
        for (const auto& [path, text] : fault.appends) Append(path, text);
        for (const auto& [from, to] : fault.cmake) Replace("CMakeLists.txt", from, to);
        const layers::LayerReport report = layers::CheckLayers(root_);
        std::string all;
        for (const std::string& p : report.problems) all += "\n  " + p;
        for (const std::string& expected : fault.expected)
            EXPECT_NE(all.find(expected), std::string::npos) << "missing: " << expected << "\nfound:" << all;
        // The search above proves that each expected problem is there; the equal count proves that
        // nothing else was reported.
        EXPECT_EQ(report.problems.size(), fault.expected.size()) << all;
    }
}

// Every configuration counts: a dependency written for the browser build holds as well.
TEST_F(LayerCheckTest, EveryBranchOfAnIfIsRead) {
    // This include would be a problem of its own if the link inside the if() below were skipped.
    // Just two problems are expected, both about the backend, so the link was read.
    Write("src/wordgame/Word.cpp",
          "#include \"wordgame/Word.h\"\n#include \"platform/headless/Backend.h\"\n");
    Append("CMakeLists.txt",
           "if(SOME_OTHER_BUILD)\n  target_link_libraries(small_word PUBLIC small_headless)\n  "
           "return()\nendif()\n");
    const layers::LayerReport report = layers::CheckLayers(root_);
    // An ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(report.problems.size(), 2u);
    // small_online comes first here although the CMake file defines small_word before it, so the
    // test also holds the order of the report.
    EXPECT_EQ(report.problems[0], "game code sees no backend, but small_online builds on small_headless");
    EXPECT_EQ(report.problems[1], "game code sees no backend, but small_word builds on small_headless");
}

// A problem without its line numbers, so that an entry below outlives edits around it.
std::string WithoutLines(const std::string& problem) {
    // Turns "src/city/City.cpp:2 includes ..." into "src/city/City.cpp includes ...". Problems of
    // another form, such as "CMakeLists.txt:8: the reader ...", keep their number.
    return std::regex_replace(problem, std::regex(":[0-9]+ includes"), " includes");
}

// Problems whose mending belongs to work on that part under way now. Each entry says what is
// wrong; the test fails once the problem is gone, so the entry goes with it.
const std::set<std::string>& BeingMended() {
    // An entry must be the full message as WithoutLines leaves it, or it matches nothing. While
    // the set is empty, every problem found in the game fails the test.
    static const std::set<std::string> known = {};
    return known;
}

TEST(Layers, TheGameFollowsTheRuleItsCMakeFilesLinkBy) {
    // Uses the default folders, so the sources under tests are held to the rule as well.
    const layers::LayerReport report = layers::CheckLayers(SANGAR_SOURCE_DIR);
    // The reader found the whole build: the layers, the server, the programs, benches, fuzzers.
    EXPECT_GT(report.targets, 60u);
    // Lower bounds let the tree grow, yet a reader that found next to nothing, and so had no
    // problem to report, still fails.
    EXPECT_GT(report.includes, 3000u);
    // A copy, because each problem that matches an entry takes it out. An entry therefore excuses
    // one problem: a second with the same text once its line number is gone still fails.
    std::set<std::string> mended = BeingMended();
    for (const std::string& problem : report.problems)
        if (!mended.erase(WithoutLines(problem))) ADD_FAILURE() << problem;
    // What is left matched no problem in this run.
    for (const std::string& gone : mended) ADD_FAILURE() << "mended, so its entry goes: " << gone;
}

}  // namespace
