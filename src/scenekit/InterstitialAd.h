#pragma once
#include <functional>
#include <string>

#include "platform/core/Engine.h"

// The interstitial advert service as the game calls it: configure with the app id, prepare an
// advert for a placement, listen for errors and for a loaded advert, ask whether one is loaded,
// show it. This is the stand-in the game runs with: a prepared advert is loaded at once (unless
// the stand-in is told to fail), and showing it puts a placeholder panel over the screen that
// closes itself after `showSeconds` of game time. The panel is ordinary UI, so a headless run
// sees the same shown and closed states as the window. After a show the advert is prepared again.
class InterstitialAd : public sg::Component {
    SG_COMPONENT(InterstitialAd)
  public:
    // Knobs of the stand-in, process-wide so that tests and scripts set them before the scene
    // opens: whether preparing brings an advert, and how long a shown advert stays up.
    static inline bool standInFills = true;
    static inline float showSeconds = 5.0f;

    sg::ObjectRef gg_panel;  // the placeholder shown while the advert is up
    std::string appId, placementId;
    int shows = 0;  // adverts shown in this scene

    // The listener: an error text, a loaded advert, an advert closed by the player.
    std::function<void(const std::string&)> onError;
    std::function<void()> onLoaded;
    std::function<void()> onClosed;

    void Initialize(const std::string& app);
    void Load(const std::string& placement);
    bool IsLoaded() const { return loaded_; }
    // False (with a log line) when no advert is loaded.
    bool Show();
    bool IsShowing() const { return showing_; }
    // The advert goes away (the stand-in's set delay, or the player closing it).
    void Close();

  private:
    void Fail(const std::string& why);
    bool loaded_ = false;
    bool showing_ = false;
};

namespace kit {
// The advert service with its placeholder panel (hidden) on the canvas; `title` is what the
// placeholder says.
InterstitialAd& AddInterstitialAd(sg::GameObject& canvas, const std::string& title);
}  // namespace kit
