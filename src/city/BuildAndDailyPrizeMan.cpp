#include "city/BuildAndDailyPrizeMan.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "city/CityHelpers.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "city/smallgames_data.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/device/Prefs.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

SG_REGISTER(BuildAndDailyPrizeMan) {
    r.Op("ShowPrizeState", &BuildAndDailyPrizeMan::ShowPrizeState);
    r.Op("GetYourPrize", &BuildAndDailyPrizeMan::GetYourPrize);
    r.Op("HidePrizeCongo", &BuildAndDailyPrizeMan::HidePrizeCongo);
    r.Op("Opinshop", &BuildAndDailyPrizeMan::Opinshop);
    r.Op("OpenPanel", &BuildAndDailyPrizeMan::OpenPanel);
    r.Op("ClosePanel", &BuildAndDailyPrizeMan::ClosePanel);
    r.Op("ReturnCityInput", &BuildAndDailyPrizeMan::ReturnCityInput);
    r.Field("rewardNumberByDay", &BuildAndDailyPrizeMan::rewardNumberByDay);
    r.Field("gg_progress", &BuildAndDailyPrizeMan::gg_progress);
    r.Field("gg_progressFill", &BuildAndDailyPrizeMan::gg_progressFill);
    r.Field("gg_progressPercent", &BuildAndDailyPrizeMan::gg_progressPercent);
    r.Field("gg_progressDay", &BuildAndDailyPrizeMan::gg_progressDay);
    r.Field("gg_readyPrize", &BuildAndDailyPrizeMan::gg_readyPrize);
    r.Field("gg_readyDay", &BuildAndDailyPrizeMan::gg_readyDay);
    r.Field("gg_readyAmount", &BuildAndDailyPrizeMan::gg_readyAmount);
    r.Field("gg_prizeShow", &BuildAndDailyPrizeMan::gg_prizeShow);
    r.Field("gg_buildingAfterRew", &BuildAndDailyPrizeMan::gg_buildingAfterRew);
    r.Field("gg_rewardListByDay", &BuildAndDailyPrizeMan::gg_rewardListByDay);
    r.Field("gg_rewardTakenMarks", &BuildAndDailyPrizeMan::gg_rewardTakenMarks);
    r.Field("rewNumb", &BuildAndDailyPrizeMan::rewNumb);
    r.Field("gg_gloryNum01", &BuildAndDailyPrizeMan::gg_gloryNum01);
    r.Field("gg_gloryNum02", &BuildAndDailyPrizeMan::gg_gloryNum02);
    r.Field("manTop", &BuildAndDailyPrizeMan::manTop);
    r.Field("claimDue", &BuildAndDailyPrizeMan::claimDue);
}

namespace {

using sg::DateTime;

int DateNumber(const DateTime& t) {
    return t.year * 10000 + t.month * 100 + t.day;
}

// yyyyMMdd back to a date, when it is one.
std::optional<DateTime> DateOfNumber(int n) {
    const DateTime t{n / 10000, n / 100 % 100, n % 100, 0, 0, 0};
    if (n <= 0 || !sg::Clock::IsValid(t)) return std::nullopt;
    return t;
}

// Whole calendar days from the date `from` to the day of `to`.
std::int64_t DaysBetween(const DateTime& from, const DateTime& to) {
    const DateTime day{to.year, to.month, to.day, 0, 0, 0};
    return sg::Clock::SecondsBetween(from, day) / (24 * 60 * 60);
}

// The part of today gone by, as the day bar fills and its text says it.
float DayPassed(const DateTime& now) {
    return static_cast<float>(now.hour) / smalldata::kDayBarHours;
}
std::string Percent(float fraction) {
    return ValueCodec::FormatDecimal(fraction * 100.0f) + "%";
}

// What the opening finds.
enum class Found {
    FirstClaim,  // no claim was ever saved (or the saved day cannot be read)
    Today,       // today's prize is taken
    ClockBack,   // the clock shows a day before the last claim
    NextDay,     // the last claim was yesterday: the streak goes on
    Gap,         // a day or more was missed: the streak starts again
};

}  // namespace

void BuildAndDailyPrizeMan::OnEnable() {
    ShowPrizeState();
}

int BuildAndDailyPrizeMan::PrizeFor(int day) const {
    if (rewardNumberByDay.empty()) {
        sg::Log::Write("daily prize: the scene gives no prizes; the claim pays 0");
        return 0;
    }
    // A streak longer than the list pays the list's last prize.
    return rewardNumberByDay[std::clamp<size_t>(static_cast<size_t>(std::max(day, 0)), 0,
                                                rewardNumberByDay.size() - 1)];
}

void BuildAndDailyPrizeMan::ShowPrizeState() {
    SaveAndLoad::LoadDailyRewNumber();
    SaveAndLoad::LoadDailyRewTimer();
    SaveAndLoad::LoadGlory();
    ShowGlory();

    const DateTime now = sg::Clock::Now();
    const std::string today = ValueCodec::FormatInt(now.day);
    sg::Log::Write("day : " + SaveAndLoad::DailyRewTimer.value_or("") + "   now : " + today);

    // The streak: a count that cannot be read, or is negative, is no streak.
    int streak = 0;
    if (SaveAndLoad::DailyRewNumber && !SaveAndLoad::DailyRewNumber->empty()) {
        auto n = ValueCodec::ParseWhole(*SaveAndLoad::DailyRewNumber);
        if (n && *n >= 0)
            streak = *n;
        else
            sg::Log::Write("daily prize: saved streak \"" + *SaveAndLoad::DailyRewNumber +
                           "\" is not a count; counting from day 1");
    }
    // The day of the last claim: a text that is not a day of a month counts as no claim yet.
    std::optional<int> lastDay;
    if (SaveAndLoad::DailyRewTimer && !SaveAndLoad::DailyRewTimer->empty()) {
        lastDay = ValueCodec::ParseInt(*SaveAndLoad::DailyRewTimer);
        if (lastDay && (*lastDay < 1 || *lastDay > 31)) lastDay.reset();
        if (!lastDay)
            sg::Log::Write("daily prize: saved day \"" + *SaveAndLoad::DailyRewTimer +
                           "\" is not a day of the month; offering a first prize");
    }

    Found found = Found::FirstClaim;
    if (lastDay) {
        const auto lastDate = DateOfNumber(sg::Prefs::GetInt(kFullDateKey, 0));
        if (lastDate && lastDate->day == *lastDay) {
            const std::int64_t days = DaysBetween(*lastDate, now);
            found = days == 0   ? Found::Today
                    : days < 0  ? Found::ClockBack
                    : days == 1 ? Found::NextDay
                                : Found::Gap;
        } else {
            // Only the day of the month is known: a day that follows it is the next day.
            found = *lastDay == now.day       ? Found::Today
                    : *lastDay + 1 == now.day ? Found::NextDay
                                              : Found::Gap;
        }
    }

    switch (found) {
        case Found::FirstClaim:
            rewNumb = 0;
            ShowClaimView(0);
            MarkDays(0, 0, -1);
            break;
        case Found::Today:
        case Found::ClockBack:
            if (found == Found::ClockBack)
                sg::Log::Write(
                    "daily prize: the clock is before the last claim; no prize until that day has passed");
            sg::Log::Write("mom02");
            ShowWaitingView(streak);
            MarkDays(streak, -1, streak);
            break;
        case Found::Gap:
            sg::Log::Write("mom03");
            // In memory only: the claim writes them; leaving without it keeps the saved streak.
            SaveAndLoad::DailyRewTimer = today;
            SaveAndLoad::DailyRewNumber = "0";
            rewNumb = 0;
            ShowClaimView(0);
            MarkDays(0, 0, -1);
            break;
        case Found::NextDay:
            sg::Log::Write("mom01");
            SaveAndLoad::DailyRewTimer = today;
            rewNumb = streak;
            ShowClaimView(rewNumb);
            MarkDays(streak, rewNumb, -1);
            break;
    }
    claimDue = found == Found::FirstClaim || found == Found::Gap || found == Found::NextDay;
}

void BuildAndDailyPrizeMan::GetYourPrize() {
    // Paid once per opening that found a prize due: a second press, a repeated call or a panel
    // shown without its opening pays nothing.
    if (!claimDue) {
        sg::Log::Write("daily prize: no prize is due now");
        return;
    }
    claimDue = false;

    const DateTime now = sg::Clock::Now();
    const int prize = PrizeFor(rewNumb);
    const int streak = SavedNumbers::AddClamped(rewNumb, 1);
    // The full date first: should the game stop before the saved values reach the disk, the
    // date no longer matches the saved day and the next opening judges by the saved day alone,
    // which offers this prize again.
    sg::Prefs::SetInt(kFullDateKey, DateNumber(now));
    sg::Prefs::Save();
    SaveAndLoad::DailyRewTimer = ValueCodec::FormatInt(now.day);
    SaveAndLoad::DailyRewNumber = ValueCodec::FormatInt(streak);
    SaveAndLoad::SaveDailyRewTimer();
    SaveAndLoad::SaveDailyRewNumber();

    SaveAndLoad::LoadGlory();
    SavedNumbers::AddInt(saved::glory, prize);
    ShowGlory();

    ShowWaitingView(streak);
    MarkDays(streak, -1, streak);
    if (gg_prizeShow)
        kit::SetText(gg_prizeShow->FindChild("Amount"), style::Digits("+" + ValueCodec::FormatInt(prize)));
    kit::Show(gg_prizeShow, true);
    CancelInvoke(&BuildAndDailyPrizeMan::HidePrizeCongo);
    Invoke(&BuildAndDailyPrizeMan::HidePrizeCongo, smalldata::kPrizeShowFor);

    if (manTop) {
        manTop->SetAllUiData();
        manTop->RecheckGlory();
        manTop->ShowAnimMedal();
    }
}

void BuildAndDailyPrizeMan::HidePrizeCongo() {
    kit::Show(gg_prizeShow, false);
}

void BuildAndDailyPrizeMan::Opinshop() {
    LoadBehindPanel(manTop ? manTop->Loading_panel : sg::ObjectRef{}, StoreScene);
}

void BuildAndDailyPrizeMan::OpenPanel() {
    gameObject().SetActive(true);
    hold_.Take(scene());
}

void BuildAndDailyPrizeMan::ClosePanel() {
    gameObject().SetActive(false);
    hold_.ReleaseAfter(citydata::kInputReturnDelay);
}

void BuildAndDailyPrizeMan::ReturnCityInput() {
    hold_.Release();
}

void BuildAndDailyPrizeMan::ShowClaimView(int day) {
    const std::string dayText = style::Digits(ValueCodec::FormatInt(SavedNumbers::AddClamped(day, 1)));
    kit::Show(gg_progress, false);
    kit::Show(gg_readyPrize, true);
    kit::SetText(gg_progressDay, dayText);
    kit::SetText(gg_progressPercent, style::Digits(Percent(1)));
    kit::SetText(gg_readyDay, dayText);
    kit::SetText(gg_readyAmount, style::Digits(ValueCodec::FormatInt(PrizeFor(day))));
}

void BuildAndDailyPrizeMan::ShowWaitingView(int nextDay) {
    const float passed = DayPassed(sg::Clock::Now());
    kit::Show(gg_progress, true);
    kit::Show(gg_readyPrize, false);
    kit::SetFill(gg_progressFill, passed);
    kit::SetText(gg_progressPercent, style::Digits(Percent(passed)));
    kit::SetText(gg_progressDay, style::Digits(ValueCodec::FormatInt(SavedNumbers::AddClamped(nextDay, 1))));
}

void BuildAndDailyPrizeMan::ShowGlory() {
    const std::string glory = style::Digits(city::ShownNumber(SaveAndLoad::glory));
    kit::SetText(gg_gloryNum01, glory);
    kit::SetText(gg_gloryNum02, glory);
}

void BuildAndDailyPrizeMan::MarkDays(int taken, int today, int next) {
    const int tiles = static_cast<int>(gg_rewardListByDay.size());
    const int pieces = static_cast<int>(gg_buildingAfterRew.size());
    // Past the end of the list, the last tile stands for every later day.
    if (today >= tiles) today = tiles - 1;
    if (next >= tiles) next = tiles - 1;
    for (int k = 0; k < tiles; ++k) {
        const sg::ObjectRef& tile = gg_rewardListByDay[k];
        if (!tile) continue;
        if (k < static_cast<int>(gg_rewardTakenMarks.size())) kit::Show(gg_rewardTakenMarks[k], k < taken);
        if (auto* picture = tile->GetComponent<sg::Image>())
            picture->color = k == today  ? smalldata::kTileToday
                             : k == next ? smalldata::kTileNext
                             : k < taken ? smalldata::kTileTaken
                                         : smalldata::kTileLater;
    }
    for (int k = 0; k < pieces; ++k) kit::Show(gg_buildingAfterRew[k], k < taken);
}
