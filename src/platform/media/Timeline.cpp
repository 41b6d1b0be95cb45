/*
 * Plays a clip by moving a playhead and, at each step, posing the tracks before calling the events
 * it has reached. Play has Prepare sort the keys, which ApplyPose relies on, and build order_, the
 * list of event indices that FireDue walks. The flags in fired_ mark what the current pass has
 * called. A called operation may play or stop this same timeline, so both change generation_, and
 * Fire compares it around the call to make Advance give up the frame.
 */
#include "platform/media/Timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/core/Time.h"

namespace sg {

SG_REGISTER(Timeline) {
    r.Field("duration", &Timeline::duration);
    r.Field("loop", &Timeline::loop);
    r.Field("speed", &Timeline::speed);
    r.Field("playOnAwake", &Timeline::playOnAwake);
    r.Op("Play", &Timeline::Play);
    r.Op("Stop", &Timeline::Stop);
    r.Getter("isPlaying", &Timeline::isPlaying);
    r.Getter("time", &Timeline::time);
    r.Getter("length", &Timeline::Length);
    r.Getter("plays", &Timeline::plays);
}

namespace {
// A looping clip catches up at most this many whole passes in one frame.
constexpr int kMaxPassesPerFrame = 100;

std::string TimeText(float seconds) {
    return FieldCodec<float>::ToText(seconds) + " s";
}
}  // namespace

void Timeline::AddKey(GameObject* target, float time, Vec3 position, Vec3 euler) {
    if (!target) {
        Log::Write("timeline: " + gameObject().Path() + " was given a key without an object");
        return;
    }
    for (auto& t : tracks)
        if (t.target == target) {
            // Appended unsorted; Prepare puts the keys in time order at the next Play.
            t.keys.push_back({time, position, euler});
            return;
        }
    tracks.push_back({ObjectRef(target), {{time, position, euler}}});
}

void Timeline::AddEvent(float time, Component* target, std::string op, std::vector<std::string> args) {
    events.push_back({time, Ref<Component>(target), std::move(op), std::move(args), false});
}

void Timeline::AddEndEvent(Component* target, std::string op, std::vector<std::string> args) {
    events.push_back({0, Ref<Component>(target), std::move(op), std::move(args), true});
}

// Worked out afresh on each call. With keys at 0 and 2 and an event at 3 it gives 3, but a
// duration of 2.5 overrides that. At-end events and times that are not finite do not count.
float Timeline::Length() const {
    if (std::isfinite(duration) && duration > 0) return duration;
    float last = 0;
    for (auto& t : tracks)
        for (auto& k : t.keys)
            if (std::isfinite(k.time)) last = std::max(last, k.time);
    for (auto& e : events)
        if (!e.AtEnd() && std::isfinite(e.time)) last = std::max(last, e.time);
    return last;
}

// Sorts the keys, drops unusable ones and lists the timed events in the order they are called.
void Timeline::Prepare() {
    const std::string path = gameObject().Path();
    if (!std::isfinite(duration) || duration < 0)
        Log::Write("timeline: " + path + " has duration " + TimeText(duration) +
                   "; using its keys and events");
    for (auto& t : tracks) {
        const size_t before = t.keys.size();
        std::erase_if(t.keys, [](const TimelineKey& k) { return !std::isfinite(k.time); });
        if (t.keys.size() != before)
            Log::Write("timeline: " + path + " dropped keys whose time is not a number");
        // The sort is stable, so two keys at the same time between others make a jump: the object
        // moves toward the first and, on reaching that time, takes the second.
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; });
    }
    const float length = Length();
    for (const TimelineEvent& e : events) {
        if (e.AtEnd()) continue;
        if (!std::isfinite(e.time))
            Log::Write("timeline: " + path + " event " + e.op +
                       " has a time that is not a number; never called");
        else if (e.time > length)
            Log::Write("timeline: " + path + " event " + e.op + " at " + TimeText(e.time) +
                       " is past the end (" + TimeText(length) + "); it is called at the end");
    }
    OrderEvents();
    fired_.assign(events.size(), false);
}

void Timeline::OrderEvents() {
    order_.clear();
    for (size_t i = 0; i < events.size(); ++i)
        if (!events[i].AtEnd() && std::isfinite(events[i].time)) order_.push_back(i);
    std::stable_sort(order_.begin(), order_.end(),
                     [this](size_t a, size_t b) { return events[a].time < events[b].time; });
}

void Timeline::Play() {
    if (!isActiveAndEnabled()) {
        Log::Write("timeline: Play on " + gameObject().Path() + ", which is hidden or disabled");
        return;
    }
    // Written as a negation so that a NaN speed is reported too.
    if (!(speed >= 0))
        Log::Write("timeline: " + gameObject().Path() + " has speed " + TimeText(speed) + "; it holds still");
    ++generation_;
    Prepare();
    if (loop && Length() <= 0) {
        Log::Write("timeline: " + gameObject().Path() + " loops but has no length; it plays once");
    }
    playing_ = true;
    time_ = 0;
    ++plays_;
    ApplyPose(0);
}

void Timeline::Stop() {
    ++generation_;
    playing_ = false;
}

void Timeline::OnEnable() {
    if (playOnAwake) Play();
}

void Timeline::OnDisable() {
    if (playing_) Stop();
}

void Timeline::Update() {
    if (!playing_) return;
    // NaN also fails this test and becomes 0. Advance still runs with a zero step, so events due
    // at time 0 are called even when the clip holds still.
    const float rate = speed > 0 ? speed : 0.0f;
    Advance(Time::deltaTime * rate);
}

void Timeline::ApplyPose(float t) {
    for (auto& track : tracks) {
        GameObject* obj = track.target.Get();
        const auto& keys = track.keys;
        if (!obj || keys.empty()) continue;
        if (t <= keys.front().time) {
            obj->localPosition = keys.front().position;
            obj->localRotation = Quat::Euler(keys.front().euler);
            continue;
        }
        if (t >= keys.back().time) {
            obj->localPosition = keys.back().position;
            obj->localRotation = Quat::Euler(keys.back().euler);
            continue;
        }
        // keys[i].time <= t < keys[i + 1].time, so the span is never empty.
        auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float v, const TimelineKey& k) { return v < k.time; });
        const TimelineKey& b = *next;
        const TimelineKey& a = *(next - 1);
        // With keys at 1 and 3, t = 1.5 gives u = 0.25.
        const float u = (t - a.time) / (b.time - a.time);
        obj->localPosition = Lerp(a.position, b.position, u);
        obj->localRotation = Slerp(Quat::Euler(a.euler), Quat::Euler(b.euler), u);
    }
}

bool Timeline::Fire(size_t index) {
    // Marked before the call: if the operation calls Play, the flags are reset for the new run,
    // and marking afterwards would make that run skip this event.
    fired_[index] = true;
    // Copied: the call may change the event list.
    const TimelineEvent e = events[index];
    const uint64_t gen = generation_;
    Component* target = e.target.Get();
    if (!target) {
        Log::Write("timeline: " + gameObject().Path() + " event " + e.op +
                   " has no target (gone or never set)");
    } else if (!target->CallOp(e.op, e.args)) {
        Log::Write("timeline: " + gameObject().Path() + " could not call " + target->Type().name + "." +
                   e.op + " with " + std::to_string(e.args.size()) + " argument(s)");
    }
    // A missing target or a failed call still counts as called and returns true; only a Play or
    // Stop during the call gives false.
    return generation_ == gen;
}

bool Timeline::FireDue(float limit) {
    if (fired_.size() != events.size()) {
        // The list changed while playing: events added since are called from now on.
        fired_.resize(events.size(), false);
        OrderEvents();
    }
    for (size_t k = 0; k < order_.size(); ++k) {
        const size_t i = order_[k];
        // A called operation may have shortened the event list, so an index in order_ can lie past
        // its end.
        if (i >= events.size() || fired_[i]) continue;
        // order_ is sorted by time, so nothing after this one is due either.
        if (events[i].time > limit) break;
        if (!Fire(i)) return false;
    }
    return true;
}

bool Timeline::FireAtEnd() {
    // The bound on fired_ leaves out events that an operation has just added, which have no flag
    // yet.
    for (size_t i = 0; i < events.size() && i < fired_.size(); ++i)
        if (!fired_[i] && events[i].AtEnd())
            if (!Fire(i)) return false;
    return true;
}

void Timeline::Advance(float step) {
    const float length = Length();
    float target = time_ + step;
    int passes = 0;
    while (true) {
        if (target < length) {
            time_ = target;
            ApplyPose(time_);
            FireDue(time_);
            return;
        }
        time_ = length;
        ApplyPose(length);
        // The infinite limit also takes in events timed after the end of the clip.
        if (!FireDue(std::numeric_limits<float>::infinity()) || !FireAtEnd()) return;
        // The length test ends a looping clip of zero length, which would otherwise repeat here
        // without using up any time.
        if (!loop || length <= 0) {
            playing_ = false;
            return;
        }
        // Next pass.
        target -= length;
        // At the cap the remainder drops below one pass, so the next turn leaves the loop. With
        // length 0.5 and a step of 100 from the start, 100 passes run and the other 100 are
        // skipped, without events or a count in plays_.
        if (++passes >= kMaxPassesPerFrame) target = std::fmod(target, length);
        time_ = 0;
        std::fill(fired_.begin(), fired_.end(), false);
        ++plays_;
    }
}

}  // namespace sg
