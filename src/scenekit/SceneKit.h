#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/media/MeshRenderer.h"
#include "platform/core/Color.h"

class TranslateMan;

// Pieces that every scene built in code needs: the main camera, the text manager, the message
// popup, the loading panel and full-screen panels that start hidden.
namespace kit {

// A camera tagged "MainCamera" with the scenes' background colour, as a root object.
sg::GameObject& AddCamera(sg::Scene& scene, std::string name = "Main Camera");
// The scene's text manager with the three pools and the build's language.
TranslateMan* AddTextManager(sg::Scene& scene, int sceneNumber);
// A full-screen dimmer with a centred card; hidden. `card` receives the card.
sg::GameObject& Popup(sg::GameObject& canvas, std::string name, sg::Vec2 cardSize, sg::GameObject*& card);
// The message popup (a MassageMan with a 3 s delay) near the bottom of the screen; hidden.
sg::GameObject& MessagePopup(sg::GameObject& canvas);
// The full-screen loading panel; hidden. Its text is the child "Text".
sg::GameObject& LoadingPanel(sg::GameObject& canvas);

// World content from primitives: an empty object at a local position, and a coloured shape.
sg::GameObject& Empty(sg::GameObject& parent, std::string name, sg::Vec3 position = {});
sg::GameObject& Shape(sg::GameObject& parent, std::string name, sg::PrimitiveShape shape, sg::Vec3 position,
                      sg::Vec3 scale, sg::Color color, sg::Vec3 euler = {});

}  // namespace kit
