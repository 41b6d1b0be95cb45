#include "platform/base/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// Built on every toolchain, so the native tests hold these against the standard library's own.
namespace sg::numtext {
namespace {

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// "d.ddd" digits and an exponent as text, read back in the type.
template <class T>
T ReadDigits(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += "e" + std::to_string(exponent);
    return ReadBack<T>(text.c_str());
}

// Adds one (or takes one) in the last place of DIGITS, carrying into EXPONENT: "999" and 0 + 1
// is "100" and 1.
void Step(std::string& digits, int& exponent, bool up) {
    int i = static_cast<int>(digits.size()) - 1;
    if (up) {
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<size_t>(i)];
        }
    } else {
        while (i >= 0 && digits[static_cast<size_t>(i)] == '0') digits[static_cast<size_t>(i--)] = '9';
        if (i >= 0) --digits[static_cast<size_t>(i)];
        if (digits[0] == '0') {  // "1000" less one in the last place: "9999" one place lower
            digits.erase(digits.begin());
            digits += '9';
            --exponent;
        }
    }
}

// The shortest decimal digits that read back as `value` (finite, not zero), the closest to it
// of that length, with the exponent of the first digit: 40 is "4" and 1; 0.125 is "125" and -1.
// At each length the correctly rounded digits are the closest; when they do not read back, the
// digits one step across the value can (the value's interval is not even around a power of two,
// and a tie rounds to even on the wrong side).
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    char buf[64];
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(std::fabs(value)));
        digits.clear();
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') digits += *p;
        exponent = std::atoi(p + 1);
        const T magnitude = std::fabs(value);
        const T rounded = ReadDigits<T>(digits, exponent);
        if (rounded == magnitude) break;
        std::string across = digits;
        int acrossExponent = exponent;
        Step(across, acrossExponent, rounded < magnitude);
        if (ReadDigits<T>(across, acrossExponent) == magnitude) {
            digits = across;
            exponent = acrossExponent;
            break;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class T>
std::to_chars_result ShortestOf(char* first, char* last, T value) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, sign + "nan");
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) return Put(first, last, sign + "0");

    std::string digits;
    int e = 0;
    ShortestDigits(value, digits, e);
    const int n = static_cast<int>(digits.size());

    std::string fixed;
    if (e >= 0) {
        // A whole number in fixed form has as many characters whatever its last digits: the
        // exact ones are the closest ("134217728", not "134217730").
        if (n <= e + 1) {
            char exact[512];
            std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(std::fabs(value)));
            fixed = exact;
        } else
            fixed = digits.substr(0, static_cast<size_t>(e + 1)) + "." +
                    digits.substr(static_cast<size_t>(e + 1));
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-e - 1), '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    scientific += exp;
    return Put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether [p, last) starts with WORD in any case; moves p past it.
bool TakeWord(const char*& p, const char* last, const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) return false;
    }
    p += n;
    return true;
}

template <class T>
std::from_chars_result ReadOf(const char* first, const char* last, T& value, std::chars_format format) {
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;

    // inf, infinity, nan and nan(chars).
    const char* word = p;
    if (TakeWord(word, last, "inf")) {
        const char* longer = word;
        if (TakeWord(longer, last, "inity")) word = longer;
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {word, std::errc()};
    }
    if (TakeWord(word, last, "nan")) {
        const char* q = word;
        if (q < last && *q == '(') {
            ++q;
            while (q < last &&
                   (IsDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_'))
                ++q;
            if (q < last && *q == ')') word = q + 1;
        }
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {word, std::errc()};
    }

    // Digits, with at most one point among them and at least one digit.
    const char* start = p;
    bool anyDigit = false, nonZero = false;
    while (p < last && IsDigit(*p)) anyDigit = true, nonZero |= *p != '0', ++p;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && IsDigit(*p)) anyDigit = true, nonZero |= *p != '0', ++p;
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    (void)start;
    // An exponent counts only with at least one digit after its sign.
    const bool mayHaveExponent = format != std::chars_format::fixed;
    bool hasExponent = false;
    if (mayHaveExponent && p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && IsDigit(*q)) {
            while (q < last && IsDigit(*q)) ++q;
            p = q;
            hasExponent = true;
        }
    }
    if (format == std::chars_format::scientific && !hasExponent) return {first, std::errc::invalid_argument};

    const std::string text(first, p);
    const T read = ReadBack<T>(text.c_str());
    // Past the type's range, or so small that nothing but zero is left: the value stays.
    if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc()};
}

}  // namespace

std::to_chars_result Shortest(char* first, char* last, double value) {
    return ShortestOf(first, last, value);
}

std::to_chars_result Shortest(char* first, char* last, float value) {
    return ShortestOf(first, last, value);
}

std::to_chars_result General(char* first, char* last, double value, int precision) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    return Put(first, last, buf);
}

std::from_chars_result Read(const char* first, const char* last, double& value, std::chars_format format) {
    return ReadOf(first, last, value, format);
}

std::from_chars_result Read(const char* first, const char* last, float& value, std::chars_format format) {
    return ReadOf(first, last, value, format);
}

}  // namespace sg::numtext
