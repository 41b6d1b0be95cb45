#pragma once
#include <string>

#include "platform/core/Engine.h"

class TranslateMan;

// The message popup: one line of text that hides itself `delay` + 0.01 s after it was shown.
// A new message while it is shown only replaces the text; the running time is kept.
//
// A message never stands on the buttons of the panel in front (above all the one that closes
// it): where its place would cover them, it shows at the other edge of the screen instead. It
// takes no presses, so a tap where it shows reaches what is under it.
class MassageMan : public sg::Component {
    SG_COMPONENT(MassageMan)
  public:
    std::string massage;  // kept for the scene data; the behaviour does not use it
    int delay = 3;
    float timer = 0;
    sg::ObjectRef txt_mas;  // the object with the popup's text

    void Update() override;
    void HideMe();
    // Puts the popup in its own place, or at the other edge where its own covers a button of the
    // panel in front.
    void KeepClear();

  private:
    bool homeKept_ = false;  // the popup's own place, read the first time it shows
    sg::Vec2 homeAnchorMin_, homeAnchorMax_, homePivot_, homePosition_;
};

// The message operation that several components share: shows the popup object and sets its
// text to pool text `id` of the scene's text manager, or to a literal text.
void ShowPoolMessage(sg::GameObject* popup, const TranslateMan* translateMan, int id);
void ShowTextMessage(sg::GameObject* popup, const std::string& text);
