#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/sdl/GlProgram.h"
#include "platform/ui/Rect.h"

namespace sg {
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
}  // namespace sg

namespace sg::desktop {

class SpriteAtlas;
class TextCache;

// Draws the UI over the world: every enabled Canvas on an active object, lower sortingOrder first
// (equal ones in scene order), and under each canvas its elements in hierarchy order, so children
// cover their parents and later siblings cover earlier ones. Each element sits in its UIRect's
// ScreenRect:
// - Image: its sprite (a picture registered in Pictures under that name, else the SpriteAtlas's) or
//   a plain rectangle, tinted by its colour, cut by fillAmount
//   (Horizontal from its start: the left, or the right where FillsFromRight; Vertical from the bottom,
//   Radial90 about the bottom-left corner, Radial180 about the bottom middle, Radial360 about the centre
//   clockwise from the top), fitted to the sprite's shape with preserveAspect.
// - Button: draws through its Image; a button that is not interactable is dimmed with everything
//   under it, and one being pressed (Button::IsPressed) is darker and smaller with everything on it.
// - Slider: a track (unless the slider has an Image of its own, which is then the track), the
//   filled part up to its value and a round handle, in the slider's shown direction.
// - Text: see TextCache (its passing text while it has one); wraps to the rectangle's width. Right-to-left
// fields read their *Left
//   alignments as the starting edge, so they align right.
// A ScrollContent's viewport clips what is under it.
//
// Quads go into one vertex list and draw in as few calls as the textures allow: every image shares
// the sprite atlas, and each text is one texture of its own.
class UiDrawer {
  public:
    UiDrawer(const SpriteAtlas& atlas, GLuint atlasTexture, TextCache& texts);
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    bool Ok() const { return program_.Ok(); }
    void Draw(Scene& scene, int screenW, int screenH);
    int LastDrawCalls() const { return drawCalls_; }

    // What a button that is not interactable multiplies its colours by, and a pressed one.
    static constexpr Color kDisabledTint{0.75f, 0.75f, 0.75f, 0.7f};
    static constexpr Color kPressedTint{0.8f, 0.8f, 0.8f, 1.0f};

  private:
    // A shrink about a point, for a pressed button and what is on it: p -> c + p * k (the
    // identity by default); nested ones compose.
    struct Squeeze {
        float k = 1;
        Vec2 c{};
        Vec2 Apply(Vec2 p) const { return c + p * k; }
    };
    // The fill code of a horizontal fill from the right (the shader knows it as a mirrored
    // horizontal fill).
    static constexpr int kFillFromRight = -1;
    struct Vertex {
        float x, y, u, v, lx, ly, r, g, b, a, fillMethod, fillAmount;
    };
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Clip&) const = default;
    };
    // Texture coordinates and the element-local (0..1) coordinates of one quad's corners.
    struct Piece {
        Rect px;
        float u0, v0, u1, v1;
        float lx0, ly0, lx1, ly1;
    };

    void Walk(const GameObject& o, Color tint, Clip clip, Squeeze squeeze, bool canvasRoot);
    void DrawImage(const Image& img, const Rect& r, Color tint);
    void DrawSlider(const Slider& s, const Rect& r, Color tint, bool hasImage);
    void DrawText(const Text& t, const Rect& r, Color tint);
    // A sprite (null: plain) stretched over r, in nine pieces when it has a border.
    void DrawSprite(const std::string& sprite, const Rect& r, Color c, int fillMethod, float fillAmount);
    void Add(GLuint texture, const Piece& p, Color c, int fillMethod, float fillAmount);
    void Flush();
    // The texture of a registered picture, uploaded on first use and again when it is replaced;
    // 0 when no picture has that name.
    GLuint PictureTexture(const std::string& name);
    // Frees the textures of pictures no longer registered.
    void CollectPictures();
    void ReportOnce(const GameObject& o, const std::string& what);

    const SpriteAtlas& atlas_;
    GLuint atlasTexture_;
    TextCache& texts_;
    GlProgram program_;
    GLint uProj_ = -1, uTex_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    GLuint batchTexture_ = 0;
    Clip batchClip_;
    Clip clip_;  // of the element being drawn
    Squeeze squeeze_;
    int screenH_ = 0;
    int drawCalls_ = 0;
    std::set<std::string> reported_;
    struct Uploaded {
        GLuint texture = 0;
        std::uint64_t serial = 0;
    };
    std::map<std::string, Uploaded, std::less<>> pictures_;
};

}  // namespace sg::desktop
