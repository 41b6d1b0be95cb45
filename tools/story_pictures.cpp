// Makes the word game's story pictures from the game's own city: it opens the city rebuilt (every
// building at level 1, the city at peace) in the desktop window, puts the camera over each place
// the stories happen in (StoryPictures.cpp names the places and their views), hides the interface,
// and writes the middle of each frame as a small JPEG into the folder given:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/tools/story_pictures src/wordgame/pictures
//
// The pictures are committed; the build embeds them (cmake/EmbedPictures.cmake) and the story panel shows
// them. Run it again after the city's look changes.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/SceneTable.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/device/SaveFolder.h"
#include "platform/media/Picture.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/ui/Canvas.h"
#include "state/SaveAndLoad.h"
#include "wordgame/StoryPictures.h"

namespace {

using namespace sg;

constexpr int kSide = StoryPictures::kSide;  // pixels a side of a picture
constexpr int kCrop = 540;                   // pixels a side of the frame's middle that it shows

void SetSaved(const char* name, const std::string& value) {
    if (auto* v = SaveAndLoad::Find(name)) {
        *v = value;
        SaveAndLoad::SaveByName(name);
    }
}

// The middle kCrop x kCrop of the frame, shrunk to kSide x kSide by averaging.
std::vector<unsigned char> Middle(const Picture& frame) {
    std::vector<unsigned char> out(static_cast<size_t>(kSide) * kSide * 3);
    const int x0 = (frame.width - kCrop) / 2, y0 = (frame.height - kCrop) / 2;
    const int step = kCrop / kSide;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < step; ++dy)
                    for (int dx = 0; dx < step; ++dx) {
                        const int px = x0 + x * step + dx, py = y0 + y * step + dy;
                        sum += frame.rgba[(static_cast<size_t>(py) * frame.width + px) * 4 + c];
                    }
                out[(static_cast<size_t>(y) * kSide + x) * 3 + c] =
                    static_cast<unsigned char>(sum / (step * step));
            }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: story_pictures OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::filesystem::path saves = std::filesystem::temp_directory_path() / "sangar-story-pictures";
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);

    ResetProcessState();
    SaveFolder::SetPath(saves.string());
    std::string levels;
    for (int i = 0; i < 62; ++i) levels += i ? ",1" : "1";
    SetSaved("buildings_levels", levels);
    SetSaved("level", "12");
    SetSaved("HelperState", "1");
    SetSaved("money", "1000");
    RegisterSceneTable();

    desktop::DesktopApp app;
    desktop::WindowOptions window;
    window.vsync = false;
    if (!app.Start(window)) {
        std::fprintf(stderr, "story_pictures: no display (run it under xvfb-run)\n");
        return 1;
    }
    app.SetFollowPlayer(false);
    Scenes::Load(2);
    for (int i = 0; i < 300; ++i) app.Frame(1.0f / 60.0f);  // past the whole-city view of the opening

    Scene& scene = *Engine::CurrentScene();
    for (Canvas* c : scene.FindComponents<Canvas>()) c->gameObject().SetActive(false);
    GameObject* rig = scene.Find("CameraRig");
    if (!rig) {
        std::fprintf(stderr, "story_pictures: the city has no camera rig\n");
        return 1;
    }
    for (const auto& c : rig->Components()) c->SetEnabled(false);  // no drags, no camera moves

    const std::string frameFile = (saves / "frame.png").string();
    int written = 0;
    for (const StoryPictures::Place& place : StoryPictures::Places()) {
        rig->localPosition = place.camera;
        rig->localRotation = Quat::Euler(place.pitch, place.yaw, 0);
        for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60.0f);
        if (!app.Screenshot(frameFile)) return 1;
        std::string bytes;
        {
            std::FILE* f = std::fopen(frameFile.c_str(), "rb");
            if (!f) return 1;
            char buf[65536];
            size_t n = 0;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
            std::fclose(f);
        }
        auto frame = DecodeImage(bytes, "frame", bytes.size() + 1);
        if (!frame || frame->width < kCrop || frame->height < kCrop) return 1;
        const std::vector<unsigned char> pixels = Middle(*frame);
        const std::string path = (out / (std::string(place.name) + ".jpg")).string();
        if (!stbi_write_jpg(path.c_str(), kSide, kSide, 3, pixels.data(), StoryPictures::kQuality)) {
            std::fprintf(stderr, "story_pictures: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
        ++written;
    }
    Engine::Shutdown();
    std::filesystem::remove_all(saves);
    return written > 0 ? 0 : 1;
}
