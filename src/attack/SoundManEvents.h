#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace sg {
class AudioSource;
}

// The game's event sounds and texts, data only: the attack missions and the hub pick their clips
// and texts from these lists and play them on `event_audio`.
class SoundManEvents : public sg::Component {
    SG_COMPONENT(SoundManEvents)
  public:
    std::vector<std::string> moghadame_sounds, select_missle_sounds, select_target_sounds,
        fire_missle_success_sounds, fire_missle_lost_sounds, level_win_sounds, level_lost_sounds;
    std::vector<std::string> moghadame_texts, level_lost_texts, level_win_texts;
    sg::Ref<sg::AudioSource> event_audio;
    sg::ObjectRef txt_moghadame, txt_last;
};

// Plays `clip` on the event source: the source stops what it plays and starts the clip. Nothing
// happens without a source; an empty clip name gets a log line.
void PlayEventClip(SoundManEvents* sounds, const std::string& clip);
