/*
 * Mirrors text alignments for right-to-left reading and puts together the labels and buttons that
 * scenes use. Caption and Press hand the reading direction to the ui factory as a flag and leave
 * positions and anchors as they came. The two round buttons are assembled here instead: a circle
 * image carries the Button, and a picture or a glyph sits on it as a child.
 */
#include "scenekit/Layout.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"

using namespace sg;

namespace kit {

TextAnchor Layout::Align(TextAnchor leftToRight) const {
    if (!rtl) return leftToRight;
    // The anchors go row by row (upper, middle, lower), each row left, centre, right.
    const int i = static_cast<int>(leftToRight);
    // i - i % 3 is the first anchor of the row and 2 - i % 3 the mirrored column. MiddleLeft is 3,
    // so it becomes 3 + 2 = 5, MiddleRight; MiddleCenter is 4 and stays 3 + 1 = 4.
    return static_cast<TextAnchor>(i - i % 3 + (2 - i % 3));
}

Text& Layout::Caption(GameObject& parent, std::string name, std::string text, Vec2 pos, Vec2 size,
                      int fontSize, Color color, TextAnchor align, Vec2 anchor) const {
    return ui::Label(parent, std::move(name), std::move(text), pos, size, fontSize, color, rtl, align,
                     anchor);
}

Button& Layout::Press(GameObject& parent, std::string name, std::string text, Vec2 pos, Vec2 size,
                      Color color, int fontSize, Component* target, std::string op,
                      std::vector<std::string> args, Vec2 anchor) const {
    // The colours are compared exactly, so a button painted in a slightly changed accent gets the
    // light text.
    const Color ink = color == style::kAccent ? style::kDarkText : style::kText;
    return ui::ButtonWithLabel(parent, std::move(name), std::move(text), pos, size, color, fontSize, ink, rtl,
                               target, std::move(op), std::move(args), "rounded", anchor);
}

Text& LabelOf(Button& button) {
    // The button must have a child "Label" with a Text on it. The round buttons below name their
    // child "Icon" and do not qualify.
    return *button.gameObject().FindChild("Label")->GetComponent<Text>();
}

Button& IconButton(GameObject& parent, std::string name, Vec2 pos, float size, Color color, std::string icon,
                   Color iconColor, Component* target, std::string op) {
    Image& face = ui::Picture(parent, std::move(name), pos, {size, size}, color, "circle");
    auto* button = face.gameObject().AddComponent<Button>();
    button->AddOnClick(target, std::move(op));
    Image& mark = ui::Picture(face.gameObject(), "Icon", {0, 0}, {size * 0.55f, size * 0.55f}, iconColor,
                              std::move(icon));
    // The Button sits on the circle, so the icon must let presses through to it.
    mark.gameObject().GetComponent<UIRect>()->raycastTarget = false;
    return *button;
}

Button& GlyphButton(GameObject& parent, std::string name, Vec2 pos, float size, Color color,
                    std::string_view icon, Color iconColor, Component* target, std::string op) {
    Image& face = ui::Picture(parent, std::move(name), pos, {size, size}, color, "circle");
    auto* button = face.gameObject().AddComponent<Button>();
    button->AddOnClick(target, std::move(op));
    // The glyph's box is as large as the button, which centres it; its font size is cut to a whole
    // number, so a size of 64 gives 38.
    Text& mark =
        ui::Label(face.gameObject(), "Icon", std::string(icon), {0, 0}, {size, size},
                  static_cast<int>(size * 0.6f), iconColor, style::RightToLeft(), TextAnchor::MiddleCenter);
    mark.gameObject().GetComponent<UIRect>()->raycastTarget = false;
    return *button;
}

}  // namespace kit
