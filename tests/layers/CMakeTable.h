#pragma once
// The build's own table of what builds on what, read from its CMake files: every target they
// define, the sources it compiles, the targets it links and the folders it adds for includes.
// The layer check takes its rule from here, so the rule is the one the build links by.
//
// The reader knows enough of the CMake language for our files: commands and their arguments,
// variables, functions and macros, foreach, file(GLOB), list, cmake_parse_arguments,
// add_subdirectory and include. It takes every branch of every if(): a dependency written for one
// configuration (the browser build, the fuzzers) must hold as well. What it cannot follow it
// reports, rather than reading a smaller table than the build has.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layers {

namespace fs = std::filesystem;

enum class Scope { Private, Public, Interface };

enum class TargetKind {
    Library,     // compiles sources of its own (a static library)
    HeaderOnly,  // an INTERFACE library: headers, links and include folders, no code
    Imported,    // made elsewhere (a library of the system)
    Program,     // an executable
};

struct Link {
    std::string target;
    Scope scope;
};

struct IncludeFolder {
    fs::path folder;
    Scope scope;
};

struct Target {
    std::string name;
    TargetKind kind = TargetKind::Library;
    bool defined = false;           // false: only named by target_* commands
    std::vector<fs::path> sources;  // absolute; generated files of the build folder left out
    std::vector<Link> links;        // as written: other targets of the table and outside libraries
    std::vector<IncludeFolder> includeFolders;
    std::string where;  // "CMakeLists.txt:12", relative to the source root
    int order = -1;     // its place among the definitions, in the order the files are read
};

struct CMakeTable {
    std::map<std::string, Target> targets;
    std::map<std::string, std::string> aliases;  // ALIAS name -> target
    std::vector<fs::path> filesRead;
    std::vector<std::string> problems;  // "file:line: what the reader could not follow"
};

// Reads `root`/CMakeLists.txt and every file it adds or includes.
CMakeTable ReadCMakeTree(const fs::path& root);

}  // namespace layers
