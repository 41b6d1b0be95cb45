#pragma once
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/ui/TextAnchor.h"

namespace sg {

// A UI label. `text` is UTF-8 in logical (typing) order; for right-to-left text the drawing
// backend does the bidirectional reordering and letter joining, so game code never stores
// visually reversed strings.
class Text : public Component {
    SG_COMPONENT(Text)
  public:
    std::string text;
    int fontSize = 24;  // reference pixels
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool rightToLeft = false;

    // Sets the text; text that is not valid UTF-8 is kept but logged (it would draw as
    // replacement marks).
    void SetText(std::string value);
    // Number of characters (code points); invalid bytes count one each.
    int CharacterCount() const;
};

}  // namespace sg
