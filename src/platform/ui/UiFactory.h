#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/ui/TextAnchor.h"

namespace sg {

class Button;
class Image;
class Text;

// Shorthands for building scene UI in code. Positions and sizes are in reference units of the
// 1280x720 canvas; `anchor` is the point of the parent (0..1) that `pos` is measured from, and
// the element is centred on it unless a pivot is given.
namespace ui {

GameObject& Canvas(Scene& scene, std::string name, int sortingOrder = 0);
// A layout box with no picture (it takes no presses).
GameObject& Box(GameObject& parent, std::string name, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
// A box that fills its parent.
GameObject& Fill(GameObject& parent, std::string name);
// A picture (a plain rectangle of colour when sprite is empty).
Image& Picture(GameObject& parent, std::string name, Vec2 pos, Vec2 size, Color color,
               std::string sprite = {}, Vec2 anchor = {0.5f, 0.5f});
// A full-parent picture: backgrounds and dimmers.
Image& Backdrop(GameObject& parent, std::string name, Color color, std::string sprite = {});
Text& Label(GameObject& parent, std::string name, std::string text, Vec2 pos, Vec2 size, int fontSize,
            Color color, bool rightToLeft, TextAnchor alignment = TextAnchor::MiddleCenter,
            Vec2 anchor = {0.5f, 0.5f});
// A button with a picture and a centred label (child "Label"), bound to target->op(args).
Button& ButtonWithLabel(GameObject& parent, std::string name, std::string text, Vec2 pos, Vec2 size,
                        Color color, int fontSize, Color textColor, bool rightToLeft,
                        Component* target = nullptr, std::string op = {}, std::vector<std::string> args = {},
                        std::string sprite = "rounded", Vec2 anchor = {0.5f, 0.5f});

}  // namespace ui
}  // namespace sg
