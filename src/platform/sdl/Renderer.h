#pragma once
#include <memory>

#include "platform/sdl/GlProgram.h"

namespace sg {
class Scene;
}

namespace sg::desktop {

class SpriteAtlas;
class TextCache;
class TextRaster;
class UiDrawer;
class WorldDrawer;

// Draws a frame of a scene into the current OpenGL context: the world through the main camera (or
// black where there is none), then the UI over it. Needs a GL 3.3 core context made current
// before it is built, and lives no longer than that context.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False, with log lines, when a shader did not build; Draw then only clears.
    bool Ok() const;
    // Draws into a screen of the engine's Screen size.
    void Draw(Scene& scene);

    TextCache& Texts() { return *texts_; }
    TextRaster& Raster() { return *raster_; }
    int LastDrawCalls() const { return drawCalls_; }

  private:
    std::unique_ptr<SpriteAtlas> atlas_;
    GLuint atlasTexture_ = 0;
    std::unique_ptr<TextRaster> raster_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<WorldDrawer> world_;
    std::unique_ptr<UiDrawer> ui_;
    int drawCalls_ = 0;
};

}  // namespace sg::desktop
