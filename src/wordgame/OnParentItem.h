#pragma once
#include "platform/core/Engine.h"

// A letter key's body: sounds when it knocks into another body.
class OnParentItem : public sg::Component {
    SG_COMPONENT(OnParentItem)
  public:
    void OnCollisionEnter(const sg::Collision& collision) override;
};
