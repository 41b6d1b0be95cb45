#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sg {

// A sound the game can play: its name and how long it lasts at normal pitch. The sound data
// itself belongs to the desktop backend; the game only needs to know when a sound is over.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

// The process-wide table of known sounds, by name. The game registers its sounds at start-up;
// sources look their clip up by name when they play.
//
// Clips registered before the first ResetProcessState() (the game's static sound table) are part
// of a freshly launched process and come back on every reset; clips added later are dropped by it.
class AudioClips {
  public:
    // Adds a clip or changes the length of a known one. An empty name or a negative or non-finite
    // length is refused with a log line.
    static bool Register(std::string_view name, float lengthSeconds);
    // The clip with this name, or null when there is none. The pointer stays good until the
    // table is reset.
    static const AudioClip* Get(std::string_view name);
    static std::vector<std::string> Names();  // sorted
};

}  // namespace sg
