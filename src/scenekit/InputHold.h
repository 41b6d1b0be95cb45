#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

// Who holds a scene's input, and for what. A panel in front of the city, a raid being fought, a
// battle's outcome on screen: each takes a hold of its own and gives back only that hold, so one
// panel closing never hands the city its taps while another is still in front, and nothing but
// its holder can end a hold. The holds of a scene are counted by the scene's InputHolds.
namespace kit {

// What a hold keeps from the player while it is taken.
class InputHolds;

enum class HoldKind {
    // A panel, a small game or an event is in front: the world behind it takes no taps.
    Panel,
    // A battle or a raid is being fought. Leaving it costs the player, so the back key and the
    // settings ask first (saying what leaving costs), and the language waits for its end.
    Battle,
    // A battle's outcome is on screen: only its own exit goes on from it. The back key, the
    // settings and the language wait until that exit has been pressed.
    Outcome,
};

// One hold on one scene's input, owned by the object that took it (a member of the component
// that opens the panel or runs the battle). It is given up by Release, by a release that falls
// due, by its holder's end, or when its scene goes.
class InputHold {
  public:
    // `changed` is told the scene whenever this hold is taken or given up (not when its scene
    // goes): the city keeps GamePlayState in step that way.
    using Changed = void (*)(sg::Scene&);
    explicit InputHold(HoldKind kind = HoldKind::Panel, Changed changed = nullptr);
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // Takes the hold on `scene`'s input. Taking it again keeps it one hold and drops a release
    // still on its way (a panel opened again just after it closed). `why` is what a tap the hold
    // kept from the world is told; empty: nothing is said.
    void Take(sg::Scene& scene, std::string why = {});
    // Gives the hold up now; a hold not taken stays so.
    void Release();
    // Gives it up `seconds` of game time from now, so that the press that closed a panel does not
    // land on what was behind it.
    void ReleaseAfter(float seconds);
    // Taken and not yet given up (a release that has fallen due counts as done).
    bool Taken() const;

    HoldKind Kind() const { return kind_; }
    const std::string& Why() const { return why_; }
    sg::Scene* HeldScene() const;

    // A battle's way out: what leaving it costs, in the player's words, and what leaving does
    // (it settles the battle the way its loss does). The settings panel offers it.
    void SetLeave(std::string cost, std::function<void()> leave);
    const std::string& LeaveCost() const { return leaveCost_; }
    bool CanLeave() const { return static_cast<bool>(leave_); }
    void Leave();

  private:
    friend class InputHolds;
    void Notify();
    void Forget();  // its scene goes: no release, no news

    HoldKind kind_;
    Changed changed_;
    InputHolds* holds_ = nullptr;  // the scene's holds while this hold is in them
    double releaseAt_ = -1;        // game time of a release on its way; below 0 none
    std::string why_;
    std::string leaveCost_;
    std::function<void()> leave_;
};

// The holds on one scene's input, in the order they were taken. A system of the scene: it goes
// with the scene, and the holds still in it go with it.
class InputHolds : public sg::SceneSystem {
  public:
    explicit InputHolds(sg::Scene& scene) : scene_(scene) {}
    ~InputHolds() override;
    static InputHolds& Of(sg::Scene& scene) { return scene.System<InputHolds>(); }

    // Gives up the holds whose release has fallen due, and tells their holders' listeners.
    void OnLateUpdate() override;

    bool Any() const;
    bool Any(HoldKind kind) const;
    int Count(HoldKind kind) const;
    // The hold taken last (of `kind`), or null.
    InputHold* Latest() const;
    InputHold* Latest(HoldKind kind) const;
    // Every hold taken, first taken first.
    std::vector<InputHold*> Taken() const;

  private:
    friend class InputHold;
    sg::Scene& scene_;
    std::vector<InputHold*> holds_;
};

}  // namespace kit
