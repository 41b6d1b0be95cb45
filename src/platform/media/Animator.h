#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace sg {

// The animation state of a model or a UI element: which named state it is in, how far into it,
// and the parameters game code sets for it. The desktop backend turns the state into motion;
// the game and tests only read and drive the state.
//
// Each time the component is enabled or its object shown, the animation restarts: it enters
// defaultState (when one is set) from its beginning and pending triggers are dropped. Integer and
// bool parameters keep their values.
class Animator : public Component {
    SG_COMPONENT(Animator)
  public:
    // The state entered on show; empty keeps whatever state it was in.
    std::string defaultState;
    // The states this animator has. Empty: any name is taken. Otherwise Play() refuses a name
    // that is not listed.
    std::vector<std::string> states;
    float speed = 1.0f;  // playback rate of the state time (below 0 counts as 0)

    // Enters a state from its beginning (again, if it is the current one).
    void Play(std::string stateName);
    std::string CurrentState() const { return state_; }
    bool IsInState(std::string_view stateName) const { return state_ == stateName; }
    // Seconds of game time times speed since the state was entered.
    float StateTime() const { return stateTime_; }
    // States entered since the component was created (restarts on show included).
    int plays() const { return plays_; }

    void SetInteger(std::string name, int value);
    int GetInteger(std::string_view name) const;  // 0 when never set
    void SetBool(std::string name, bool value);
    bool GetBool(std::string_view name) const;  // false when never set
    // A trigger stays set until ResetTrigger or the next show.
    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    bool GetTrigger(std::string_view name) const;
    // Times SetTrigger was called for this name.
    int TriggerCount(std::string_view name) const;

    void OnEnable() override;
    void Update() override;

  private:
    bool CheckName(std::string_view what, std::string_view name) const;

    std::string state_;
    float stateTime_ = 0;
    int plays_ = 0;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> bools_;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> triggerCounts_;
};

}  // namespace sg
