#include "wordgame/StoryPictures.h"

#include <array>
#include <string_view>

#include "platform/media/Picture.h"
#include "wordgame/WordStories.h"

namespace StoryPictures {

namespace {

// Where the rig stands to look down at a ground point from a height at the city's pitch.
constexpr float kPitch = 35.0f;
constexpr float kCotPitch = 1.4281480f;  // 1 / tan(35 degrees)
constexpr sg::Vec3 Over(float x, float y, float z, float height) {
    return {x, y + height, z - height * kCotPitch};
}

constexpr Place kPlaces[] = {
    {"lane", Over(-42, 1, -31, 11), kPitch, 0},      // the old quarter's houses
    {"square", Over(0, 0, -1, 9), kPitch, 0},        // the main square, its fountain and trees
    {"school", Over(-34, 2, -26, 7), kPitch, 0},     // the school
    {"bakery", Over(-40, 1.5f, -34, 7), kPitch, 0},  // the bakery and the shop beside it
    {"bazaar", Over(0, 2, -8, 7), kPitch, 0},        // the bazaar's domes and arches
    {"clinic", Over(-50, 2, -26, 7), kPitch, 0},     // the clinic
    {"skyline", Over(0, 0, 6, 24), kPitch, 0},       // the rebuilt city centre
    {"workshop", Over(-34, 2, -18, 7), kPitch, 0},   // the workshop
    {"harbour", Over(-34, 0, 40, 13), kPitch, 0},    // the quay, the warehouses' cranes, the ship
    {"cinema", Over(-8, 2, -8, 7), kPitch, 0},       // the cinema
};

// The place of each level's story, by level (WordStories.cpp tells them).
constexpr std::array<const char*, WordStories::kLevels> kStoryPlaces{
    "lane",    "square",   "school",  "bakery",   "lane",
    "bakery",  "lane",     "skyline", "lane",     "square",  // 0
    "bakery",  "lane",     "square",  "skyline",  "school",
    "lane",    "clinic",   "lane",    "bakery",   "square",  // 10
    "lane",    "skyline",  "lane",    "square",   "school",
    "lane",    "square",   "square",  "bazaar",   "lane",  // 20
    "bazaar",  "lane",     "lane",    "lane",     "clinic",
    "skyline", "lane",     "bakery",  "lane",     "lane",  // 30
    "skyline", "square",   "square",  "lane",     "lane",
    "bazaar",  "lane",     "bakery",  "workshop", "bazaar",  // 40
    "square",  "workshop", "lane",    "bazaar",   "lane",
    "cinema",  "skyline",  "skyline", "lane",     "skyline",  // 50
    "harbour",                                                // 60
};

}  // namespace

std::span<const Place> Places() {
    return kPlaces;
}

const Place& PlaceOf(int level) {
    if (level >= 0 && level < WordStories::kLevels)
        for (const Place& p : kPlaces)
            if (std::string_view(p.name) == kStoryPlaces[level]) return p;
    return kPlaces[0];
}

std::string PictureName(int level) {
    return std::string("story:") + PlaceOf(level).name;
}

int RegisterAll() {
    int registered = 0;
    for (const File& f : Files()) {
        const std::string name = std::string("story:") + f.name;
        if (sg::Pictures::Find(name)) {
            ++registered;
            continue;
        }
        auto picture = sg::DecodeImage({reinterpret_cast<const char*>(f.bytes), f.size}, name);
        if (!picture) continue;  // DecodeImage has logged why
        sg::Pictures::Register(name, std::move(*picture));
        ++registered;
    }
    return registered;
}

}  // namespace StoryPictures
