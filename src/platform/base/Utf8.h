#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The one reading of UTF-8, for the engine, the game and the wire format the server shares (a
// header and no code, so that last one takes nothing else of the engine: see sangar_utf8 in
// CMakeLists.txt). Every text the game keeps is UTF-8; a text that is not (a stray byte, an
// overlong form, a surrogate, a value past U+10FFFF, a sequence cut short) is damaged.
//
// Two ways to read: strictly (ForEachCodePoint, IsValid), where damage makes the whole text
// fail, as the saves and the server's name rules want; and going on past damage (Count, Split,
// Decode, PrefixBytes), where each byte that begins no well-formed sequence stands for one
// character of its own (drawn as U+FFFD), so nothing is dropped and nothing is read past the end.
namespace sg::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The well-formed sequence at the start of `s`: its code point and its length in bytes. Length 0
// when `s` is empty or does not start with one.
struct Sequence {
    char32_t codePoint = 0;
    size_t length = 0;
};

constexpr Sequence First(std::string_view s) {
    if (s.empty()) return {};
    const unsigned char c = static_cast<unsigned char>(s[0]);
    size_t len = 0;
    char32_t cp = 0;
    if (c < 0x80) return {c, 1};
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    } else {
        return {};
    }
    if (len > s.size()) return {};
    for (size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[k]);
        if ((cc & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (cc & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return {};
    return {cp, len};
}

// Hands each code point of `s` to `each`, in order; false at the first byte that is not part of
// valid UTF-8 (`each` has then seen the code points before it).
template <class Each>
constexpr bool ForEachCodePoint(std::string_view s, Each&& each) {
    while (!s.empty()) {
        const Sequence seq = First(s);
        if (seq.length == 0) return false;
        each(seq.codePoint);
        s.remove_prefix(seq.length);
    }
    return true;
}

constexpr bool IsValid(std::string_view s) {
    return ForEachCodePoint(s, [](char32_t) {});
}

// Hands each character of `s` to `each` as (code point, its bytes); a damaged byte comes as
// (kReplacement, that one byte).
template <class Each>
constexpr void ForEachCharacter(std::string_view s, Each&& each) {
    while (!s.empty()) {
        const Sequence seq = First(s);
        const size_t take = seq.length == 0 ? 1 : seq.length;
        each(seq.length == 0 ? kReplacement : seq.codePoint, s.substr(0, take));
        s.remove_prefix(take);
    }
}

// The number of characters of `s`.
constexpr size_t Count(std::string_view s) {
    size_t n = 0;
    ForEachCharacter(s, [&](char32_t, std::string_view) { ++n; });
    return n;
}

// The bytes of the first `count` characters of `s` (all of `s` when it has fewer).
constexpr size_t PrefixBytes(std::string_view s, size_t count) {
    size_t bytes = 0, seen = 0;
    ForEachCharacter(s, [&](char32_t, std::string_view ch) {
        if (seen++ < count) bytes += ch.size();
    });
    return bytes;
}

// `s` cut into its characters, each as its own text.
inline std::vector<std::string> Split(std::string_view s) {
    std::vector<std::string> out;
    ForEachCharacter(s, [&](char32_t, std::string_view ch) { out.emplace_back(ch); });
    return out;
}

// The code points of `s`, U+FFFD for each damaged byte.
inline std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    ForEachCharacter(s, [&](char32_t cp, std::string_view) { out.push_back(cp); });
    return out;
}

// UTF-8 of `s`; a surrogate or a value past U+10FFFF is written as U+FFFD.
inline std::string Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    for (char32_t c : s) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace sg::utf8
