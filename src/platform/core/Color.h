/*
 * Holds a colour as four plain floats and turns it into text and back through FieldCodec, leaving
 * the number formatting and parsing to the float and float-list codecs.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace sg {

// A colour with straight alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Text form "(r,g,b,a)"; "(r,g,b)" reads with alpha 1.
template <>
struct FieldCodec<Color> {
    static std::string ToText(Color c) {
        return "(" + FieldCodec<float>::ToText(c.r) + "," + FieldCodec<float>::ToText(c.g) + "," +
               FieldCodec<float>::ToText(c.b) + "," + FieldCodec<float>::ToText(c.a) + ")";
    }
    static bool FromText(std::string_view s, Color& c) {
        // Brackets come off only as a pair, so "(1,0,0" goes to the list codec with its bracket
        // still on.
        if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
        std::vector<float> p;
        if (!FieldCodec<std::vector<float>>::FromText(s, p) || (p.size() != 3 && p.size() != 4)) return false;
        // Only three or four numbers get this far, so p[3] is read only when present; a failure
        // above leaves c untouched.
        c = {p[0], p[1], p[2], p.size() == 4 ? p[3] : 1.0f};
        return true;
    }
};

}  // namespace sg
