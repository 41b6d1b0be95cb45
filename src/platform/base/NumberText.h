#pragma once
#include <charconv>
#include <system_error>
#include <type_traits>

// Numbers to text and back, the same bytes on every toolchain the game is built with. The save
// files, the preferences, the settings and the runner's output hold these texts, so a build that
// printed 40 as "4e+01" would break players' saves and every expected output.
//
// They behave as std::to_chars and std::from_chars do: the shortest text that reads back as the
// same value, fixed unless scientific is strictly shorter ("40", "0.1", "1e+20"); the general
// form with a precision as printf's %g; reading a fixed or scientific prefix (no '+', no spaces,
// "inf" and "nan" in any case), a result out of range leaving the value as it was. Where the
// standard library has floating-point to_chars/from_chars they are used as they are; elsewhere (the
// browser build's library lacks them) the same results come from the C library's correctly
// rounded printf and strtod.
namespace sg {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define SANGAR_STD_FLOAT_CHARCONV 1
#else
#define SANGAR_STD_FLOAT_CHARCONV 0
#endif

namespace numtext {
std::to_chars_result Shortest(char* first, char* last, double value);
std::to_chars_result Shortest(char* first, char* last, float value);
std::to_chars_result General(char* first, char* last, double value, int precision);
std::from_chars_result Read(const char* first, const char* last, double& value, std::chars_format format);
std::from_chars_result Read(const char* first, const char* last, float& value, std::chars_format format);
}  // namespace numtext

// Integers go straight to the standard library, which has them everywhere.
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T>) {
#if SANGAR_STD_FLOAT_CHARCONV
        return std::to_chars(first, last, value);
#else
        return numtext::Shortest(first, last, value);
#endif
    } else {
        return std::to_chars(first, last, value);
    }
}

// The general form with at most `precision` significant digits (printf's %.*g).
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format, int precision) {
    static_assert(std::is_floating_point_v<T>);
#if SANGAR_STD_FLOAT_CHARCONV
    return std::to_chars(first, last, value, format, precision);
#else
    (void)format;  // the game writes only the general form
    return numtext::General(first, last, static_cast<double>(value), precision);
#endif
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value,
                                 std::chars_format format = std::chars_format::general) {
    if constexpr (std::is_floating_point_v<T>) {
#if SANGAR_STD_FLOAT_CHARCONV
        return std::from_chars(first, last, value, format);
#else
        return numtext::Read(first, last, value, format);
#endif
    } else {
        (void)format;
        return std::from_chars(first, last, value);
    }
}

}  // namespace sg
