/*
 * Keeps, for a scene, a list of the holds on its input in the order they were taken. An InputHold
 * adds itself with Take and goes with Release, at once or by way of ReleaseAfter; Take and Release
 * report to changed_. InputHolds answers queries from the list and sweeps out expired holds in
 * OnLateUpdate. The two sides keep plain pointers to each other, so the destructor of each unlinks
 * the other.
 */
#include "scenekit/InputHold.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Time.h"

namespace kit {

InputHold::InputHold(HoldKind kind, Changed changed) : kind_(kind), changed_(changed) {}

InputHold::~InputHold() {
    // The holder goes (with its scene, or on its own): the hold goes with it, quietly; whoever
    // asks the scene next sees it gone.
    if (holds_) std::erase(holds_->holds_, this);
}

void InputHold::Take(sg::Scene& scene, std::string why) {
    InputHolds& holds = InputHolds::Of(scene);
    if (holds_ && holds_ != &holds) std::erase(holds_->holds_, this);
    if (holds_ == &holds) std::erase(holds.holds_, this);  // in front again: now the latest
    holds_ = &holds;
    holds.holds_.push_back(this);
    // Taking again cancels a pending timed release.
    releaseAt_ = -1;
    why_ = std::move(why);
    Notify();
}

void InputHold::Release() {
    if (!holds_) return;
    std::erase(holds_->holds_, this);
    // Fetched before holds_ is cleared; changed_ runs last so that it sees the scene without this
    // hold.
    sg::Scene& scene = holds_->scene_;
    holds_ = nullptr;
    releaseAt_ = -1;
    if (changed_ && !scene.TearingDown()) changed_(scene);
}

void InputHold::ReleaseAfter(float seconds) {
    if (!Taken()) return;
    if (seconds <= 0) {
        Release();
        return;
    }
    // At time 10 with 0.5 seconds, Taken() turns false at 10.5, but the hold stays listed and
    // changed_ waits until the next OnLateUpdate.
    releaseAt_ = sg::Time::time + seconds;
}

bool InputHold::Taken() const {
    return holds_ && (releaseAt_ < 0 || sg::Time::time < releaseAt_);
}

sg::Scene* InputHold::HeldScene() const {
    return Taken() ? &holds_->scene_ : nullptr;
}

void InputHold::SetLeave(std::string cost, std::function<void()> leave) {
    leaveCost_ = std::move(cost);
    leave_ = std::move(leave);
}

void InputHold::Leave() {
    if (!leave_) {
        sg::Log::Write("input hold: nothing to leave");
        return;
    }
    // A copy: leaving may end the holder, and this hold with it.
    const std::function<void()> leave = leave_;
    leave();
}

void InputHold::Notify() {
    if (changed_ && holds_) changed_(holds_->scene_);
}

// For a list that is being destroyed: no erase and no changed_, and the cleared pointer keeps
// ~InputHold from touching the list later.
void InputHold::Forget() {
    holds_ = nullptr;
    releaseAt_ = -1;
}

InputHolds::~InputHolds() {
    for (InputHold* h : holds_) h->Forget();
}

void InputHolds::OnLateUpdate() {
    // Gathered first because Release erases from holds_, which would invalidate a loop over it.
    std::vector<InputHold*> due;
    for (InputHold* h : holds_)
        if (!h->Taken()) due.push_back(h);
    for (InputHold* h : due) h->Release();
}

bool InputHolds::Any() const {
    return Latest() != nullptr;
}

bool InputHolds::Any(HoldKind kind) const {
    return Latest(kind) != nullptr;
}

int InputHolds::Count(HoldKind kind) const {
    return static_cast<int>(std::count_if(holds_.begin(), holds_.end(),
                                          [kind](InputHold* h) { return h->Kind() == kind && h->Taken(); }));
}

InputHold* InputHolds::Latest() const {
    // Walked backwards because Take appends; Taken() passes over holds that have expired but are
    // not yet swept out.
    for (auto it = holds_.rbegin(); it != holds_.rend(); ++it)
        if ((*it)->Taken()) return *it;
    return nullptr;
}

InputHold* InputHolds::Latest(HoldKind kind) const {
    for (auto it = holds_.rbegin(); it != holds_.rend(); ++it)
        if ((*it)->Kind() == kind && (*it)->Taken()) return *it;
    return nullptr;
}

std::vector<InputHold*> InputHolds::Taken() const {
    std::vector<InputHold*> out;
    for (InputHold* h : holds_)
        if (h->Taken()) out.push_back(h);
    return out;
}

}  // namespace kit
