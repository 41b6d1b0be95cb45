/*
 * Keeps the table of clips by name, plus a copy taken at the first reset that later resets go back
 * to. Register() fills the live table, which Get() and Names() read.
 */
#include "platform/media/AudioClip.h"

#include <cmath>
#include <map>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"

namespace sg {
namespace {

struct ClipTable {
    std::map<std::string, AudioClip, std::less<>> clips;
    std::map<std::string, AudioClip, std::less<>> atLaunch;
    bool launched = false;  // the first reset has run and atLaunch holds the launch table
};

ClipTable& T() {
    static ClipTable t;
    return t;
}

const bool kReset = [] {
    RegisterProcessReset([] {
        auto& t = T();
        // The first reset only takes the copy, so restoring changes nothing. From the second on,
        // clips added and lengths changed since then are undone.
        if (!t.launched) {
            t.atLaunch = t.clips;
            t.launched = true;
        }
        t.clips = t.atLaunch;
    });
    return true;
}();

}  // namespace

bool AudioClips::Register(std::string_view name, float lengthSeconds) {
    if (name.empty()) {
        Log::Write("audio: a clip needs a name");
        return false;
    }
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0) {
        Log::Write("audio: clip " + std::string(name) + " has a bad length " + std::to_string(lengthSeconds));
        return false;
    }
    auto& clips = T().clips;
    auto it = clips.find(name);
    if (it == clips.end()) it = clips.emplace(std::string(name), AudioClip{std::string(name), 0}).first;
    // A known clip is changed in place, so a pointer from an earlier Get() stays good and shows
    // the new length.
    it->second.length = lengthSeconds;
    return true;
}

const AudioClip* AudioClips::Get(std::string_view name) {
    auto& clips = T().clips;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (auto& [name, clip] : T().clips) out.push_back(name);
    return out;
}

}  // namespace sg
