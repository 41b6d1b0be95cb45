/*
 * Adds an icon text to a button and narrows the button's label to the space left beside it.
 */
#include "scenekit/IconLabel.h"

#include <algorithm>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/SceneUi.h"

namespace kit {

void IconBefore(sg::Button& button, std::string_view icon, const Layout& layout) {
    sg::GameObject& o = button.gameObject();
    auto* rect = o.GetComponent<sg::UIRect>();
    sg::Text& label = LabelOf(button);
    auto* labelRect = label.gameObject().GetComponent<sg::UIRect>();
    if (!rect || !labelRect) return;
    const sg::Vec2 size = rect->Size();
    constexpr float kPad = 8;
    // On a 200 by 60 button the icon is 44 wide and centred at x -70, so the label runs from -44
    // to 92: centre 24, width 136. These x values count from the button's centre, as for a line
    // that starts at the left, and go through layout.P before they are used.
    const float iconW = std::min(size.y - 2 * kPad, 48.0f);
    const float iconX = -size.x / 2 + kPad + iconW / 2;
    sg::Text& glyph = sg::ui::Label(o, "Icon", std::string(icon), layout.P(iconX, 0),
                                    {iconW, size.y - 2 * kPad}, label.fontSize + 6, label.color, layout.rtl);
    PassPresses(glyph.gameObject());
    // The label keeps the rest of the button, clear of the icon.
    const float left = iconX + iconW / 2 + kPad / 2, right = size.x / 2 - kPad;
    labelRect->anchoredPosition = layout.P((left + right) / 2, labelRect->anchoredPosition.y);
    labelRect->sizeDelta = {right - left, labelRect->sizeDelta.y};
}

}  // namespace kit
