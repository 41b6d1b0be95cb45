#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/ui/TextAnchor.h"
#include "scenekit/SceneStyle.h"

namespace sg {
class Button;
class Text;
}  // namespace sg

// Laying out a scene's UI for both reading directions.
//
// Every layout is written for left-to-right reading: x grows toward the end of a line, and an
// anchor or an alignment that names the left names the start of a line. For a right-to-left
// language (Persian, Arabic) what goes through X, P, Side and Align is mirrored about the middle
// of the parent; what is given to the shorthands as it is keeps its place in every language.
// The shorthands take positions, anchors and alignments as given, so a mirrored one is passed
// through X, P, Side or Align first.
namespace kit {

struct Layout {
    bool rtl = style::RightToLeft();

    // An x position, and a point, written for left to right.
    float X(float x) const { return rtl ? -x : x; }
    sg::Vec2 P(float x, float y) const { return {X(x), y}; }
    // An anchor (or pivot) on the reading side: x 0 is where lines begin.
    sg::Vec2 Side(sg::Vec2 anchor) const { return rtl ? sg::Vec2{1 - anchor.x, anchor.y} : anchor; }
    // A text alignment written for left to right: UpperLeft is the upper start of a line.
    sg::TextAnchor Align(sg::TextAnchor leftToRight) const;
    // The alignment at the start of a line, in the middle of the box.
    sg::TextAnchor Lead() const { return Align(sg::TextAnchor::MiddleLeft); }

    // A label in the layout's direction.
    sg::Text& Caption(sg::GameObject& parent, std::string name, std::string text, sg::Vec2 pos, sg::Vec2 size,
                      int fontSize, sg::Color color, sg::TextAnchor align = sg::TextAnchor::MiddleCenter,
                      sg::Vec2 anchor = {0.5f, 0.5f}) const;
    // A rounded button with a label (child "Label") in the layout's direction, bound to
    // target->op(args). Its text is dark on the brass of the main buttons and light on the others.
    sg::Button& Press(sg::GameObject& parent, std::string name, std::string text, sg::Vec2 pos, sg::Vec2 size,
                      sg::Color color, int fontSize, sg::Component* target, std::string op,
                      std::vector<std::string> args = {}, sg::Vec2 anchor = {0.5f, 0.5f}) const;
};

// The label of a button made by Press (or ui::ButtonWithLabel).
sg::Text& LabelOf(sg::Button& button);

// A round button showing only a picture (child "Icon", which takes no presses), bound to
// target->op().
sg::Button& IconButton(sg::GameObject& parent, std::string name, sg::Vec2 pos, float size, sg::Color color,
                       std::string icon, sg::Color iconColor, sg::Component* target, std::string op);
// The same round button showing one icon of the icon face (scenekit/Icons.h) as its child "Icon",
// a text that takes no presses.
sg::Button& GlyphButton(sg::GameObject& parent, std::string name, sg::Vec2 pos, float size, sg::Color color,
                        std::string_view icon, sg::Color iconColor, sg::Component* target, std::string op);

}  // namespace kit
