#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "platform/core/Math.h"

// The pictures of the word game's story cards: views of the game's own city, rebuilt, at the
// places the stories happen in (a lane of houses, the square, the school, the bazaar...). Each
// level's story names one place; the picture of each place is a small JPEG made by
// tools/story_pictures.cpp and built into the game (src/wordgame/pictures).
namespace StoryPictures {

constexpr int kSide = 135;    // pixels a side
constexpr int kQuality = 55;  // the JPEG's quality, 1 to 100

// A place of the city and where the camera stands to show it.
struct Place {
    const char* name;
    sg::Vec3 camera;
    float pitch, yaw;  // degrees: down from level, round from +z
};
std::span<const Place> Places();

// The place the story of `level` happens in (the lane for a level outside the table).
const Place& PlaceOf(int level);
// The sprite name of the picture of `level`'s story: "story:" and its place's name.
std::string PictureName(int level);

// Decodes the built-in pictures and registers each under its sprite name (sg::Pictures), once a
// process; a picture that does not decode is left out with a log line. Returns how many are
// registered.
int RegisterAll();

// The built-in picture files, by place name (made by the build from src/wordgame/pictures).
struct File {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};
std::span<const File> Files();

}  // namespace StoryPictures
