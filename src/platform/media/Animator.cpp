/*
 * Tracks a named state, the time spent in it and a set of parameters, without deriving state
 * changes from those parameters. Play() enters a state and zeroes its time, Update() moves the
 * time on, and OnEnable() restarts by calling Play().
 */
#include "platform/media/Animator.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Time.h"

namespace sg {

SG_REGISTER(Animator) {
    r.Field("defaultState", &Animator::defaultState);
    r.Field("states", &Animator::states);
    r.Field("speed", &Animator::speed);
    r.Op("Play", &Animator::Play);
    r.Op("SetInteger", &Animator::SetInteger);
    r.Op("SetBool", &Animator::SetBool);
    r.Op("SetTrigger", &Animator::SetTrigger);
    r.Op("ResetTrigger", &Animator::ResetTrigger);
    r.Getter("state", &Animator::CurrentState);
    r.Getter("stateTime", &Animator::StateTime);
    r.Getter("plays", &Animator::plays);
}

bool Animator::CheckName(std::string_view what, std::string_view name) const {
    if (!name.empty()) return true;
    Log::Write("animator: " + std::string(what) + " on " + gameObject().Path() + " without a name");
    return false;
}

void Animator::Play(std::string stateName) {
    if (!CheckName("Play", stateName)) return;
    // A refused name leaves the current state, its time and the play count as they were.
    if (!states.empty() && std::find(states.begin(), states.end(), stateName) == states.end()) {
        Log::Write("animator: " + gameObject().Path() + " has no state \"" + stateName + "\"");
        return;
    }
    state_ = std::move(stateName);
    stateTime_ = 0;
    ++plays_;
}

void Animator::SetInteger(std::string name, int value) {
    if (CheckName("SetInteger", name)) ints_[std::move(name)] = value;
}

// Looks up with find(), so asking for an unknown name does not add an entry.
int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::SetBool(std::string name, bool value) {
    if (CheckName("SetBool", name)) bools_[std::move(name)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string name) {
    if (!CheckName("SetTrigger", name)) return;
    // Counts every named call, even when the trigger is already set. This must come before the
    // insert, which moves the name away.
    ++triggerCounts_[name];
    triggers_.insert(std::move(name));
}

void Animator::ResetTrigger(std::string name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) triggers_.erase(it);
}

bool Animator::GetTrigger(std::string_view name) const {
    return triggers_.find(name) != triggers_.end();
}

int Animator::TriggerCount(std::string_view name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

void Animator::OnEnable() {
    // Drops only the pending triggers; triggerCounts_ keeps its totals across shows.
    triggers_.clear();
    if (!defaultState.empty())
        Play(defaultState);
    else
        stateTime_ = 0;
}

void Animator::Update() {
    // With a step of 0.02 and speed 2 this adds 0.04; with speed -1 it adds 0, so the time stands
    // still.
    stateTime_ += Time::deltaTime * std::max(speed, 0.0f);
}

}  // namespace sg
