/*
 * Exposes the event clip and text lists together with the shared source, and plays one named clip
 * at a time on it, so a new event cuts off the one before.
 */
#include "attack/SoundManEvents.h"

#include "platform/base/Log.h"
#include "platform/media/AudioSource.h"

SG_REGISTER(SoundManEvents) {
    r.Field("moghadame_sounds", &SoundManEvents::moghadame_sounds);
    r.Field("select_missle_sounds", &SoundManEvents::select_missle_sounds);
    r.Field("select_target_sounds", &SoundManEvents::select_target_sounds);
    r.Field("fire_missle_success_sounds", &SoundManEvents::fire_missle_success_sounds);
    r.Field("fire_missle_lost_sounds", &SoundManEvents::fire_missle_lost_sounds);
    r.Field("level_win_sounds", &SoundManEvents::level_win_sounds);
    r.Field("level_lost_sounds", &SoundManEvents::level_lost_sounds);
    r.Field("moghadame_texts", &SoundManEvents::moghadame_texts);
    r.Field("level_lost_texts", &SoundManEvents::level_lost_texts);
    r.Field("level_win_texts", &SoundManEvents::level_win_texts);
    r.Field("event_audio", &SoundManEvents::event_audio);
    r.Field("txt_moghadame", &SoundManEvents::txt_moghadame);
    r.Field("txt_last", &SoundManEvents::txt_last);
}

void PlayEventClip(SoundManEvents* sounds, const std::string& clip) {
    // The pointer is tested before its source is read, and a missing one ends the call silently,
    // ahead of the check that logs an empty name.
    if (!sounds || !sounds->event_audio) return;
    if (clip.empty()) {
        sg::Log::Write("event clip without a name; nothing played");
        return;
    }
    // The clip is assigned before Play, which would otherwise start the previous one again.
    sounds->event_audio->clip = clip;
    sounds->event_audio->Stop();
    sounds->event_audio->Play();
}
