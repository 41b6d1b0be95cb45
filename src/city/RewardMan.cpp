/*
 * Runs the paid colour game as a chain of timed calls over shared fields. ResetGame arms the
 * board; Starting takes the gold and schedules StartButton, which draws the main colour and prize
 * and sets SetColor repeating; SetColor lights an item and schedules EndClickEvent to darken it. A
 * tap returns through LitItemTapped to AfterClickEvent, which pays, cancels what is pending and
 * schedules the next StartButton. Update runs the clock while EventNumber is above 0, so time
 * stands still between a hit and the next turn. ShowResult and StopGame break the chain.
 */
#include "city/RewardMan.h"

#include <cmath>

#include "city/CityHelpers.h"
#include "city/MapMan.h"
#include "city/RewardOnClick.h"
#include "city/TopGameMan.h"
#include "city/smallgames_colour_data.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteRenderer.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

namespace sgd = smallgames;

SG_REGISTER(RewardMan) {
    r.Field("gg_gemAnim", &RewardMan::gg_gemAnim);
    r.Field("gg_uiPanelReward", &RewardMan::gg_uiPanelReward);
    r.Field("Prg_ui", &RewardMan::Prg_ui);
    r.Field("btn_start", &RewardMan::btn_start);
    r.Field("audioStart", &RewardMan::audioStart);
    r.Field("audioSetEvent", &RewardMan::audioSetEvent);
    r.Field("audioSetEventClick", &RewardMan::audioSetEventClick);
    r.Field("man", &RewardMan::man);
    r.Field("txt_rewardVal", &RewardMan::txt_rewardVal);
    r.Field("gg_img_reward", &RewardMan::gg_img_reward);
    r.Field("sp_reward", &RewardMan::sp_reward);
    r.Field("img_prog", &RewardMan::img_prog);
    r.Field("timer", &RewardMan::timer);
    r.Field("gg_item", &RewardMan::gg_item);
    r.Field("gg_itemLight", &RewardMan::gg_itemLight);
    r.Field("colors", &RewardMan::colors);
    r.Field("darkColor", &RewardMan::darkColor);
    r.Field("gg_mainItem", &RewardMan::gg_mainItem);
    r.Field("gg_mainItemLight", &RewardMan::gg_mainItemLight);
    r.Field("EventNumber", &RewardMan::EventNumber);
    r.Field("ClickEventNumber", &RewardMan::ClickEventNumber);
    r.Field("FinishEventTimer", &RewardMan::FinishEventTimer);
    r.Field("rewardValue", &RewardMan::rewardValue);
    r.Field("GG_RES", &RewardMan::GG_RES);
    r.Field("colorSelectedForMainItem", &RewardMan::colorSelectedForMainItem);
    r.Field("colorSelectedForItem", &RewardMan::colorSelectedForItem);
    r.Field("running", &RewardMan::running);
    r.Field("readyToStart", &RewardMan::readyToStart);
    r.Field("wonMoney", &RewardMan::wonMoney);
    r.Field("wonGold", &RewardMan::wonGold);
    r.Field("wonSeconds", &RewardMan::wonSeconds);
    r.Field("txt_time", &RewardMan::txt_time);
    r.Field("txt_result", &RewardMan::txt_result);
    r.Field("gg_cityExtras", &RewardMan::gg_cityExtras);

    r.Op("GoColourGame", &RewardMan::GoColourGame);
    r.Op("ResetGame", &RewardMan::ResetGame);
    r.Op("Starting", &RewardMan::Starting);
    r.Op("StartButton", &RewardMan::StartButton);
    r.Op("SetColorFirst", &RewardMan::SetColorFirst);
    r.Op("SetRewardValue", &RewardMan::SetRewardValue);
    r.Op("SetColor", &RewardMan::SetColor);
    r.Op("EndClickEvent", &RewardMan::EndClickEvent);
    r.Op("AfterClickEvent", &RewardMan::AfterClickEvent);
    r.Op("ShowResult", &RewardMan::ShowResult);
    r.Op("SetRewardMoney", &RewardMan::SetRewardMoney);
    r.Op("SetRewardGem", &RewardMan::SetRewardGem);
    r.Op("SetRewardTime", &RewardMan::SetRewardTime);
    r.Op("StopGame", &RewardMan::StopGame);
}

namespace {

// Stops first so that a sound still playing from the previous turn begins again from its start.
void Restart(const sg::Ref<sg::AudioSource>& source) {
    if (!source) return;
    source->Stop();
    source->Play();
}

// The seconds left as the clock shows them: whole seconds, rounded up, never below 0.
std::string SecondsText(float seconds) {
    // With 12.2 seconds left this gives 13, and with 0.2 left it still gives 1. The clock can step
    // slightly below zero in its last frame, which is why the result is held at 0.
    return style::Digits(std::max(0, static_cast<int>(std::ceil(seconds))));
}

}  // namespace

void RewardMan::Start() {
    // -1 equals no index into colors, so a tap before the first lighting cannot count as a match.
    colorSelectedForItem = -1;
}

void RewardMan::OnEnable() {
    // The board is in front of the city: the city takes no taps until it closes, and its
    // interface (menus, the task strip) steps aside for the board.
    board_.Take(scene());
    // The top bar stays: it shows the gold the game costs and the money and gold it pays.
    MapMan* map = man ? man->mapMan.Get() : nullptr;
    // Without a manager or its map the list is empty, and gg_cityExtras alone is put aside.
    aside_.Hide(map ? map->cityUi : std::vector<sg::ObjectRef>{},
                {gg_uiPanelReward.Get(), map ? map->gg_panel_titleBar.Get() : nullptr}, {gg_cityExtras});
}

void RewardMan::OnDisable() {
    // Closing the board ends the game in it; a game that ran on hidden would light items and
    // start turns that nobody paid for.
    StopGame();
    // These two undo what OnEnable took: the hold on the city and the hidden interface. Keep the
    // pairs matched, or the city stays without taps or menus after the board closes.
    board_.Release();
    aside_.Restore();
}

void RewardMan::GoColourGame() {
    if (!city::Playable(scene())) {
        sg::Log::Write("the colour game opens only while the city is playing");
        if (man) man->ExplainHeldTap();  // the player is told why, where the hold says
        return;
    }
    if (!man) {
        sg::Log::Write("the colour game has no city manager to open it");
        return;
    }
    man->GoReward();
}

// The light is tinted only along with its item: a missing item leaves its light as it was, while
// an item without a light is still coloured.
void RewardMan::Tint(const sg::ObjectRef& item, const sg::ObjectRef& light, sg::Color color) const {
    if (!item) return;
    if (auto* sprite = item->GetComponent<sg::SpriteRenderer>()) sprite->SetColor(color);
    if (auto* sprite = light ? light->GetComponent<sg::SpriteRenderer>() : nullptr) sprite->SetColor(color);
}

void RewardMan::TintItem(int i, sg::Color color) const {
    if (i < 0 || i >= static_cast<int>(gg_item.size())) return;
    // gg_itemLight may be shorter than gg_item; an item past its end gets an empty light reference
    // instead of a read out of range.
    Tint(gg_item[i], i < static_cast<int>(gg_itemLight.size()) ? gg_itemLight[i] : sg::ObjectRef(), color);
}

void RewardMan::ShowPrize(int kind) {
    kit::SetText(txt_rewardVal, kind > 0 ? style::Digits(rewardValue) : std::string(" "));
    auto* picture = gg_img_reward ? gg_img_reward->GetComponent<sg::SpriteRenderer>() : nullptr;
    if (!picture) return;
    // Kinds count from 1 and pictures from 0, so kind 2 (gold) takes entry 1. Kind 0 gives entry
    // -1, which is why kind > 0 is tested before the list is indexed.
    const int entry = kind - 1;
    if (kind > 0 && entry >= static_cast<int>(sp_reward.size()))
        sg::Log::Write("colour game: no prize picture for kind " + std::to_string(kind));
    picture->SetSprite(kind > 0 && entry < static_cast<int>(sp_reward.size()) ? sp_reward[entry] : "");
}

// With a die of eight faces, gold and time each come up one time in eight and money six times in
// eight.
int RewardMan::PrizeKindOf(int face) {
    if (face == sgd::kGoldFace) return sgd::kPrizeGold;
    if (face == sgd::kTimeFace) return sgd::kPrizeTime;
    return sgd::kPrizeMoney;
}

// Cancels pending calls before darkening the board, so no lighting or turn can follow. The time
// left, the winnings and readyToStart are left alone; a stopped game therefore cannot be started
// again until ResetGame arms the board.
void RewardMan::StopGame() {
    CancelInvoke();
    EndClickEvent();
    EventNumber = 0;
    running = false;
    kit::Show(gg_gemAnim, false);
}

void RewardMan::LitItemTapped() {
    // EndClickEvent puts the item's colour back to -1 while the main colour's index is 0 or more,
    // so a late tap on a darkened item never matches.
    if (colorSelectedForMainItem == colorSelectedForItem) AfterClickEvent();
}

void RewardMan::ResetGame() {
    // Stops the old game before the fields are refilled; otherwise one of its pending turns or
    // lightings could act on the new values.
    StopGame();
    timer = sgd::kColourGameSeconds;
    FinishEventTimer = sgd::kStartLitFor;
    rewardValue = 0;
    EventNumber = 0;
    colorSelectedForMainItem = 0;
    colorSelectedForItem = -1;
    wonMoney = wonGold = wonSeconds = 0;
    Tint(gg_mainItem, gg_mainItemLight, darkColor);
    ShowPrize(0);
    kit::SetFill(img_prog, 1);
    kit::SetText(txt_time, SecondsText(timer));
    kit::Show(GG_RES, false);
    kit::Show(btn_start, true);
    kit::Show(Prg_ui, false);
    kit::Show(gg_uiPanelReward, true);
    readyToStart = true;
}

void RewardMan::Starting() {
    // One paid game per reset: a second press, or a press on a finished board, buys nothing.
    if (!readyToStart) {
        sg::Log::Write("colour game: not ready for a new game; open it again");
        return;
    }
    // Checked before any gold is touched: StartButton and SetColor have nothing to draw from on
    // such a board, so the player would pay for a game without lightings.
    if (colors.empty() || gg_item.empty()) {
        sg::Log::Write("colour game: the board has no colours or no items; nothing spent");
        return;
    }
    SaveAndLoad::LoadGold();
    sg::Log::Write("fdfdfd : " + SaveAndLoad::gold.value_or(""));
    const int gold = SavedNumbers::Int(saved::gold);
    // A refusal here leaves readyToStart true, so the same button works once the player has enough
    // gold.
    if (gold < sgd::kColourGamePrice) {
        if (man) man->Massaging(TextPool::kNotEnoughGold);
        return;
    }

    // From here the game counts as bought. Dropping readyToStart turns away a second press, and
    // running has to be true before StartButton comes due, because StartButton returns at once
    // without it.
    readyToStart = false;
    running = true;
    Invoke(&RewardMan::StartButton, sgd::kFirstTurnAfter);
    kit::Show(gg_gemAnim, true);
    SavedNumbers::StoreInt(saved::gold, SavedNumbers::AddClamped(gold, -sgd::kColourGamePrice));
    // Refreshed after the new amount is stored, so that the top bar can show the gold with the
    // price taken off.
    if (man) man->SetAllUiData();
    Restart(audioStart);
    kit::Show(Prg_ui, true);
    kit::Show(btn_start, false);
    colorSelectedForItem = -1;
}

void RewardMan::StartButton() {
    if (!running) return;
    Restart(audioSetEvent);
    kit::Show(gg_gemAnim, false);
    SetColorFirst();
    const int kind = PrizeKindOf(sg::Random::Int(1, sgd::kPrizeDieSides));
    // A kind above 0 starts the clock in Update. It must be set before SetRewardValue, which
    // chooses the amount by EventNumber, and ShowPrize comes last because it prints that amount.
    EventNumber = ClickEventNumber = kind;
    SetRewardValue();
    ShowPrize(kind);
    // The period is taken now: the lightings of this turn keep the pace the turn began with.
    InvokeRepeating(&RewardMan::SetColor, sgd::kFirstLightingAfter, FinishEventTimer + sgd::kDarkGap);
}

void RewardMan::SetColorFirst() {
    if (colors.empty()) return;
    const int c = sg::Random::Int(0, static_cast<int>(colors.size()) - 1);
    Tint(gg_mainItem, gg_mainItemLight, colors[c]);
    // Keeps the index rather than the colour: hits are decided by comparing indexes, so two equal
    // entries in colors would still count as different.
    colorSelectedForMainItem = c;
}

void RewardMan::SetRewardValue() {
    switch (EventNumber) {
        case sgd::kPrizeTime:
            rewardValue = sg::Random::Int(sgd::kTimePrizeMin, sgd::kTimePrizeMax);
            break;
        case sgd::kPrizeGold:
            rewardValue = sgd::kGoldPrize;
            break;
        default:
            rewardValue = sg::Random::Int(sgd::kMoneyPrizeMin, sgd::kMoneyPrizeMax);
            break;
    }
}

void RewardMan::SetColor() {
    if (!running || gg_item.empty() || colors.empty()) return;
    Restart(audioSetEventClick);
    const int i = sg::Random::Int(0, static_cast<int>(gg_item.size()) - 1);
    const int k = sg::Random::Int(0, static_cast<int>(colors.size()) - 1);
    // Set again for each lighting because EndClickEvent clears it when the previous item goes
    // dark. EventNumber keeps the turn's prize, so a missed lighting loses nothing but time.
    ClickEventNumber = EventNumber;
    TintItem(i, colors[k]);
    // Item and colour are drawn independently, so the same item or colour can come twice running.
    // With four colours, about one lighting in four matches the main one.
    colorSelectedForItem = k;
    for (const sg::ObjectRef& item : gg_item)
        if (auto* tap = item ? item->GetComponent<RewardOnClick>() : nullptr) tap->IsActive = 0;
    // Every item was switched off just above, so at most one accepts a tap.
    if (auto* tap = gg_item[i] ? gg_item[i]->GetComponent<RewardOnClick>() : nullptr) tap->IsActive = 1;
    // Comes due kDarkGap before the next SetColor, since the repeat period is FinishEventTimer +
    // kDarkGap. Without that gap, the darkening could fall on the item just lit.
    Invoke(&RewardMan::EndClickEvent, FinishEventTimer);
}

// Ends a lighting, not the turn: EventNumber stays, so the clock and the repeating SetColor go on.
// It darkens all items rather than the last lit one, which lets StopGame and ResetGame use it to
// clear the board.
void RewardMan::EndClickEvent() {
    ClickEventNumber = 0;
    colorSelectedForItem = -1;
    for (int i = 0; i < static_cast<int>(gg_item.size()); ++i) {
        TintItem(i, darkColor);
        if (auto* tap = gg_item[i] ? gg_item[i]->GetComponent<RewardOnClick>() : nullptr) tap->IsActive = 0;
    }
}

void RewardMan::AfterClickEvent() {
    // A hit exists only in a paid game, while an item is lit with a prize to pay.
    if (!running || ClickEventNumber < sgd::kPrizeMoney || ClickEventNumber > sgd::kPrizeTime) return;
    switch (ClickEventNumber) {
        case sgd::kPrizeTime:
            SetRewardTime();
            break;
        case sgd::kPrizeGold:
            SetRewardGem();
            break;
        default:
            SetRewardMoney();
            break;
    }
    EventNumber = 0;
    ShowPrize(0);
    // Clears ClickEventNumber after the prize is paid, so another tap on the same lighting fails
    // the check at the top and cannot pay twice.
    EndClickEvent();
    // Ends the repeating SetColor and the pending EndClickEvent. It must come before the Invoke
    // below, or the next turn would be cancelled with them.
    CancelInvoke();
    // The limit is tested before the cut, so the last cut can leave the time less than one step
    // below kLitShortensWhileAbove. The new length takes effect when StartButton sets the next
    // period.
    if (FinishEventTimer > sgd::kLitShortensWhileAbove) FinishEventTimer -= sgd::kLitShorterPerHit;
    Invoke(&RewardMan::StartButton, sgd::kNextTurnAfter);
}

void RewardMan::SetRewardTime() {
    if (man) man->ShowAnimTime();
    // Adds to the running clock: a prize of 5 with 12 seconds left makes 17.
    timer += static_cast<float>(rewardValue);
    wonSeconds += rewardValue;
}

void RewardMan::SetRewardGem() {
    // Loads the gold first so that the prize is added to the saved amount; wonGold is a separate
    // tally for the result panel.
    SaveAndLoad::LoadGold();
    SavedNumbers::AddInt(saved::gold, rewardValue);
    wonGold += rewardValue;
    if (man) {
        man->SetAllUiData();
        man->ShowAnimGem();
    }
}

void RewardMan::SetRewardMoney() {
    SaveAndLoad::LoadMoney();
    // Money is decimal text (it may stand in exponent form); it is added as the city adds it.
    const float money =
        SavedNumbers::ReadDecimal(SaveAndLoad::money, "money") + static_cast<float>(rewardValue);
    // The sum goes back to decimal text before saving, the form in which the next read expects it.
    SaveAndLoad::money = ValueCodec::FormatDecimal(money);
    SaveAndLoad::SaveMoney();
    wonMoney += rewardValue;
    if (man) {
        kit::SetText(man->txt_money, style::Digits(city::ShownNumber(SaveAndLoad::money)));
        man->SetAllUiData();
        man->ShowAnimMoney();
    }
}

void RewardMan::ShowResult() {
    kit::Show(GG_RES, true);
    kit::Show(gg_gemAnim, false);
    EventNumber = 0;
    ShowPrize(0);
    EndClickEvent();
    CancelInvoke();
    // readyToStart is still false from the start press, so a finished board takes no new start
    // until ResetGame.
    running = false;
    const int lang = style::Language();
    // Winnings of 120, 1 and 5 give "+120", "+1" and "+5", each followed by its word in the
    // player's language. A prize kind that was not won is shown as "+0".
    kit::SetText(txt_result, "+" + style::Digits(wonMoney) + " " + sgd::text::kMoneyWord.In(lang) + "    +" +
                                 style::Digits(wonGold) + " " + sgd::text::kGoldWord.In(lang) + "    +" +
                                 style::Digits(wonSeconds) + " " + sgd::text::kSecondsWord.In(lang));
}

void RewardMan::Update() {
    if (EventNumber <= 0) return;
    timer -= sg::Time::deltaTime;
    // The bar is the share of the starting time: 10 seconds left of 40 fills a quarter.
    kit::SetFill(img_prog, timer / sgd::kColourGameSeconds);
    kit::SetText(txt_time, SecondsText(timer));
    if (timer < sgd::kClockEndsBelow) {
        // ShowResult sets EventNumber to 0, so the next frame returns at the top and the result is
        // shown once per game.
        ShowResult();
        EndClickEvent();
        CancelInvoke();
    }
}
