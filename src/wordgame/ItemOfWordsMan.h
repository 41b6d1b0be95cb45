#pragma once
#include <string>

#include "platform/core/Engine.h"

// A letter key's trace part (on the key's child 0, with its trigger): adds its letter to the
// trace the first time the pointer touches it in a trace.
class ItemOfWordsMan : public sg::Component {
    SG_COMPONENT(ItemOfWordsMan)
  public:
    std::string Name;  // the key's letter
    bool isUsed = false;
    sg::ObjectRef IsUsedObj;  // the highlight shown while the key is in the trace

    void OnTriggerEnter(sg::Collider& other) override;
    void Update() override;
    void ClearMark();
};
