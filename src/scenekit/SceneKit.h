#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/media/MeshRenderer.h"
#include "scenekit/SceneStyle.h"

namespace sg {
class AudioSource;
class Camera;
class Image;
}  // namespace sg

class TranslateMan;

// Pieces that every scene built in code needs: the main camera, the text manager, the message
// popup, the loading panel and full-screen panels that start hidden.
namespace kit {

// A camera tagged "MainCamera" clearing to `background`, as a root object.
sg::GameObject& AddCamera(sg::Scene& scene, std::string name = "Main Camera",
                          sg::Color background = style::kBackground);
// The same camera on an object of the scene's (a camera rig's child, a canvas's).
sg::Camera& CameraOn(sg::GameObject& obj, sg::Color background);
// The scene's text manager with the three pools and the build's language.
TranslateMan* AddTextManager(sg::Scene& scene, int sceneNumber);
// A full-screen dimmer with a centred card; hidden. `card` receives the card. The player's "back"
// closes it (a PopupPanel) through its button named "Close"; it holds the presses on the dimmer
// and opens with a short motion (a ModalPanel).
sg::GameObject& Popup(sg::GameObject& canvas, std::string name, sg::Vec2 cardSize, sg::GameObject*& card);
// The message popup (a MassageMan with a 3 s delay) near the bottom of the screen; hidden.
sg::GameObject& MessagePopup(sg::GameObject& canvas);
// The full-screen loading panel; hidden. Its text is the child "Text"; the child "Bar" shows how far
// the scene load has come (a LoadingBar).
sg::GameObject& LoadingPanel(sg::GameObject& canvas);

// A sound source that plays only when told to: `clip` (empty: set later) at `volume`.
sg::AudioSource& Sound(sg::GameObject& obj, std::string clip = {}, float volume = 1.0f);
// Gives the clip table the length of a clip it does not have yet (the desktop's own sounds are
// already there).
void EnsureClip(const std::string& name, float seconds);

// Stretches a bar across the whole width of its parent, the screen for a bar on the canvas,
// however wide that is.
void StretchWide(sg::GameObject& bar);
// A picture that fills from its start, empty to begin with: the moving part of a progress bar.
sg::Image& FillBar(sg::GameObject& parent, std::string name, sg::Vec2 pos, sg::Vec2 size, sg::Color color);

// World content from primitives: an empty object at a local position, and a coloured shape.
sg::GameObject& Empty(sg::GameObject& parent, std::string name, sg::Vec3 position = {});
sg::GameObject& Shape(sg::GameObject& parent, std::string name, sg::PrimitiveShape shape, sg::Vec3 position,
                      sg::Vec3 scale, sg::Color color, sg::Vec3 euler = {});
// A coloured box (its size as the scale of a unit cube) and a coloured ball.
sg::GameObject& Box(sg::GameObject& parent, std::string name, sg::Vec3 position, sg::Vec3 size,
                    sg::Color color, sg::Vec3 euler = {});
sg::GameObject& Ball(sg::GameObject& parent, std::string name, sg::Vec3 position, float diameter,
                     sg::Color color);

}  // namespace kit
