#pragma once
#include <cstddef>
#include <string_view>

// The one strict reading of UTF-8: every text the game keeps is UTF-8, and a text that is not
// (a stray byte, an overlong form, a surrogate, a value past U+10FFFF, a sequence cut short) is
// damaged, not a text.
namespace sg::utf8 {

// Hands each code point of `s` to `each`, in order; false at the first byte that is not part of
// valid UTF-8 (`each` has then seen the code points before it).
template <class Each>
constexpr bool ForEachCodePoint(std::string_view s, Each&& each) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (len > s.size() - i) return false;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        each(cp);
        i += len;
    }
    return true;
}

constexpr bool IsValid(std::string_view s) {
    return ForEachCodePoint(s, [](char32_t) {});
}

}  // namespace sg::utf8
