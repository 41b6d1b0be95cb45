/*
 * Runs a placeholder advert through loading, showing and closing. Load sets loaded_, Show spends
 * it and raises showing_ until Close, which a timer or the registered op can call. Initialize has
 * to come before Load, because an empty app id makes every load fail. Close loads the same
 * placement again, so after the first Load the caller only needs to call Show.
 */
#include "scenekit/InterstitialAd.h"

#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneStyle.h"

SG_REGISTER(InterstitialAd) {
    r.Static("standInFills", &InterstitialAd::standInFills);
    r.Static("showSeconds", &InterstitialAd::showSeconds);
    r.Field("gg_panel", &InterstitialAd::gg_panel);
    r.Field("appId", &InterstitialAd::appId);
    r.Field("placementId", &InterstitialAd::placementId);
    r.Field("shows", &InterstitialAd::shows);
    r.Op("Close", &InterstitialAd::Close);
}

void InterstitialAd::Fail(const std::string& why) {
    sg::Log::Write("advert: " + why);
    if (onError) onError(why);
}

void InterstitialAd::Initialize(const std::string& app) {
    appId = app;
    if (appId.empty()) sg::Log::Write("advert: no app id");
}

void InterstitialAd::Load(const std::string& placement) {
    placementId = placement;
    // Whatever was loaded before is dropped first, so any failure below leaves IsLoaded false.
    loaded_ = false;
    if (appId.empty()) return Fail("not configured");
    if (placementId.empty()) return Fail("no placement id");
    if (!standInFills) return Fail("no advert to show");
    // Set before the callback, so a listener can call Show from inside onLoaded.
    loaded_ = true;
    if (onLoaded) onLoaded();
}

bool InterstitialAd::Show() {
    if (!loaded_ || showing_) {
        sg::Log::Write("advert: nothing loaded to show");
        return false;
    }
    // One load pays for one show: a further Show before the next successful Load returns false.
    loaded_ = false;
    showing_ = true;
    ++shows;
    if (gg_panel) gg_panel->SetActive(true);
    sg::Log::Write("advert shown");
    Invoke(&InterstitialAd::Close, showSeconds);
    return true;
}

void InterstitialAd::Close() {
    // Closing twice does nothing the second time, so onClosed runs once for each show.
    if (!showing_) return;
    showing_ = false;
    // Drops the timer after an early close. Otherwise, with 5 s set, an advert closed at 2 s and
    // followed by another at 3 s would see the second one cut off at 5 s, after only 2 s.
    CancelInvoke(&InterstitialAd::Close);
    if (gg_panel) gg_panel->SetActive(false);
    sg::Log::Write("advert closed");
    // The listener runs before the reload, so a Show called from it finds nothing loaded unless
    // Load was called in the meantime.
    if (onClosed) onClosed();
    Load(placementId);
}

namespace kit {

InterstitialAd& AddInterstitialAd(sg::GameObject& canvas, const std::string& title) {
    const Layout u;
    // Opaque and in front: it takes every press while it is up, as a real advert does.
    sg::Image& panel = sg::ui::Backdrop(canvas, "Advert", {0.05f, 0.05f, 0.07f, 1});
    sg::Image& card = sg::ui::Picture(panel.gameObject(), "Card", {0, 0}, {720, 400}, style::kPanel, "panel");
    u.Caption(card.gameObject(), "Title", title, {0, 40}, {680, 120}, 48, style::kHint);
    u.Caption(card.gameObject(), "Placement", "", {0, -90}, {680, 50}, 20, style::kText);
    auto* ad = panel.gameObject().AddComponent<InterstitialAd>();
    ad->gg_panel = &panel.gameObject();
    panel.gameObject().SetActive(false);
    return *ad;
}

}  // namespace kit
