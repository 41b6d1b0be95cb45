#pragma once
#include <optional>
#include <string>

#include "city/CityHold.h"
#include "platform/core/Engine.h"
#include "platform/device/Clock.h"

class TopGameMan;

// Pays the city's income: one minute of it every 60 s while the city is open, and the time the
// player was away (at most 180 minutes) through the welcome-back panel.
class BuildingsCollectionMan : public sg::Component {
    SG_COMPONENT(BuildingsCollectionMan)
  public:
    static constexpr int kMaxAwayMinutes = 180;     // the welcome-back payment covers at most 3 hours
    static constexpr float kSecondsPerMinute = 60;  // income is paid every minute of play
    // The collection starts a second into the scene, once the city has decided whether it is a
    // new game; the welcome-back panel comes two seconds after that, over a settled city.
    static constexpr float kFirstSetAfter = 1.0f;
    static constexpr float kWelcomeBackAfter = 2.0f;

    sg::Ref<TopGameMan> man;
    sg::ObjectRef H3_PanelReward;  // the welcome-back panel
    sg::ObjectRef txt_amount;      // on it: the money its button pays
    int EventState1Level = 2, EventState2Level = 5, EventState3Level = 10, EventState4Level = 20;
    int awayMinutes = 0;  // worked out once when the collection begins, paid by the panel

    void Start() override;
    void FirstSet();
    void EveryMinCollect();
    void ShowPanelReward();
    void ReturnBuildingsCollection();
    void FirstCollect(int multi);
    // Gives back the welcome-back panel's hold on the city, as its delayed return does.
    void gamePlayStateChangeStatus();
    void HideHelpExpoOne();
    // The raid set-up: the raid group, its enemies, countdown and enemy health by the city level
    // (the bands end at EventState1Level to EventState4Level). The group goes into the map's
    // ExpType; the site (ExpPos) is the caller's.
    void SetAllDataDescEventDefence();

    // Minutes between a collect stamp and now, by the welcome-back rules: another day of month
    // pays the cap, the same day counts hours and minutes up to the cap, a stamp later than now
    // (the clock moved back) or one that does not parse pays nothing.
    static int MinutesAway(const std::optional<std::string>& stamp, const sg::DateTime& now);
    // The city's income of one minute: incomePerMin x level over the built buildings.
    float IncomePerMinute() const;

  private:
    city::CityHold welcome_;  // the welcome-back panel, while it is in front
};
