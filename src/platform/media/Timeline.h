#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace sg {

// One pose of a track: where its object is (local position and Euler angles in degrees) at a
// time of the clip.
struct TimelineKey {
    float time = 0;
    Vec3 position;
    Vec3 euler;
};

// An object moved through keyed poses. Between two keys the position moves in a straight line and
// the rotation turns the shortest way; before the first key and after the last the object holds
// that key's pose. Keys may be listed in any order.
struct TimelineTrack {
    ObjectRef target;
    std::vector<TimelineKey> keys;
};

// A named operation called on a component when the playhead reaches a time. An event with atEnd
// set, or a negative time, is called when the clip reaches its end instead (after every timed
// event; a looping clip calls it at the end of each pass).
struct TimelineEvent {
    float time = 0;
    Ref<Component> target;
    std::string op;
    std::vector<std::string> args;
    bool atEnd = false;

    bool AtEnd() const { return atEnd || time < 0; }
};

// A short scripted scene: moves objects along keyed paths and calls operations at set times, in
// game time times speed. With playOnAwake it plays from the start each time the component is
// enabled or its object shown; hiding the object or disabling the component stops it where it
// is.
//
// The playhead advances in Update. Each frame the tracks take their pose for the new time first,
// then every event whose time has been reached and that has not been called in this pass is
// called, earliest first (events at the same time in list order), so a long frame that jumps
// over several events still calls each of them once. At the end of a pass the tracks take their
// final pose, the remaining timed events and then the at-end events are called, and the clip
// either stops or, when it loops, starts its next pass. An event that plays or stops this
// timeline ends the rest of that frame's work.
class Timeline : public Component {
    SG_COMPONENT(Timeline)
  public:
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineEvent> events;
    // Seconds of one pass. 0: up to the last key or timed event. Events timed after the end are
    // called at the end, before the at-end events.
    float duration = 0;
    bool loop = false;
    float speed = 1.0f;  // below 0 counts as 0
    bool playOnAwake = true;

    // Builders for scene code: a key on the target's track (made if needed) and events.
    void AddKey(GameObject* target, float time, Vec3 position, Vec3 euler = {});
    void AddEvent(float time, Component* target, std::string op, std::vector<std::string> args = {});
    void AddEndEvent(Component* target, std::string op, std::vector<std::string> args = {});

    // From the start: tracks take their first pose at once; events due at time 0 are called in
    // the next Update. A hidden or disabled timeline gets a log line and does not start.
    void Play();
    // Stops where it is; no more events are called.
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    // The length of one pass in seconds (duration, or the last key or event when it is 0).
    float Length() const;
    // Passes started since the component was created: plays, restarts on show and loops.
    int plays() const { return plays_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Prepare();
    void OrderEvents();
    void ApplyPose(float t);
    // Calls the timed events not yet called this pass with time <= limit; false when the timeline
    // was played or stopped from inside one of them.
    bool FireDue(float limit);
    bool FireAtEnd();
    bool Fire(size_t index);
    void Advance(float step);

    bool playing_ = false;
    float time_ = 0;
    int plays_ = 0;
    uint64_t generation_ = 0;    // changes on every Play and Stop
    std::vector<size_t> order_;  // timed events by time
    std::vector<bool> fired_;    // per event, this pass
};

}  // namespace sg
