#pragma once
#include <string>

#include "platform/core/Engine.h"

// Makes the player's vow: raises the shared vow counter on the server once, when its object
// first shows (the hub's vow panel, opened by the player). The answer is kept but not shown; the
// counter is read again at the next hub visit.
class ListNazrsControllers : public sg::Component {
    SG_COMPONENT(ListNazrsControllers)
  public:
    std::string lastAnswer;
    sg::ObjectRef gg_panel;  // the vow panel this component sits on

    void Start() override;
    void UpdateNazr();
    void ShowNazr();
    void HideNazr();
};
