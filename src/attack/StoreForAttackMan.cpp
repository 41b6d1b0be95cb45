/*
 * Sells launch lines, missiles and interceptors, then starts the mission. OpenPos picks the map
 * and has the map manager point `man` and the mission popup at it; the buy methods then fill that
 * mission's stock, and ShowGamePlay swaps the store for the map. Two glory figures run side by
 * side: gloryNumber is what can still be spent, committedGlory_ is what is saved. Missiles lower
 * only the first until the mission starts, while an interceptor lowers both at once. Launch lines
 * cost money, which is taken at the purchase.
 */
#include "attack/StoreForAttackMan.h"

#include "attack/AttackGameMan.h"
#include "attack/AttackHelpers.h"
#include "attack/AttackRun.h"
#include "attack/MapsManager.h"
#include "attack/attack_data.h"
#include "platform/base/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

SG_REGISTER(StoreForAttackMan) {
    r.Field("costs", &StoreForAttackMan::costs);
    r.Field("CreateLineCosts", &StoreForAttackMan::CreateLineCosts);
    r.Field("CreateLineObjItems", &StoreForAttackMan::CreateLineObjItems);
    r.Field("MissleItems", &StoreForAttackMan::MissleItems);
    r.Field("MissleCounts", &StoreForAttackMan::MissleCounts);
    r.Field("gloryNumber", &StoreForAttackMan::gloryNumber);
    r.Field("man", &StoreForAttackMan::man);
    r.Field("gpAllMan", &StoreForAttackMan::gpAllMan);
    r.Field("gg_poses", &StoreForAttackMan::gg_poses);
    r.Field("gg_store", &StoreForAttackMan::gg_store);
    r.Field("gg_gamePlay", &StoreForAttackMan::gg_gamePlay);
    r.Field("gg_btn_attack", &StoreForAttackMan::gg_btn_attack);
    r.Field("text_glory", &StoreForAttackMan::text_glory);
    r.Field("text_money", &StoreForAttackMan::text_money);
    r.Field("SayadOb", &StoreForAttackMan::SayadOb);
    r.Field("txt_def_number", &StoreForAttackMan::txt_def_number);
    r.Field("gg_buyFlash", &StoreForAttackMan::gg_buyFlash);
    r.Field("Helpers", &StoreForAttackMan::Helpers);
    r.Field("audio", &StoreForAttackMan::audio);
    r.Field("translateMan", &StoreForAttackMan::translateMan);
    r.Field("MassageMan", &StoreForAttackMan::MassageMan);
    r.Field("MassageManGp", &StoreForAttackMan::MassageManGp);
    r.Field("addMann", &StoreForAttackMan::addMann);
    r.Op("OpenPos", &StoreForAttackMan::OpenPos);
    r.Op("BackFromStore", &StoreForAttackMan::BackFromStore);
    r.Op("BuyCreateLine", &StoreForAttackMan::BuyCreateLine);
    r.Op("BuyMissle", &StoreForAttackMan::BuyMissle);
    r.Op("BuyMissleDef", &StoreForAttackMan::BuyMissleDef);
    r.Op("Padafnd", &StoreForAttackMan::Padafnd);
    r.Op("ShowGamePlay", &StoreForAttackMan::ShowGamePlay);
    r.Op("Massaging", &StoreForAttackMan::Massaging);
    r.Op("MassagingGp", &StoreForAttackMan::MassagingGp);
    r.Op("MassagingGpString", &StoreForAttackMan::MassagingGpString);
}

// Returns at least kLaunchLines entries, each "0" or "1", whatever the saved text holds. A list
// with the single entry "1" is filled up with "0", so the first line stays owned and the others
// are for sale. Longer lists keep their extra entries.
std::vector<std::string> StoreForAttackMan::OwnedLines() {
    std::vector<std::string> lines = ValueCodec::SplitList(SaveAndLoad::CreateLine.value_or(""));
    if (lines.size() < static_cast<size_t>(attackdata::kLaunchLines)) {
        sg::Log::Write("CreateLine has " + std::to_string(lines.size()) +
                       " entries; the rest count as not owned");
        lines.resize(attackdata::kLaunchLines, "0");
    }
    // Anything but an exact "1" counts as not owned, so callers need to compare with one value
    // only.
    for (auto& e : lines)
        if (e != "1") e = "0";
    return lines;
}

void StoreForAttackMan::Start() {
    // Set-ups write their defaults only for a player who never had the value; a value lost to a
    // damaged file reads as its default in memory without overwriting anything.
    SaveAndLoad::LoadGlory();
    if (SavedNumbers::NeverSaved(saved::glory)) SavedNumbers::StoreInt(saved::glory, 0);
    SaveAndLoad::LoadCreateLine();
    if (SavedNumbers::NeverSaved(saved::CreateLine)) {
        SaveAndLoad::CreateLine = attackdata::kDefaultLines;
        SaveAndLoad::SaveCreateLine();
    }
    SaveAndLoad::LoadMoney();
    kit::SetText(text_money, style::Digits(SavedNumbers::Int(saved::money)));

    const std::vector<std::string> lines = OwnedLines();
    // These objects are the covers over lines not yet bought, so owning a line hides its cover.
    for (size_t i = 0; i < CreateLineObjItems.size() && i < lines.size(); ++i)
        if (lines[i] == "1") kit::Show(CreateLineObjItems[i], false);

    // Both figures start equal and part when the first missile is bought.
    committedGlory_ = SavedNumbers::Int(saved::glory);
    gloryNumber = committedGlory_;
    ShowGlory();

    SaveAndLoad::LoadAttLevel();
    if (SavedNumbers::NeverSaved(saved::AttLevel)) SavedNumbers::StoreInt(saved::AttLevel, 0);
}

// Shows gloryNumber, so missiles chosen but not yet paid for are already taken off. It refreshes
// the interceptor count as well, which is why Padafnd needs no label call of its own.
void StoreForAttackMan::ShowGlory() {
    kit::SetText(text_glory, style::Digits(gloryNumber));
    kit::SetText(txt_def_number, style::Digits(AttackRun::Missle_Defence_Nummber));
}

void StoreForAttackMan::OpenPos(int id) {
    SaveAndLoad::LoadAttLevel();
    // The saved value is the number of maps won, and map `id` needs that many: with 2 won, maps 0
    // to 2 open and map 3 is refused.
    if (SavedNumbers::Int(saved::AttLevel) < id) {
        Massaging(TextPool::kCampaignMapLocked);
        return;
    }
    // Set before SetPos, which reads it; `man` in the lines below is then the mission of the map
    // just chosen.
    AttackRun::Map_Number = id;
    if (gpAllMan) gpAllMan->SetPos();
    kit::Show(gg_poses, false);
    kit::Show(gg_store, true);
    // The first map shows no helpers and puts out missile type 0 with the count its mission
    // brings, or 0 when there is no mission.
    if (id <= 0) {
        for (auto& h : Helpers) kit::Show(h, false);
        if (!MissleItems.empty()) {
            kit::Show(MissleItems[0], true);
            const int count = man && !man->MissleNumber.empty() ? man->MissleNumber[0] : 0;
            if (!MissleCounts.empty()) kit::SetText(MissleCounts[0], style::Digits(count));
        }
    } else {
        for (auto& h : Helpers) kit::Show(h, true);
    }
    // A map that brings missiles of its own can be started without buying any.
    if (man) {
        for (int n : man->MissleNumber)
            if (n > 0) kit::Show(gg_btn_attack, true);
    }
}

void StoreForAttackMan::BackFromStore() {
    kit::Show(gg_poses, true);
}

void StoreForAttackMan::BuyCreateLine(int missleId) {
    if (!attack::InRange(missleId, CreateLineCosts.size(), "launch line")) return;
    SaveAndLoad::LoadMoney();
    const int price = CreateLineCosts[missleId];
    // Exactly enough money is enough: 500 buys a line priced at 500.
    if (SavedNumbers::Int(saved::money) < price) {
        Massaging(TextPool::kNotEnoughMoney);
        PurchaseSound(kPitchRefused);
        return;
    }
    SaveAndLoad::LoadCreateLine();
    // The whole list is written back below, so it has to hold the other lines' ownership too, not
    // just the one being bought.
    std::vector<std::string> lines = OwnedLines();
    // Checked before any money is taken, so an id with no ownership entry costs nothing.
    if (static_cast<size_t>(missleId) >= lines.size()) return;
    lines[missleId] = "1";
    if (static_cast<size_t>(missleId) < CreateLineObjItems.size())
        kit::Show(CreateLineObjItems[missleId], false);
    SaveAndLoad::CreateLine = ValueCodec::JoinRewrite(lines);
    SaveAndLoad::SaveCreateLine();
    // Paid after the ownership is saved, so a stop between the two steps can't leave the player
    // charged without the line. The price is widened before the minus sign because negating the
    // lowest int would overflow.
    const int money = SavedNumbers::AddInt(saved::money, -static_cast<long long>(price));
    kit::SetText(text_money, style::Digits(money));
    // The line's cover lies on its missile's card.
    if (static_cast<size_t>(missleId) < CreateLineObjItems.size() && CreateLineObjItems[missleId])
        FlashOn(CreateLineObjItems[missleId]->Parent());
    PurchaseSound(kPitchBought);
}

// Changes the mission's stock and gloryNumber in memory and saves no glory. With 50 glory and a
// cost of 20, the label shows 30 while committedGlory_ stays at 50 until ShowGamePlay.
void StoreForAttackMan::BuyMissle(int missleId) {
    if (!attack::InRange(missleId, costs.size(), "missile type")) return;
    if (gloryNumber < costs[missleId]) {
        Massaging(TextPool::kNotEnoughGlory);
        PurchaseSound(kPitchRefused);
        return;
    }
    // Comes before the deduction, so a type that the map has no slot for isn't charged.
    if (!man || !attack::InRange(missleId, man->MissleNumber.size(), "missile type of the map")) return;
    man->MissleNumber[missleId] += 1;
    gloryNumber -= costs[missleId];
    ShowGlory();
    if (static_cast<size_t>(missleId) < MissleItems.size() && MissleItems[missleId]) {
        kit::Show(MissleItems[missleId], true);
        if (static_cast<size_t>(missleId) < MissleCounts.size())
            kit::SetText(MissleCounts[missleId], style::Digits(man->MissleNumber[missleId]));
        FlashOn(MissleItems[missleId]->Parent());  // the item's card
    }
    kit::Show(gg_btn_attack, true);
    PurchaseSound(kPitchBought);
}

// Takes the same path as BuyMissle, stock and glory included; the interceptor count is raised in
// Padafnd.
void StoreForAttackMan::BuyMissleDef(int missleId) {
    BuyMissle(missleId);
}

void StoreForAttackMan::Padafnd() {
    // Tested against the lower of the two figures, so glory already set aside for missiles can't
    // pay for an interceptor.
    if (gloryNumber < attackdata::kInterceptorPrice) {
        Massaging(TextPool::kNotEnoughGlory);
        PurchaseSound(kPitchRefused);
        return;
    }
    // Only the interceptor is paid now; missiles chosen so far are paid when the mission starts.
    committedGlory_ -= attackdata::kInterceptorPrice;
    gloryNumber -= attackdata::kInterceptorPrice;
    // Say 100 glory is saved, missiles worth 40 are chosen and an interceptor costs 30: 70 is
    // saved here while gloryNumber drops from 60 to 30. Saving gloryNumber instead would charge
    // for the missiles before the mission starts.
    SavedNumbers::StoreInt(saved::glory, committedGlory_);
    AttackRun::Missle_Defence_Nummber += 1;
    kit::Show(SayadOb, true);
    ShowGlory();
    if (SayadOb) FlashOn(SayadOb->Parent());  // the battery's card
    PurchaseSound(kPitchBought);
}

void StoreForAttackMan::ShowGamePlay() {
    kit::Show(gg_store, false);
    kit::Show(gg_gamePlay, true);
    // The missiles are paid for here: both figures meet again at what is left, and that is saved.
    committedGlory_ = gloryNumber;
    SavedNumbers::StoreInt(saved::glory, gloryNumber);
    PurchaseSound(kPitchStart);
}

// Lays the flash over `card` at the card's size. If the flash, the card or the flash's parent has
// no UIRect, nothing changes.
void StoreForAttackMan::FlashOn(sg::GameObject* card) {
    sg::GameObject* flash = gg_buyFlash.Get();
    auto* rect = flash ? flash->GetComponent<sg::UIRect>() : nullptr;
    const auto* over = card ? card->GetComponent<sg::UIRect>() : nullptr;
    const auto* space = rect ? rect->ParentRect() : nullptr;
    if (!rect || !over || !space) return;
    // Placed in the flash's own parent by the screen rectangles, so the card may sit anywhere
    // below the store panel.
    const float perPixel = 1 / sg::Canvas::ScaleFactor();
    const sg::Rect at = over->ScreenRect(), in = space->ScreenRect();
    // With both anchors at the parent's lower corner, the position below counts from that corner
    // and sizeDelta is the full size.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    // Screen pixels become canvas units: a card centred at x 500, in a parent starting at x 100,
    // with a scale factor of 2, lands at (500 - 100) / 2 = 200.
    rect->anchoredPosition = (at.Center() - in.Min()) * perPixel;
    rect->sizeDelta = at.Size() * perPixel;
    flash->SetActive(false);  // played again from its start
    flash->SetActive(true);
}

// One source serves refusals, purchases and the mission start, told apart by pitch alone. Stopping
// first lets quick purchases each sound from the beginning.
void StoreForAttackMan::PurchaseSound(float pitch) {
    if (!audio) return;
    audio->pitch = pitch;
    audio->Stop();
    audio->Play();
}

void StoreForAttackMan::Massaging(int idMass) {
    ShowPoolMessage(MassageMan.Get(), translateMan.Get(), idMass);
}

// SetPos replaces MassageManGp with the chosen map's popup, so these messages follow the map,
// while Massaging stays with the store's own popup.
void StoreForAttackMan::MassagingGp(int idMass) {
    ShowPoolMessage(MassageManGp.Get(), translateMan.Get(), idMass);
}

void StoreForAttackMan::MassagingGpString(const std::string& mass) {
    ShowTextMessage(MassageManGp.Get(), mass);
}
