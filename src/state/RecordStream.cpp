#include "state/RecordStream.h"

#include <cstdint>

#include "platform/base/Utf8.h"

namespace {

constexpr unsigned char kHeader[] = {
    0x00,                    // stream header record
    0x01, 0x00, 0x00, 0x00,  // root id
    0xFF, 0xFF, 0xFF, 0xFF,  // header id
    0x01, 0x00, 0x00, 0x00,  // major version
    0x00, 0x00, 0x00, 0x00,  // minor version
    0x06,                    // string record
    0x01, 0x00, 0x00, 0x00,  // object id
};
constexpr unsigned char kEnd = 0x0B;
constexpr size_t kMaxLengthBytes = 5;

}  // namespace

std::string EncodeRecord(std::string_view text) {
    std::string out(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
    std::uint32_t n = static_cast<std::uint32_t>(text.size());
    while (n >= 0x80) {
        out += static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    out += static_cast<char>(n);
    out.append(text);
    out += static_cast<char>(kEnd);
    return out;
}

std::optional<std::string> DecodeRecord(std::string_view bytes) {
    if (bytes.size() < sizeof kHeader) return std::nullopt;
    for (size_t i = 0; i < sizeof kHeader; ++i)
        if (static_cast<unsigned char>(bytes[i]) != kHeader[i]) return std::nullopt;
    size_t pos = sizeof kHeader;

    std::uint64_t length = 0;
    size_t count = 0;
    for (;;) {
        if (pos >= bytes.size() || count == kMaxLengthBytes) return std::nullopt;
        const unsigned char b = static_cast<unsigned char>(bytes[pos++]);
        length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * count);
        ++count;
        if (!(b & 0x80)) {
            // A last group of zero in a longer form is a padded length no writer produces.
            if (count > 1 && b == 0) return std::nullopt;
            break;
        }
    }
    if (length > INT32_MAX) return std::nullopt;

    // Exactly LENGTH bytes of text and the end marker must remain.
    const size_t rest = bytes.size() - pos;
    if (rest == 0 || rest - 1 != length) return std::nullopt;
    if (static_cast<unsigned char>(bytes.back()) != kEnd) return std::nullopt;
    const std::string_view text = bytes.substr(pos, length);
    if (!sg::utf8::IsValid(text)) return std::nullopt;
    return std::string(text);
}
