#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "city/CityHold.h"
#include "platform/core/Engine.h"
#include "platform/device/Clock.h"

class TopGameMan;

// The daily prize: glory that can be claimed once a day. Claims on days that follow one another
// make a streak; the k-th claim of a streak pays entry k-1 of rewardNumberByDay, marks its day
// tile as taken and adds its piece to the building on the panel. A missed day starts the streak
// again from day 1.
//
// The saved files keep only the day of the month (DailyRewTimer) and the streak (DailyRewNumber).
// Beside them the claim keeps the full date of the last claim in the preferences
// (kFullDateKey, yyyyMMdd), which makes the day count exact: the streak runs on across a month's
// end, the same day of the next month is another day, and a clock put back before the last claim
// offers nothing until that day has passed. A save without the full date (from before it was
// kept, or whose date does not match the saved day) is judged by the day of the month alone.
// Moving the clock forward cannot be told from real days going by without a network time; it
// pays as days would.
//
// The panel decides what to show each time it opens: the claim view when a prize is due, the
// waiting view (the part of the day gone by) once today's prize is taken.
class BuildAndDailyPrizeMan : public sg::Component {
    SG_COMPONENT(BuildAndDailyPrizeMan)
  public:
    // The preference that holds the full local date of the last claim, as yyyyMMdd.
    static constexpr std::string_view kFullDateKey = "DailyRewDate";

    // Entry k: the glory that the (k+1)-th claim of a streak pays.
    std::vector<int> rewardNumberByDay;
    // The waiting view, with the day bar (a fill image), the percentage text and the day number
    // of the next prize.
    sg::ObjectRef gg_progress, gg_progressFill, gg_progressPercent, gg_progressDay;
    // The claim view, with the day number and the prize; its button calls GetYourPrize.
    sg::ObjectRef gg_readyPrize, gg_readyDay, gg_readyAmount;
    sg::ObjectRef gg_prizeShow;  // the congratulation after a claim
    // One building piece and one day tile (with its "taken" mark) per day of the list.
    std::vector<sg::ObjectRef> gg_buildingAfterRew;
    std::vector<sg::ObjectRef> gg_rewardListByDay, gg_rewardTakenMarks;
    int rewNumb = 0;  // the index of the day a claim now pays (0 = the first day of a streak)
    sg::ObjectRef gg_gloryNum01, gg_gloryNum02;
    sg::Ref<TopGameMan> manTop;  // the top bar, the glory panel and the loading panel

    bool claimDue = false;  // a prize is due now; set by the opening, cleared by the claim

    void OnEnable() override;

    // The opening: reads the saved values and the clock, and sets up the views.
    void ShowPrizeState();
    void GetYourPrize();
    void HidePrizeCongo();
    void Opinshop();
    // The way in (the daily prize icon) and out (the panel's close button).
    void OpenPanel();
    void ClosePanel();
    // Gives back the panel's own hold on the city (due a moment after the close).
    void ReturnCityInput();

  private:
    city::CityHold hold_;  // the panel, while it is in front of the city
    int PrizeFor(int day) const;
    void ShowClaimView(int day);
    void ShowWaitingView(int nextDay);
    void ShowGlory();
    // Taken marks and building pieces for the first `taken` days, and each tile's colour: the
    // day a claim pays now (`today`, -1 for none), the day the next claim will pay (`next`).
    void MarkDays(int taken, int today, int next);
};
