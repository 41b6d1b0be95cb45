#pragma once
#include <functional>
#include <string>

#include "platform/core/Engine.h"

class GloryManAll;
class InterstitialAd;
class RailShooterController;

// The drone hub: an advert that pays 3 glory, at most twice a calendar date, and the ways out of
// the drone game. The count of the date lives in the preferences ("AdsDailyDate" as yyyyMMdd,
// "AdsDailyCount"); it starts again only on a later date, so turning the device's clock back
// and forth never gives more adverts.
class Tab : public sg::Component {
    SG_COMPONENT(Tab)
  public:
    static inline int Notab = 0;

    int Daittaim = 0;  // today's day of the month
    bool Tolod = false;
    std::string App_id, Revid_id;
    sg::Ref<InterstitialAd> listener;  // the advert service
    // Counts a watched advert as a view of the community task, where the scene has one: the game
    // that puts the drone hub beside the task connects them.
    std::function<void()> countView;
    sg::ObjectRef gg_Att_Panel;               // the glory panel, with its GloryManAll
    sg::ObjectRef Panelto;                    // the advert offer
    sg::ObjectRef PanelOk;                    // the daily limit
    sg::ObjectRef gg_hub;                     // the hub panel itself
    sg::ObjectRef gg_flight;                  // the flight's panels, away while the hub is in front
    sg::ObjectRef gg_rail;                    // the rail ride's panel, opened from the hub
    sg::Ref<RailShooterController> railRide;  // the ride's viewpoint
    sg::ObjectRef gg_loading;

    void Awake() override;
    void Start() override;

    void CheckAndResetDailyAds();
    void Ads();
    void AdReward();
    void Onpanel();
    void Ofmino();
    void Okof();
    void Adsof();
    void Togime();
    void Shop();
    void Retrn();
    void Paneltogame();
    // The ways between the hub, the flight and the rail ride.
    void Flyfpv();
    void Railride();
    void BackToHub();
    void OnEror(const std::string& error);
    void Onentr();

    // Today as yyyyMMdd from the device clock.
    static int Today();

  private:
    void LoadOnce(int scene);
};
