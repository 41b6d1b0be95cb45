/*
 * Turns encoded image bytes into RGBA pixels and keeps finished pictures by name in one
 * process-wide table. Decoding never touches the table; the two halves share only the Picture
 * type. A process reset swaps in a fresh table, which also restarts the serials.
 */
#include "platform/media/Picture.h"

#include <stb_image.h>

#include <map>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"

namespace sg {
namespace {

struct Entry {
    Picture picture;
    std::uint64_t serial = 0;
};

struct PictureState {
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, Entry, std::less<>> pictures;
    // Starts at 1, so a registered picture does not get the 0 that Serial returns for an unknown
    // name.
    std::uint64_t nextSerial = 1;
};

PictureState& S() {
    static PictureState s;
    return s;
}

const bool kRegistered = [] {
    RegisterProcessReset([] { S() = PictureState{}; });
    return true;
}();

// Returns nullopt so that a failed check can log and leave in one statement.
std::nullopt_t Refuse(std::string_view what, const std::string& why) {
    Log::Write("picture: " + std::string(what) + " not shown: " + why);
    return std::nullopt;
}

}  // namespace

std::optional<Picture> DecodeImage(std::string_view bytes, std::string_view what, std::size_t maxBytes) {
    if (bytes.empty()) return Refuse(what, "no bytes");
    // The second test keeps the cast to int below in range even when a caller passes a huge
    // maxBytes.
    if (bytes.size() > maxBytes || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return Refuse(what, "larger than " + std::to_string(maxBytes) + " bytes");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels))
        return Refuse(what, std::string("not a picture (") + stbi_failure_reason() + ")");
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
        return Refuse(what, std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                                std::to_string(kMaxPictureSide) + "x" + std::to_string(kMaxPictureSide));
    // The final 4 forces RGBA output whatever the file holds, so a 2x3 picture is always 24 bytes;
    // channels still receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) return Refuse(what, std::string("broken picture (") + stbi_failure_reason() + ")");
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return p;
}

void Pictures::Register(std::string name, Picture picture) {
    auto& s = S();
    Entry& e = s.pictures[std::move(name)];
    e.picture = std::move(picture);
    e.serial = s.nextSerial++;
}

void Pictures::Remove(std::string_view name) {
    auto& map = S().pictures;
    auto it = map.find(name);
    if (it != map.end()) map.erase(it);
}

// The pointer leads into the table: registering the name again changes the picture behind it,
// while Remove or a reset leaves it dangling.
const Picture* Pictures::Find(std::string_view name) {
    auto& map = S().pictures;
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second.picture;
}

std::uint64_t Pictures::Serial(std::string_view name) {
    auto& map = S().pictures;
    auto it = map.find(name);
    return it == map.end() ? 0 : it->second.serial;
}

std::vector<std::string> Pictures::Names() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : S().pictures) out.push_back(name);
    return out;
}

}  // namespace sg
