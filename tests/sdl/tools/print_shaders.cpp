// Writes every shader of the renderer in both of its forms, for the shader check:
//   sangar-shaders DIR   ->  DIR/desktop/NAME.vert|frag (GLSL 3.30) and DIR/phone/... (GLSL ES 3.00)
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/sdl/Shaders.h"

// Walks the two targets in turn, and for each one writes the numbered shaders first and then the
// mesh fragment variants into that target's folder. Each path goes to stdout after its text is
// handed to the stream, and the first failure ends the run with 1, leaving earlier files in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sangar-shaders DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    using sg::desktop::ShaderTarget;
    const std::pair<ShaderTarget, const char*> targets[] = {{ShaderTarget::Desktop, "desktop"},
                                                            {ShaderTarget::Phone, "phone"}};
    for (const auto& [target, folder] : targets) {
        const fs::path dir = fs::path(argv[1]) / folder;
        std::error_code ec;
        // With the error_code overload a failure does not throw; a folder that is still missing
        // shows up below as a file that cannot be opened.
        fs::create_directories(dir, ec);
        for (size_t i = 0; i < sg::desktop::kShaderCount; ++i) {
            // The cast relies on ShaderId values running from 0 to kShaderCount - 1 without gaps.
            const auto id = static_cast<sg::desktop::ShaderId>(i);
            const fs::path file = dir / sg::desktop::ShaderFileName(id);
            std::ofstream out(file, std::ios::binary);
            out << sg::desktop::ShaderSource(id, target);
            // Also catches a failed open, since writing to a failed stream leaves it failed.
            if (!out) {
                std::fprintf(stderr, "sangar-shaders: cannot write %s\n", file.c_str());
                return 1;
            }
            std::printf("%s\n", file.c_str());
        }
        // These share the folder with the files above, so a repeated name would overwrite the
        // earlier file.
        for (int v = 0; v < sg::desktop::kMeshVariants; ++v) {
            const fs::path file = dir / sg::desktop::MeshFragmentFileName(v);
            std::ofstream out(file, std::ios::binary);
            out << sg::desktop::MeshFragmentSource(v, target);
            if (!out) {
                std::fprintf(stderr, "sangar-shaders: cannot write %s\n", file.c_str());
                return 1;
            }
            std::printf("%s\n", file.c_str());
        }
    }
    return 0;
}
