#pragma once
// The layer rule, upheld from the build's own table (layers/CMakeTable.h). A file may include
// what its target compiles itself and what the libraries it builds on offer: their folders and
// the headers they list. Linking passes on what a library links PUBLIC (as sangar_layer's DEPS
// do), not what it links PRIVATE. On top of that the table itself must hold the house's shape: a
// library builds only on libraries defined above it (the CMake files list the layers lowest first
// and the subsystems in the game's order), no circle between libraries or between folders, the
// engine layer (src/platform) builds on no game code, game code builds on neither backend, and the
// wire format that the server shares (src/online/protocol) builds on nothing with code of its own:
// header-only pieces at most.
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct LayerReport {
    std::vector<std::string> problems;  // one line each, paths relative to the root
    size_t targets = 0;                 // targets read from the CMake files
    size_t includes = 0;                // includes looked at
};

// Checks the tree at `root`: its CMake files and the sources under the folders of `covered`
// (each source there must be compiled by some target, so nothing escapes the check).
LayerReport CheckLayers(const std::filesystem::path& root,
                        const std::vector<std::string>& covered = {"src", "server", "apps", "bench", "fuzz",
                                                                   "tools", "tests"});

}  // namespace layers
