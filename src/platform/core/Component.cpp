/*
 * Carries out enabling, delayed calls, sequences and calls by operation name for a component. No
 * schedule is kept here: timers and coroutines are handed to the owning scene, reached through
 * object_, with this component as their owner. object_ must therefore be set before anything is
 * scheduled, which GameObject::AddComponentRaw does.
 */
#include "platform/core/Component.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace sg {

Component::~Component() = default;

Scene& Component::scene() const {
    return object_->GetScene();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // On a hidden object or during a scene build only the flag changes; RefreshActive or Wake
    // reads it later through ApplyEnable.
    if (!object_->ActiveInHierarchy() || object_->GetScene().Building()) return;
    if (on)
        object_->ApplyEnable(*this);
    else
        object_->ApplyDisable(*this);
}

namespace {
// A delayed call names an operation that will run later; say at once when the name is wrong.
bool CheckDelayedOp(const Component& c, std::string_view op) {
    if (c.Type().FindOp(op)) return true;
    Log::Write("delayed call of unknown operation " + c.Type().name + "." + std::string(op));
    return false;
}
}  // namespace

void Component::Invoke(std::string_view op, float delay) {
    if (CheckDelayedOp(*this, op)) scene().AddTimer(this, std::string(op), Time::time + delay, 0, false);
}

void Component::ReportUnregistered(const TypeInfo& type) const {
    Log::Write("delayed call of an operation that " + type.name + " does not register");
}

void Component::InvokeRepeating(std::string_view op, float delay, float period) {
    if (!(period > 0)) {
        // A repeat with no period would fire every frame for ever: refuse it.
        Log::Write("repeating call of " + Type().name + "." + std::string(op) + " needs a period above 0");
        return;
    }
    // The due time is absolute game time: at time 10, a delay of 2 and a period of 0.5 give a
    // first call at 12.
    if (CheckDelayedOp(*this, op)) scene().AddTimer(this, std::string(op), Time::time + delay, period, true);
}

void Component::CancelInvoke() {
    scene().CancelTimers(this, {});
}
void Component::CancelInvoke(std::string_view op) {
    scene().CancelTimers(this, op);
}
bool Component::IsInvoking(std::string_view op) const {
    return object_->GetScene().HasTimer(this, op);
}

void Component::StartSequence(Sequence seq) {
    auto h = seq.Release();
    // An empty sequence has no handle and starts nothing.
    if (h) scene().StartSequence(this, h);
}

bool Component::CallOp(std::string_view op, const std::vector<std::string>& args) {
    const OpInfo* info = Type().FindOp(op);
    if (!info) {
        Log::Write(Type().name + " has no operation " + std::string(op));
        return false;
    }
    return info->call(this, args);
}

void Wait::await_suspend(Sequence::Handle h) const {
    // The promise must already carry its scene and id when the first wait is reached, since both
    // are read here.
    h.promise().scene->ScheduleResume(h.promise().id, seconds);
}

}  // namespace sg
