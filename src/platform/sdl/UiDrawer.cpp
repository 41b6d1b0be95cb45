/*
 * Draws the UI of a scene by walking each enabled canvas depth first and turning images, sliders
 * and texts into textured quads. The quads collect in one vertex list, and a change of texture or
 * clip rectangle sends the list to GL, so the paint order is kept while neighbours with the same
 * state share a draw call. Walk sets the current clip before an object draws, and Add compares it
 * with the clip of the waiting batch. Draw sets the GL state that Flush relies on, and has to
 * flush once more at the end for the last batch.
 */
#include "platform/sdl/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/media/Picture.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Mat4.h"
#include "platform/sdl/Shaders.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace sg::desktop {
namespace {

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Guards the casts to int in Walk, which have no defined result for NaN or infinity.
bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Whether the press in progress went to this button and the pointer is still on it.
bool IsPressed(Scene& scene, const GameObject& o, const Rect& r) {
    const EventSystem& es = scene.System<EventSystem>();
    if (!es.pressOnUI() || es.dragging()) return false;
    // Only the nearest Button at or above the pressed object counts, so pressing a label inside a
    // button tints the button, while a button nested in another one does not tint the outer one.
    for (const GameObject* g = es.pressedObject(); g; g = g->Parent())
        if (g->GetComponent<Button>()) return g == &o && r.Contains(Input::mousePosition());
    return false;
}

}  // namespace

UiDrawer::UiDrawer(const SpriteAtlas& atlas, GLuint atlasTexture, TextCache& texts)
    : atlas_(atlas),
      atlasTexture_(atlasTexture),
      texts_(texts),
      program_("ui", ShaderText(ShaderId::UiVertex), ShaderText(ShaderId::UiFragment)) {
    uProj_ = program_.Uniform("uProj");
    uTex_ = program_.Uniform("uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array remembers these pointers together with the buffer bound now, so Draw need
    // not set them again. The GL_ARRAY_BUFFER binding itself is not remembered, which is why Draw
    // binds the buffer too before Flush uploads to it.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attrib = [&](GLuint i, GLint n, size_t offset) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, offsetof(Vertex, x));
    attrib(1, 2, offsetof(Vertex, u));
    attrib(2, 2, offsetof(Vertex, lx));
    // One attribute reads four floats from r onwards, so the colour fields of Vertex must stay
    // next to each other; the same goes for the pairs.
    attrib(3, 4, offsetof(Vertex, r));
    attrib(4, 2, offsetof(Vertex, fillMethod));
    glBindVertexArray(0);
}

// Needs the GL context still current. The atlas texture was handed in by the caller and is not
// deleted here.
UiDrawer::~UiDrawer() {
    for (auto& [name, up] : pictures_) glDeleteTextures(1, &up.texture);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Walk meets the same broken object again each frame, so the whole line serves as the key and is
// logged once. Past 512 stored lines nothing more is logged, which bounds the memory even if the
// text keeps changing.
void UiDrawer::ReportOnce(const GameObject& o, const std::string& what) {
    if (reported_.size() > 512) return;  // enough said
    const std::string line = "ui: " + o.Path() + " " + what;
    if (reported_.insert(line).second) Log::Write(line);
}

// Returns 0 when no picture has this name, which sends DrawSprite on to the atlas. The stored
// serial tells whether the pixels changed since the upload; if they did, the new ones go into the
// same texture name. The binding made here does not disturb a waiting batch, since Flush binds its
// own texture.
GLuint UiDrawer::PictureTexture(const std::string& name) {
    const Picture* picture = Pictures::Find(name);
    if (!picture) return 0;
    const std::uint64_t serial = Pictures::Serial(name);
    Uploaded& up = pictures_[name];
    if (up.texture != 0 && up.serial == serial) return up.texture;
    if (up.texture == 0) glGenTextures(1, &up.texture);
    up.serial = serial;
    // Rows go up as decoded (top row first); the quads read them with v = 0 at the top.
    glBindTexture(GL_TEXTURE_2D, up.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return up.texture;
}

// A serial of 0 is taken to mean that the picture is gone. This runs before the walk, while no
// quad of the new frame uses these textures yet.
void UiDrawer::CollectPictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (Pictures::Serial(it->first) != 0) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = pictures_.erase(it);
    }
}

void UiDrawer::Draw(Scene& scene, int screenW, int screenH) {
    drawCalls_ = 0;
    CollectPictures();
    screenH_ = screenH;
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.FindComponents<Canvas>())
        if (c->enabled()) canvases.push_back(c);
    // With nothing to draw, the GL state is left as it was.
    if (canvases.empty()) return;
    // Lower orders are painted first and end up underneath; canvases with equal orders keep the
    // order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    glViewport(GameArea::Box().x, GameArea::Box().y, screenW, screenH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha does not drop under translucent UI.
    // Half-transparent over opaque gives 0.5 + 1 * 0.5 = 1, where the colour factors would give
    // 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.Id());
    const Mat4 proj = Mat4::Pixels(static_cast<float>(screenW), static_cast<float>(screenH));
    glUniformMatrix4fv(uProj_, 1, GL_FALSE, proj.m);
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);

    for (Canvas* c : canvases) Walk(c->gameObject(), Color::White(), Clip{}, true);
    Flush();
    // A clipped last batch leaves the scissor on, and it would also cut whatever is drawn or
    // cleared next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Paints the object, then its children over it. Tint and clip are passed by value, so changes made
// here reach the descendants but not the siblings. An inactive object hides its whole subtree,
// while a missing or non-finite rectangle skips only the object itself and its children are still
// visited.
void UiDrawer::Walk(const GameObject& o, Color tint, Clip clip, bool canvasRoot) {
    if (!o.ActiveInHierarchy()) return;
    if (!canvasRoot && o.GetComponent<Canvas>()) return;  // a canvas inside a canvas draws in its own turn
    // Taken before any ScrollContent narrows the clip, so the viewport's own image is cut only by
    // the viewports around it.
    clip_ = clip;
    const auto* img = o.GetComponent<Image>();
    const auto* text = o.GetComponent<Text>();
    const auto* slider = o.GetComponent<Slider>();
    if (const auto* rect = o.GetComponent<UIRect>()) {
        const Rect r = rect->ScreenRect();
        if (!Finite(r)) {
            ReportOnce(o, "has a rectangle that is not a number; it is not drawn");
        } else {
            const auto* button = o.GetComponent<Button>();
            if (button && button->enabled()) {
                // The tint is changed for good here, so a button's label and icons below it dim
                // along with it.
                if (!button->interactable)
                    tint = Mul(tint, kDisabledTint);
                else if (IsPressed(o.GetScene(), o, r))
                    tint = Mul(tint, kPressedTint);
            }
            if (slider && slider->enabled() && !slider->interactable) tint = Mul(tint, kDisabledTint);
            if (img && img->enabled()) DrawImage(*img, r, tint);
            if (slider && slider->enabled()) DrawSlider(*slider, r, tint, img && img->enabled());
            if (text && text->enabled()) DrawText(*text, r, tint);
            if (const auto* scroll = o.GetComponent<ScrollContent>(); scroll && scroll->enabled()) {
                // Children show only inside the viewport (and inside any viewport around it).
                const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
                // Rounding outwards keeps partly covered pixels: x 10.4 with width 99.2 ends at
                // 109.6, so the clip runs from 10 to 110.
                const int x1 = static_cast<int>(std::ceil(r.x + r.width));
                const int y1 = static_cast<int>(std::ceil(r.y + r.height));
                Clip c{true, x0, y0, x1 - x0, y1 - y0};
                // The overlap of both viewports: 0 to 100 outside and 60 to 140 inside leave x 60,
                // width 40. Viewports that do not meet give a size of 0, which hides everything; a
                // negative size would be an error in glScissor.
                if (clip.on) {
                    const int cx1 = std::min(x1, clip.x + clip.w), cy1 = std::min(y1, clip.y + clip.h);
                    c.x = std::max(x0, clip.x);
                    c.y = std::max(y0, clip.y);
                    c.w = std::max(0, cx1 - c.x);
                    c.h = std::max(0, cy1 - c.y);
                }
                clip = c;
            }
        }
    } else if ((img && img->enabled()) || (text && text->enabled()) || (slider && slider->enabled())) {
        ReportOnce(o, "has UI to draw but no UIRect; it is not drawn");
    }
    for (const auto& child : o.Children()) Walk(*child, tint, clip, false);
}

void UiDrawer::DrawImage(const Image& img, const Rect& r, Color tint) {
    const Color c = Mul(img.color, tint);
    const float amount = img.fillAmount();
    // An empty rectangle must stop here, as the aspect test and the nine pieces divide by its
    // size.
    if (c.a <= 0 || amount <= 0 || r.width <= 0 || r.height <= 0) return;
    Rect box = r;
    // Shrinks the box to the picture's shape and centres it. A square sprite in a 200 x 100 box
    // has 2 > 1, so the width becomes 100 and x moves by 50. A name that is found nowhere keeps
    // the full box. Pictures are looked up before the atlas, in the same order as in DrawSprite.
    if (img.preserveAspect && !img.sprite.empty()) {
        const Picture* picture = Pictures::Find(img.sprite);
        const SpriteInfo* s = picture ? nullptr : atlas_.Find(img.sprite);
        if (picture || s) {
            const float aspect = picture ? static_cast<float>(picture->width) / picture->height
                                         : static_cast<float>(s->width) / s->height;
            if (box.width / box.height > aspect) {
                const float w = box.height * aspect;
                box.x += (box.width - w) * 0.5f;
                box.width = w;
            } else {
                const float h = box.width / aspect;
                box.y += (box.height - h) * 0.5f;
                box.height = h;
            }
        }
    }
    // Method 0 stands for a full image, so the enum values are moved up by one to keep a value of
    // 0 apart from it.
    const int method = amount < 1.0f ? static_cast<int>(img.fillMethod) + 1 : 0;
    DrawSprite(img.sprite, box, c, method, amount);
}

// Tries a loaded picture first, then the atlas, and otherwise paints a plain rectangle. The
// rectangle must have a positive size.
void UiDrawer::DrawSprite(const std::string& sprite, const Rect& r, Color c, int fillMethod,
                          float fillAmount) {
    if (const GLuint picture = sprite.empty() ? 0 : PictureTexture(sprite)) {
        // v runs from 1 at the bottom to 0 at the top, because picture rows are uploaded top row
        // first, unlike the atlas.
        Add(picture, {r, 0, 1, 1, 0, 0, 0, 1, 1}, c, fillMethod, fillAmount);
        return;
    }
    const SpriteInfo* s = sprite.empty() ? nullptr : atlas_.Find(sprite);
    if (!s) {
        // All four corners read the same white texel, so only the colour shows. The local
        // coordinates still run from 0 to 1, so a partial fill works here too.
        const float u = atlas_.WhiteU(), v = atlas_.WhiteV();
        Add(atlasTexture_, {r, u, v, u, v, 0, 0, 1, 1}, c, fillMethod, fillAmount);
        return;
    }
    if (!s->HasBorder()) {
        Add(atlasTexture_, {r, s->u0, s->v0, s->u1, s->v1, 0, 0, 1, 1}, c, fillMethod, fillAmount);
        return;
    }
    // Nine pieces. Borders are in the sprite's pixels at the reference size, so they scale with the
    // canvas; on a rectangle too small for them they shrink together (the corners stay round).
    const float sf = Canvas::ScaleFactor();
    float bl = s->borderL * sf, br = s->borderR * sf, bb = s->borderB * sf, bt = s->borderT * sf;
    // One factor serves both axes. Two borders of 20 on a rectangle 30 wide give 30 / 40 = 0.75,
    // so all borders shrink to three quarters and the side ones become 15 each.
    float fit = 1.0f;
    if (bl + br > r.width) fit = std::min(fit, r.width / (bl + br));
    if (bb + bt > r.height) fit = std::min(fit, r.height / (bb + bt));
    bl *= fit, br *= fit, bb *= fit, bt *= fit;
    // Atlas distance per sprite pixel. The texture cuts use the unscaled borders, since scaling
    // changes only the size on screen and not which texels belong to a corner.
    const float du = (s->u1 - s->u0) / s->width, dv = (s->v1 - s->v0) / s->height;
    const float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
    const float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
    const float us[4] = {s->u0, s->u0 + s->borderL * du, s->u1 - s->borderR * du, s->u1};
    const float vs[4] = {s->v0, s->v0 + s->borderB * dv, s->v1 - s->borderT * dv, s->v1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            // When the borders were shrunk to fit, the middle column or row has no size left.
            if (w <= 0 || h <= 0) continue;
            // The last four values place the piece within the whole rectangle, so a partial fill
            // cuts across the sprite as one and does not start again in each piece.
            Add(atlasTexture_,
                {{xs[i], ys[j], w, h},
                 us[i],
                 vs[j],
                 us[i + 1],
                 vs[j + 1],
                 (xs[i] - r.x) / r.width,
                 (ys[j] - r.y) / r.height,
                 (xs[i + 1] - r.x) / r.width,
                 (ys[j + 1] - r.y) / r.height},
                c, fillMethod, fillAmount);
        }
}

// Builds the slider from atlas sprites: a track, the filled part over it and a knob at the end of
// the fill. An Image on the same object takes the place of the track.
void UiDrawer::DrawSlider(const Slider& s, const Rect& r, Color tint, bool hasImage) {
    if (r.width <= 0 || r.height <= 0) return;
    const bool horizontal =
        s.direction == SliderDirection::LeftToRight || s.direction == SliderDirection::RightToLeft;
    const float across = horizontal ? r.height : r.width;
    const float along = horizontal ? r.width : r.height;
    // Two fifths of the slider's thickness, but at least 4 pixels and no more than there is: 20
    // gives 8, 6 gives 4 and 3 gives 3.
    const float thick = std::min(across, std::max(across * 0.4f, 4.0f));
    const Rect track = horizontal ? Rect{r.x, r.y + (r.height - thick) * 0.5f, r.width, thick}
                                  : Rect{r.x + (r.width - thick) * 0.5f, r.y, thick, r.height};
    if (!hasImage) DrawSprite("bar", track, Mul({0.16f, 0.18f, 0.22f, 0.9f}, tint), 0, 1);

    const float t = s.NormalizedValue();
    const float len = t * along;
    Rect fill = track;
    // y grows upwards, so the right-to-left and top-to-bottom fills start at the far end and their
    // origin moves back as they grow. On a track 200 long at a quarter, right to left starts at
    // 150 and is 50 long.
    switch (s.direction) {
        case SliderDirection::LeftToRight:
            fill.width = len;
            break;
        case SliderDirection::RightToLeft:
            fill.x = track.x + track.width - len;
            fill.width = len;
            break;
        case SliderDirection::BottomToTop:
            fill.height = len;
            break;
        case SliderDirection::TopToBottom:
            fill.y = track.y + track.height - len;
            fill.height = len;
            break;
    }
    // At zero the bar is skipped, but its rectangle is still set, and the knob takes its place
    // from it.
    if (len > 0) DrawSprite("bar", fill, Mul({0.3f, 0.66f, 1.0f, 1.0f}, tint), 0, 1);

    // The knob is centred on the moving end of the fill, so at either end of the range half of it
    // reaches past the track.
    const float knob = std::max(across, 8.0f);
    Vec2 centre = horizontal
                      ? Vec2{s.direction == SliderDirection::LeftToRight ? fill.x + fill.width : fill.x,
                             r.y + r.height * 0.5f}
                      : Vec2{r.x + r.width * 0.5f,
                             s.direction == SliderDirection::BottomToTop ? fill.y + fill.height : fill.y};
    DrawSprite("circle", {centre.x - knob * 0.5f, centre.y - knob * 0.5f, knob, knob},
               Mul(Color::White(), tint), 0, 1);
}

void UiDrawer::DrawText(const Text& t, const Rect& r, Color tint) {
    const Color c = Mul(t.color, tint);
    if (t.text.empty() || c.a <= 0) return;
    if (t.fontSize <= 0) {
        ReportOnce(t.gameObject(), "has font size " + std::to_string(t.fontSize) + "; its text is not drawn");
        return;
    }
    const int px = static_cast<int>(std::lround(t.fontSize * Canvas::ScaleFactor()));
    if (px > 400)
        ReportOnce(t.gameObject(), "has font size " + std::to_string(t.fontSize) + "; drawn at 400 px");
    // The alignment values count along three rows of three, from the top left: 5 gives row 1,
    // column 2, which is the middle row at the right.
    const int i = static_cast<int>(t.alignment);
    int col = i % 3;
    const int row = i / 3;
    // For right-to-left text the left column means the starting side, so it turns into the right
    // one. Centre and right stay as they are.
    if (t.rightToLeft && col == 0) col = 2;
    const LineAlign align = col == 0 ? LineAlign::Left : col == 1 ? LineAlign::Center : LineAlign::Right;
    // Rounded down so that wrapped lines stay within the rectangle. A width below 1 turns wrapping
    // off.
    const int wrap = r.width >= 1 ? static_cast<int>(std::floor(r.width)) : 0;
    const TextCache::Entry* found = texts_.Get(t.text, std::clamp(px, 1, 400), t.rightToLeft, wrap, align);
    if (!found) return;
    const TextCache::Entry e = *found;
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    // A text larger than the rectangle gives negative offsets here and spills over, on both sides
    // when centred; the rectangle itself does not clip it.
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    // On whole pixels each texel covers one screen pixel; a fraction would blur the glyphs through
    // the linear filter.
    x = std::round(x);
    y = std::round(y);
    Add(e.texture, {{x, y, w, h}, 0, 0, 1, 1, 0, 0, 1, 1}, c, 0, 1);
}

void UiDrawer::Add(GLuint texture, const Piece& p, Color c, int fillMethod, float fillAmount) {
    // The waiting quads belong to the old texture and clip, so they must be drawn before either is
    // replaced.
    if (texture != batchTexture_ || !(clip_ == batchClip_)) {
        Flush();
        batchTexture_ = texture;
        batchClip_ = clip_;
    }
    const float x0 = p.px.x, y0 = p.px.y, x1 = p.px.x + p.px.width, y1 = p.px.y + p.px.height;
    const auto fm = static_cast<float>(fillMethod);
    const Vertex a{x0, y0, p.u0, p.v0, p.lx0, p.ly0, c.r, c.g, c.b, c.a, fm, fillAmount};
    const Vertex b{x1, y0, p.u1, p.v0, p.lx1, p.ly0, c.r, c.g, c.b, c.a, fm, fillAmount};
    const Vertex d{x1, y1, p.u1, p.v1, p.lx1, p.ly1, c.r, c.g, c.b, c.a, fm, fillAmount};
    const Vertex e{x0, y1, p.u0, p.v1, p.lx0, p.ly1, c.r, c.g, c.b, c.a, fm, fillAmount};
    // There is no index buffer, so the two triangles repeat the corners a and d.
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiDrawer::Flush() {
    if (vertices_.empty()) return;
    if (batchClip_.on) {
        glEnable(GL_SCISSOR_TEST);
        // Clip rectangles count from the game area's corner but the scissor counts from the
        // window's, so the offset must match the one given to glViewport.
        glScissor(batchClip_.x + GameArea::Box().x, batchClip_.y + GameArea::Box().y, batchClip_.w,
                  batchClip_.h);
    } else {
        // An earlier batch may have left the scissor on.
        glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    // Without this the next flush would draw the same quads again.
    vertices_.clear();
}

}  // namespace sg::desktop
