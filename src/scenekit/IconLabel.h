#pragma once
#include <string_view>

#include "scenekit/Layout.h"

namespace sg {
class Button;
}

namespace kit {

// Puts an icon (a character of scenekit/Icons.h) before a button's label in reading order: the
// icon at the side where lines begin, the label in the rest of the button. The icon is a text of
// its own (child "Icon", which takes no presses), so a label that the text manager writes in the
// player's language keeps its icon.
void IconBefore(sg::Button& button, std::string_view icon, const Layout& layout);

}  // namespace kit
