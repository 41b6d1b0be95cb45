/*
 * Shows short messages in a popup that hides itself after a delay and moves out of the way of the
 * front panel's buttons. ShowPoolMessage looks up the text and passes it to ShowTextMessage, which
 * activates the popup, sets the text and then lets KeepClear choose the place. From then on Update
 * counts the time and calls HideMe. A listener registered at program start sends failed saves down
 * the same path.
 */
#include "scenekit/MassageMan.h"

#include <optional>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenekit/ObjHider.h"
#include "scenekit/PopupPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveJournal.h"

namespace {

// When progress cannot be saved, the running scene's message popup says so (once; the store
// tries again at every save and tells again only after a save has worked in between).
const bool kSaveAlarm = [] {
    SaveJournal::SetFailureListener([] {
        // The scene, its popup and its texts are looked up at the moment of failure, since the
        // listener outlives any one scene. The lookups include inactive objects, because a popup
        // with nothing to say is inactive.
        sg::Scene* scene = sg::Engine::CurrentScene();
        if (!scene) return;
        auto popups = scene->FindComponents<MassageMan>(true);
        auto texts = scene->FindComponents<TranslateMan>(true);
        if (popups.empty() || texts.empty()) return;
        ShowPoolMessage(&popups.front()->gameObject(), texts.front(), TextPool::kCannotSave);
    });
    // The value itself is of no interest: initialising the constant is what runs the registration.
    return true;
}();

}  // namespace

SG_REGISTER(MassageMan) {
    r.Op("HideMe", &MassageMan::HideMe);
    r.Field("delay", &MassageMan::delay);
    r.Field("timer", &MassageMan::timer);
    r.Field("massage", &MassageMan::massage);
}

void MassageMan::Update() {
    if (SelfHideTick(timer, delay)) HideMe();
}

void MassageMan::HideMe() {
    sg::Log::Write("hide me");
    gameObject().SetActive(false);
}

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x 10 and one starting at x 10 are clear of each other.
bool Overlap(const sg::Rect& a, const sg::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// How badly a place covers the panel's buttons: the button that closes the panel counts most.
int Covered(const sg::Rect& place, const std::vector<sg::Rect>& buttons, const sg::Rect* dismiss) {
    int n = 0;
    for (const sg::Rect& b : buttons) n += Overlap(place, b) ? 1 : 0;
    // This comes on top of the count above. Covering three ordinary buttons scores 3, while
    // covering a dismiss button that is also in the list scores 101.
    if (dismiss && Overlap(place, *dismiss)) n += 100;
    return n;
}

}  // namespace

void MassageMan::KeepClear() {
    auto* rect = gameObject().GetComponent<sg::UIRect>();
    if (!rect) return;
    // Read once only: on a later call the rect may still be at the other edge, and that place
    // would be taken for its own.
    if (!homeKept_) {
        homeKept_ = true;
        homeAnchorMin_ = rect->anchorMin;
        homeAnchorMax_ = rect->anchorMax;
        homePivot_ = rect->pivot;
        homePosition_ = rect->anchoredPosition;
    }
    // Going home first undoes an earlier move, so the score below is measured at the popup's own
    // place.
    rect->anchorMin = homeAnchorMin_;
    rect->anchorMax = homeAnchorMax_;
    rect->pivot = homePivot_;
    rect->anchoredPosition = homePosition_;

    PopupPanel* panel = PopupPanel::Topmost(scene());
    if (!panel) return;
    std::vector<sg::Rect> buttons;
    for (const sg::Button* b : panel->gameObject().GetComponentsInChildren<sg::Button>())
        if (const auto* r = b->gameObject().GetComponent<sg::UIRect>()) buttons.push_back(r->ScreenRect());
    // A copy of the rectangle, kept here so that the pointer to it serves both scorings.
    std::optional<sg::Rect> dismiss;
    if (const sg::Button* b = panel->DismissButton())
        if (const auto* r = b->gameObject().GetComponent<sg::UIRect>()) dismiss = r->ScreenRect();
    const sg::Rect* d = dismiss ? &*dismiss : nullptr;
    const int atHome = Covered(rect->ScreenRect(), buttons, d);
    if (atHome == 0) return;

    // The other edge: the same place measured from the top instead of the bottom (or back).
    rect->anchorMin.y = 1 - homeAnchorMax_.y;
    // Min and max trade places to stay in order: anchors 0.1 to 0.3 become 0.7 to 0.9. With the
    // pivot flipped and the offset negated, a popup 40 above the bottom edge lands 40 below the
    // top.
    rect->anchorMax.y = 1 - homeAnchorMin_.y;
    rect->pivot.y = 1 - homePivot_.y;
    rect->anchoredPosition.y = -homePosition_.y;
    // The other edge must be strictly better; on a tie the popup goes back home.
    if (Covered(rect->ScreenRect(), buttons, d) < atHome) return;
    rect->anchorMin = homeAnchorMin_;
    rect->anchorMax = homeAnchorMax_;
    rect->pivot = homePivot_;
    rect->anchoredPosition = homePosition_;
}

void ShowTextMessage(sg::GameObject* popup, const std::string& text) {
    if (!popup) {
        sg::Log::Write("message popup missing: " + text);
        return;
    }
    popup->SetActive(true);
    // Without a txt_mas object the text is searched for under the popup itself.
    sg::GameObject* field = popup;
    if (auto* man = popup->GetComponent<MassageMan>(); man && man->txt_mas) field = man->txt_mas.Get();
    if (auto* t = field->GetComponentInChildren<sg::Text>(true)) t->text = text;
    // Placed last, once the popup is active. A popup without this component shows its text and
    // stays where it is.
    if (auto* man = popup->GetComponent<MassageMan>()) man->KeepClear();
}

// Without a text manager the popup still shows, with an empty text.
void ShowPoolMessage(sg::GameObject* popup, const TranslateMan* translateMan, int id) {
    ShowTextMessage(popup, translateMan ? translateMan->PoolText(id) : std::string());
}
