/*
 * Sets up the resources that world and UI drawing share, then runs each frame in a fixed order.
 * One atlas texture and one text cache are handed to both drawers, so they must exist before the
 * drawers and outlast them. A frame first tidies the text cache, then prepares viewport and
 * background, picks a camera, and lets the two drawers run, adding up their draw calls.
 */
#include "platform/sdl/Renderer.h"

#include "platform/core/Scene.h"
#include "platform/device/Screen.h"
#include "platform/media/Camera.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextRaster.h"
#include "platform/sdl/UiDrawer.h"
#include "platform/sdl/WorldDrawer.h"

namespace sg::desktop {

Renderer::Renderer()
    : atlas_(std::make_unique<SpriteAtlas>()),
      raster_(std::make_unique<TextRaster>()),
      texts_(std::make_unique<TextCache>(*raster_)) {
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteAtlas::kSize, SpriteAtlas::kSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, atlas_->Pixels().data());
    // The texture has only level 0, and GL's default minifying filter expects mipmaps; without
    // this line it would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    world_ = std::make_unique<WorldDrawer>(*atlas_, atlasTexture_, *texts_);
    ui_ = std::make_unique<UiDrawer>(*atlas_, atlasTexture_, *texts_);
}

Renderer::~Renderer() {
    // The drawers go first because they were built on the text cache and atlas texture; the raster
    // and atlas are members, freed after this body.
    ui_.reset();
    world_.reset();
    texts_.reset();
    glDeleteTextures(1, &atlasTexture_);
}

bool Renderer::Ok() const {
    return world_->Ok() && ui_->Ok();
}

void Renderer::Draw(Scene& scene) {
    texts_->Collect();
    const int w = Screen::Width(), h = Screen::Height();
    // Scissoring also limits glClear, so a rectangle left enabled would leave stale pixels outside
    // it.
    glDisable(GL_SCISSOR_TEST);
    const PixelBox& game = GameArea::Box();
    if (GameArea::Bars()) {
        glViewport(0, 0, GameArea::DrawableWidth(), GameArea::DrawableHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glViewport(game.x, game.y, w, h);
    // glClear leaves depth untouched while depth writes are masked off, so this precedes the clear
    // below.
    glDepthMask(GL_TRUE);
    drawCalls_ = 0;
    // The main camera as Camera::Main() finds it, in the scene being drawn.
    const Camera* cam = nullptr;
    for (const Camera* c : scene.FindComponents<Camera>())
        if (c->enabled() && c->gameObject().tag == "MainCamera") {
            // The first enabled match wins; later ones are ignored.
            cam = c;
            break;
        }
    // A camera over the whole screen clears it itself; elsewhere the screen is black.
    const bool covered = cam && cam->viewX <= 0 && cam->viewY <= 0 && cam->viewX + cam->viewW >= 1 &&
                         cam->viewY + cam->viewH >= 1;
    // With viewX 0 and viewW 0.5 the right edge is 0.5, short of 1, so the clear happens here; a
    // null camera also counts as not covering.
    if (!covered) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (cam) {
        world_->Draw(scene, *cam, w, h);
        drawCalls_ += world_->LastDrawCalls();
    }
    ui_->Draw(scene, w, h);
    drawCalls_ += ui_->LastDrawCalls();
}

}  // namespace sg::desktop
