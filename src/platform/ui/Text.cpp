/*
 * Holds a label's string and checks it as UTF-8. SequenceLength measures one sequence at a time;
 * IsValidUtf8 stops at the first malformed one, while CharacterCount steps over it by a single
 * byte.
 */
#include "platform/ui/Text.h"

#include "platform/base/Log.h"

namespace sg {

SG_REGISTER(Text) {
    r.Field("text", &Text::text);
    r.Field("fontSize", &Text::fontSize);
    r.Field("color", &Text::color);
    r.Field("alignment", &Text::alignment);
    r.Field("rightToLeft", &Text::rightToLeft);
    r.Op("SetText", &Text::SetText);
}

namespace {
// Length of the UTF-8 sequence starting at s[i], or 0 when it is malformed.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n;
    unsigned min;
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        // The smallest code point that needs this many bytes; anything lower is an overlong form,
        // refused below.
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // Must precede the loop, which would otherwise read past the end of a cut-off sequence.
    if (i + n > s.size()) return 0;
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the loop
    // makes 0xE9.
    unsigned cp = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Surrogate halves are not characters in UTF-8.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
}  // namespace

bool Text::IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

int Text::CharacterCount() const {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        size_t n = SequenceLength(text, i);
        i += n ? n : 1;
    }
    return count;
}

void Text::SetText(std::string value) {
    if (!IsValidUtf8(value)) Log::Write("text " + gameObject().Path() + ": text is not valid UTF-8");
    text = std::move(value);
}

}  // namespace sg
