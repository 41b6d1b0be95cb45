#pragma once
#include <string>

#include "platform/core/Engine.h"

// A letter key's trace part (with its trigger): adds its letter to the trace the first time the
// pointer touches it in a trace.
class ItemOfWordsMan : public sg::Component {
    SG_COMPONENT(ItemOfWordsMan)
  public:
    std::string Name;  // the key's letter
    bool isUsed = false;
    sg::ObjectRef IsUsedObj;  // the highlight shown while the key is in the trace

    // The touch sound's pitch is drawn from this range, so each key of a trace sounds a little
    // different.
    static constexpr float kPitchLow = 0.8f, kPitchHigh = 1.5f;

    void OnTriggerEnter(sg::Collider& other) override;
    void Update() override;
    void ClearMark();
};
