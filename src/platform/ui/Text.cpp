/*
 * Exposes a label's fields to the registry and counts its text in code points rather than bytes.
 */
#include "platform/ui/Text.h"

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"

namespace sg {

SG_REGISTER(Text) {
    r.Field("text", &Text::text);
    r.Field("fontSize", &Text::fontSize);
    r.Field("color", &Text::color);
    r.Field("alignment", &Text::alignment);
    r.Field("rightToLeft", &Text::rightToLeft);
    r.Op("SetText", &Text::SetText);
}

int Text::CharacterCount() const {
    return static_cast<int>(utf8::Count(text));
}

void Text::SetText(std::string value) {
    // The check has to read value before the move below leaves it unspecified.
    if (!utf8::IsValid(value)) Log::Write("text " + gameObject().Path() + ": text is not valid UTF-8");
    text = std::move(value);
}

}  // namespace sg
