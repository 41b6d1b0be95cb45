/*
 * Builds UI objects in code, each with a UIRect for its place and a component for what it draws.
 * The helpers stack on one another: a picture or a label is a Box with an Image or Text added, a
 * backdrop is a Fill with an Image, and a button is a picture whose object also carries the Button
 * and holds the label as a child. Apart from the canvas, which is a root object of the scene,
 * everything hangs under the parent passed in.
 */
#include "platform/ui/UiFactory.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace sg::ui {

GameObject& Canvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& root = scene.CreateObject(std::move(name));
    root.AddComponent<sg::Canvas>()->sortingOrder = sortingOrder;
    root.AddComponent<UIRect>();
    return root;
}

GameObject& Box(GameObject& parent, std::string name, Vec2 pos, Vec2 size, Vec2 anchor) {
    GameObject& obj = parent.AddChild(std::move(name));
    auto* rect = obj.AddComponent<UIRect>();
    // Equal anchors pin the box to one point, which makes sizeDelta its plain size. With the
    // default centre pivot, anchor {0.5, 0} and pos {0, 90} put the middle of the box 90 units
    // above the middle of the parent's bottom edge.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    return obj;
}

GameObject& Fill(GameObject& parent, std::string name) {
    GameObject& obj = parent.AddChild(std::move(name));
    obj.AddComponent<UIRect>()->Stretch();
    return obj;
}

Image& Picture(GameObject& parent, std::string name, Vec2 pos, Vec2 size, Color color, std::string sprite,
               Vec2 anchor) {
    auto* image = Box(parent, std::move(name), pos, size, anchor).AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return *image;
}

Image& Backdrop(GameObject& parent, std::string name, Color color, std::string sprite) {
    auto* image = Fill(parent, std::move(name)).AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return *image;
}

Text& Label(GameObject& parent, std::string name, std::string text, Vec2 pos, Vec2 size, int fontSize,
            Color color, bool rightToLeft, TextAnchor alignment, Vec2 anchor) {
    auto* label = Box(parent, std::move(name), pos, size, anchor).AddComponent<sg::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->rightToLeft = rightToLeft;
    label->alignment = alignment;
    return *label;
}

Button& ButtonWithLabel(GameObject& parent, std::string name, std::string text, Vec2 pos, Vec2 size,
                        Color color, int fontSize, Color textColor, bool rightToLeft, Component* target,
                        std::string op, std::vector<std::string> args, std::string sprite, Vec2 anchor) {
    Image& face = Picture(parent, std::move(name), pos, size, color, std::move(sprite), anchor);
    GameObject& obj = face.gameObject();
    auto* button = obj.AddComponent<sg::Button>();
    // Without both a target and an op the button gets no click binding here, and args go unused.
    if (target && !op.empty()) button->AddOnClick(target, std::move(op), std::move(args));
    // The label is inset 8 units at the left and right and 4 at the top and bottom: a 200 x 60
    // button gets a 184 x 52 label.
    sg::Text& label = Label(obj, "Label", std::move(text), {0, 0}, {size.x - 16, size.y - 8}, fontSize,
                            textColor, rightToLeft);
    // The label covers most of the face, so it gives up presses and leaves them to the object that
    // carries the Button.
    label.gameObject().GetComponent<UIRect>()->raycastTarget = false;
    return *button;
}

}  // namespace sg::ui
