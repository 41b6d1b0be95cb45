#pragma once
#include <string>

#include "platform/core/Engine.h"

// Makes a shown amount (money, gold) count up when it grows: the Text's value changes at once,
// as the saved value does, and the number drawn runs from the old amount to the new one in
// kRollSeconds of game time (Text::passing). An amount that shrinks, or a text that is not a
// whole number in one script's digits, shows at once.
class CountUp : public sg::Component {
    SG_COMPONENT(CountUp)
  public:
    static constexpr float kRollSeconds = 0.5f;

    // The amount drawn now: the value itself once the count is over (0 for a text that is no number).
    long long Shown() const { return shown_; }
    bool Counting() const { return elapsed_ < kRollSeconds; }

    void LateUpdate() override;

  private:
    std::string seen_;  // the value the count last started from or ended at
    bool started_ = false;
    long long from_ = 0, to_ = 0, shown_ = 0;
    float elapsed_ = kRollSeconds;
};

namespace kit {
// Makes the amount on `text` (an object with a Text) count up.
CountUp& CountsUp(sg::GameObject& text);
}  // namespace kit
