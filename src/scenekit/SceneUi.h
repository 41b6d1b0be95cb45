#pragma once
#include <string>

#include "platform/core/Engine.h"

// What components do to the objects their scene assigned them: show and hide, write a text,
// set a fill. An object the scene did not assign (an empty reference) is left alone, so a scene
// built with fewer parts still plays; an assigned object that lacks the part gets a log line.
namespace kit {

void Show(const sg::ObjectRef& obj, bool on);
void Show(sg::GameObject* obj, bool on);

// Writes a text on the object: its Text, its TextMesh, or the first of either below it (hidden
// ones too).
void SetText(sg::GameObject* obj, const std::string& text);
inline void SetText(const sg::ObjectRef& obj, const std::string& text) {
    SetText(obj.Get(), text);
}
// The text that SetText would write to, or an empty text.
std::string TextOf(const sg::GameObject* obj);

// Sets the fill of the Image on the object (or the first one below it).
void SetFill(const sg::ObjectRef& obj, float amount);

// Takes a UI subtree out of the press tests: hints, decorations and effects only show, and
// presses go through them to what is behind.
void PassPresses(sg::GameObject& obj);

// "07": two-digit numbers in object names, so that children sort in their order.
std::string TwoDigits(int i);

}  // namespace kit
