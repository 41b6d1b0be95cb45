#pragma once
#include <string>

#include "platform/core/Engine.h"

class TranslateMan;

// The message popup: one line of text that hides itself `delay` + 0.01 s after it was shown.
// A new message while it is shown only replaces the text; the running time is kept.
class MassageMan : public sg::Component {
    SG_COMPONENT(MassageMan)
  public:
    std::string massage;  // kept for the scene data; the behaviour does not use it
    int delay = 3;
    float timer = 0;
    sg::ObjectRef txt_mas;  // the object with the popup's text

    void Update() override;
    void HideMe();
};

// The message operation that several components share: shows the popup object and sets its
// text to pool text `id` of the scene's text manager, or to a literal text.
void ShowPoolMessage(sg::GameObject* popup, const TranslateMan* translateMan, int id);
void ShowTextMessage(sg::GameObject* popup, const std::string& text);
