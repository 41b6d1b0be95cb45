#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

// A decoded picture: RGBA, 8 bits a channel, straight alpha, rows from the top row down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// The largest picture DecodeImage accepts, in pixels a side, and in bytes of the encoded file.
constexpr int kMaxPictureSide = 4096;
constexpr std::size_t kMaxPictureBytes = std::size_t{4} << 20;

// Decodes a PNG, JPEG, GIF or BMP file held in memory. The header is read first, so a picture
// larger than kMaxPictureSide on either side, or a file over `maxBytes`, is refused before any
// pixel is decoded. A refusal or a broken file gives nullopt and one log line naming `what`.
std::optional<Picture> DecodeImage(std::string_view bytes, std::string_view what = "picture",
                                   std::size_t maxBytes = kMaxPictureBytes);

// Pictures made while the game runs (a downloaded task picture), shown by name: an Image or
// SpriteRenderer whose sprite is a registered name draws that picture instead of one from the
// game's art. Registering a name again replaces its picture. A process reset forgets them all.
class Pictures {
  public:
    static void Register(std::string name, Picture picture);
    static void Remove(std::string_view name);
    // Null when no picture has that name.
    static const Picture* Find(std::string_view name);
    // Grows with each Register of any name, so a drawer can tell a replaced picture from the one
    // it uploaded. Zero for a name that is not registered.
    static std::uint64_t Serial(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace sg
