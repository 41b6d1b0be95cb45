// The daily prize and the archive of goals, as panels of the city scene. Layouts are written for
// left-to-right reading and mirrored for right-to-left languages by kit::Layout: the first day
// of the prize row and the building's plot stand at the start of the line.
#include "city/small_panels.h"

#include <string>

#include "city/ArchivsMan.h"
#include "city/BuildAndDailyPrizeMan.h"
#include "city/TopGameMan.h"
#include "city/smallgames_data.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"

using namespace sg;
namespace pool = TextPool;

namespace {

// From the palette the scenes share.
using style::kInset;

constexpr Color kGloryColor = style::kGlory;  // the glory star of the top bar's effects
constexpr Color kGoldColor = style::kGold;
constexpr Color kTakenColor = style::kGood;
constexpr Color kMuted = style::kMutedText;
constexpr Color kBarBack = style::kEmptyBar;

using style::Say;

// Makes an object and everything under it take presses again, with a button bound to
// target->op: for an icon built to let presses through.
void MakePressable(GameObject& obj, Component* target, std::string op) {
    for (UIRect* r : obj.GetComponentsInChildren<UIRect>(true)) r->raycastTarget = true;
    Button* button = obj.GetComponent<Button>();
    if (!button) button = obj.AddComponent<Button>();
    button->AddOnClick(target, std::move(op));
}

// An entry of the city's games panel, which the city's panels made for this panel to bind.
Button* GamesEntry(GameObject& canvas, const char* name) {
    GameObject* games = canvas.FindChild("Games");
    GameObject* card = games ? games->FindChild("Card") : nullptr;
    GameObject* entry = card ? card->FindChild(name) : nullptr;
    return entry ? entry->GetComponent<Button>() : nullptr;
}

// --- The daily prize ---

// One day tile: the day, the prize, the glory star and the "taken" mark (into `taken`).
GameObject& DayTile(GameObject& row, const kit::Layout& u, int day, int prize, float x,
                    GameObject*& takenMark) {
    Image& tile = ui::Picture(row, "Day" + kit::TwoDigits(day + 1), {u.X(x), 0}, {116, 134},
                              smalldata::kTileLater, "rounded");
    GameObject& t = tile.gameObject();
    u.Caption(t, "Day", Say(smalldata::text::kDay) + " " + style::Digits(day + 1), {0, 46}, {110, 40}, 22,
              style::kText);
    u.Caption(t, "Prize", style::Digits(prize), {0, -2}, {110, 56}, 30, style::kText);
    Image& coin = ui::Picture(t, "Star", {0, -46}, {36, 36}, kInset, "circle");
    ui::Picture(coin.gameObject(), "Icon", {0, 0}, {26, 26}, kGloryColor, "star");
    Image& taken = ui::Picture(t, "Taken", {u.X(44), 61}, {34, 34}, kTakenColor, "circle");
    u.Caption(taken.gameObject(), "Mark", "\u2713", {0, 0}, {34, 44}, 24, style::kDarkText);
    taken.gameObject().SetActive(false);
    takenMark = &taken.gameObject();
    kit::PassPresses(t);
    return t;
}

// The claim view: the day number, the prize and the claim button. Each caption stands over its
// number, so that neither depends on how long the other's text is.
GameObject& ClaimView(GameObject& views, const kit::Layout& u, BuildAndDailyPrizeMan* man) {
    GameObject& v = ui::Box(views, "ReadyPrize", {0, 0}, {560, 220});
    u.Caption(v, "DayCaption", Say(smalldata::text::kDay), {u.X(-150), 84}, {220, 40}, 22, kMuted);
    man->gg_readyDay = &u.Caption(v, "Day", "", {u.X(-150), 28}, {220, 72}, 40, style::kText).gameObject();
    u.Caption(v, "PrizeCaption", Say(smalldata::text::kTodaysPrize), {u.X(110), 84}, {300, 40}, 22, kMuted);
    man->gg_readyAmount = &u.Caption(v, "Prize", "", {u.X(80), 28}, {150, 72}, 40, style::kHint).gameObject();
    ui::Picture(v, "Star", {u.X(185), 28}, {46, 46}, kGloryColor, "star");
    u.Press(v, "Claim", Say(smalldata::text::kClaim), {0, -64}, {340, style::kCardTap}, style::kAccent, 30,
            man, "GetYourPrize");
    return v;
}

// The waiting view: the day bar, the percentage and the day of the next prize (in a badge of its
// own after its caption).
GameObject& WaitingView(GameObject& views, const kit::Layout& u, BuildAndDailyPrizeMan* man) {
    GameObject& v = ui::Box(views, "Progress", {0, 0}, {560, 220});
    GameObject& frame = ui::Box(v, "BarFrame", {0, -40}, {440, 26});
    GameObject& bar = ui::Box(frame, "Bar", {0, 0}, {440, 26});
    ui::Picture(bar, "Back", {0, 0}, {440, 26}, kBarBack, "bar");
    man->gg_progressFill = &kit::FillBar(bar, "Fill", {0, 0}, {440, 26}, style::kHint).gameObject();
    man->gg_progressPercent =
        &u.Caption(v, "Percent", "", {0, -76}, {300, 44}, 24, style::kText).gameObject();
    Image& badge = ui::Picture(v, "Day", {u.X(170), 32}, {64, 64}, style::kAccent, "circle");
    man->gg_progressDay =
        &u.Caption(badge.gameObject(), "Number", "", {0, 0}, {60, 62}, 34, style::kDarkText).gameObject();
    u.Caption(v, "DayCaption", Say(smalldata::text::kNextPrize), {u.X(-50), 32}, {360, 47}, 26, kMuted);
    u.Caption(v, "BarCaption", Say(smalldata::text::kDayPassed), {0, -8}, {440, 40}, 22, kMuted);
    u.Caption(v, "ComeBack", Say(smalldata::text::kComeBack), {0, 86}, {540, 40}, 22, style::kText);
    kit::PassPresses(v);
    return v;
}

void BuildDailyPrize(GameObject& canvas, const kit::Layout& u, TopGameMan* top) {
    GameObject* card = nullptr;
    GameObject& panel = kit::Popup(canvas, "DailyPrize", {940, 640}, card);
    auto* man = panel.AddComponent<BuildAndDailyPrizeMan>();
    man->manTop = top;
    const auto prizes = smalldata::DailyPrizes();
    man->rewardNumberByDay.assign(prizes.begin(), prizes.end());

    u.Caption(*card, "Title", style::Text(pool::kLabelDailyPrize), {0, 290}, {560, 66}, 36, style::kAccent);
    u.Caption(*card, "Rule", Say(smalldata::text::kStreakRule), {0, 216}, {920, 80}, 22, kMuted);
    // The player's glory, at the end of the title line.
    Image& glory = ui::Picture(*card, "Glory", {u.X(370), 290}, {170, 52}, kInset, "rounded");
    ui::Picture(glory.gameObject(), "Star", {u.X(-56), 0}, {34, 34}, kGloryColor, "star");
    man->gg_gloryNum01 =
        &u.Caption(glory.gameObject(), "Number", "", {u.X(20), 0}, {110, 54}, 30, style::kText).gameObject();

    // The days of a streak, the first at the start of the line.
    GameObject& row = ui::Box(*card, "Days", {0, 111}, {900, 134});
    const int days = static_cast<int>(prizes.size());
    for (int k = 0; k < days; ++k) {
        GameObject* taken = nullptr;
        man->gg_rewardListByDay.emplace_back(
            &DayTile(row, u, k, prizes[k], (static_cast<float>(k) - (days - 1) / 2.0f) * 124, taken));
        man->gg_rewardTakenMarks.emplace_back(taken);
    }

    // The building that grows with the streak, on its plot at the start of the lower half.
    Image& plot = ui::Picture(*card, "Building", {u.X(-300), -70}, {300, 220}, kInset, "rounded");
    ui::Picture(plot.gameObject(), "Ground", {0, -96}, {270, 12}, {0.30f, 0.50f, 0.26f, 1}, "bar");
    // The whole building drawn faintly, so the player sees what the week will raise.
    for (const smalldata::BuildingPiece& piece : smalldata::DailyBuildingPieces())
        ui::Picture(plot.gameObject(), std::string("Plan") + piece.name, u.P(piece.pos.x, piece.pos.y),
                    piece.size, {1, 1, 1, 0.08f});
    for (const smalldata::BuildingPiece& piece : smalldata::DailyBuildingPieces()) {
        Image& p = ui::Picture(plot.gameObject(), piece.name, u.P(piece.pos.x, piece.pos.y), piece.size,
                               piece.color);
        p.gameObject().SetActive(false);
        man->gg_buildingAfterRew.emplace_back(&p.gameObject());
    }
    kit::PassPresses(plot.gameObject());

    // The two views share their place; the claim view is in front when a prize is due.
    Image& views = ui::Picture(*card, "Views", {u.X(158), -70}, {580, 220}, kInset, "rounded");
    GameObject& waiting = WaitingView(views.gameObject(), u, man);
    GameObject& claim = ClaimView(views.gameObject(), u, man);
    claim.SetActive(false);
    man->gg_progress = &waiting;
    man->gg_readyPrize = &claim;

    // The congratulation, in front of the panel for a few seconds after a claim: over a dimmer of
    // its own, so that nothing of the panel reads through it.
    Image& show = ui::Backdrop(canvas, "DailyPrizeShow", style::kDimmer);
    GameObject& s = show.gameObject();
    ui::Picture(s, "Card", {0, 0}, {600, 240}, style::kHint, "rounded");
    u.Caption(s, "Title", Say(smalldata::text::kPrizeTaken), {0, 74}, {560, 66}, 36, style::kDarkText);
    u.Caption(s, "Amount", "", {u.X(-30), 0}, {220, 80}, 44, style::kDarkText);
    ui::Picture(s, "Star", {u.X(120), 0}, {44, 44}, kGloryColor, "star");
    u.Caption(s, "GloryCaption", Say(smalldata::text::kYourGlory), {u.X(-80), -70}, {260, 47}, 26,
              style::kDarkText, u.Align(TextAnchor::MiddleRight));
    man->gg_gloryNum02 =
        &u.Caption(s, "Glory", "", {u.X(120), -70}, {140, 58}, 32, style::kDarkText, u.Lead()).gameObject();
    s.SetActive(false);
    man->gg_prizeShow = &s;

    u.Press(*card, "Close", style::Text(pool::kLabelClose), {u.X(-120), -264}, {220, style::kCardTap},
            style::kSecondary, 26, man, "ClosePanel");
    u.Press(*card, "Store", Say(smalldata::text::kStore), {u.X(120), -264}, {220, style::kCardTap},
            style::kSecondary, 24, man, "Opinshop");

    // The way in: the daily prize icon that the city shows beside its extras.
    if (top && top->gg_ic_reward)
        MakePressable(*top->gg_ic_reward, man, "OpenPanel");
    else
        Log::Write("city: no daily prize icon; the daily prize cannot be opened");
}

// --- The archive ---

void BuildArchive(GameObject& canvas, const kit::Layout& u, TopGameMan* top) {
    GameObject* card = nullptr;
    GameObject& panel = kit::Popup(canvas, "Archive", {780, 480}, card);
    auto* man = panel.AddComponent<ArchivsMan>();
    man->manTop = top;
    man->finishedText = Say(smalldata::text::kChainFinished);
    for (const smalldata::ArchiveRow& row : smalldata::ArchiveChain()) {
        man->descs.push_back(Say(row.text));
        man->resourceIds.push_back(static_cast<int>(row.goal));
        man->values.push_back(row.threshold);
        man->rewardNumber.push_back(row.gold);
    }

    u.Caption(*card, "Title", Say(smalldata::text::kArchiveTitle), {0, 200}, {700, 69}, 38, style::kAccent);
    // Where the chain stands, in a badge at the start of the title line.
    Image& badge = ui::Picture(*card, "Goal", {u.X(-300), 200}, {120, 48}, kInset, "rounded");
    man->txt_number =
        &u.Caption(badge.gameObject(), "Number", "", {0, 0}, {112, 44}, 24, style::kText).gameObject();
    Image& desc = ui::Picture(*card, "Scenario", {0, 80}, {700, 130}, kInset, "rounded");
    man->txt_desc =
        &u.Caption(desc.gameObject(), "Text", "", {0, 0}, {660, 118}, 30, style::kText).gameObject();

    // The reward: each part centred in a place of its own, so no text runs into the next.
    GameObject& reward = ui::Box(*card, "Reward", {0, -30}, {700, 60});
    u.Caption(reward, "Caption", style::Text(pool::kLabelReward), {u.X(-150), 0}, {220, 51}, 28, kMuted);
    man->txt_reward = &u.Caption(reward, "Amount", "", {u.X(20), 0}, {90, 72}, 40, style::kHint).gameObject();
    ui::Picture(reward, "Coin", {u.X(85), 0}, {38, 38}, kGoldColor, "circle");
    u.Caption(reward, "Unit", Say(smalldata::text::kGold), {u.X(150), 0}, {100, 44}, 24, kMuted);

    Button& notYet = u.Press(*card, "NotYet", Say(smalldata::text::kNotYet), {u.X(-150), -170},
                             {280, style::kCardTap}, {0.24f, 0.27f, 0.25f, 1}, 28, man, "ShowArchive");
    notYet.interactable = false;  // shows that the goal is not met; there is nothing to press
    Button& collect = u.Press(*card, "Collect", Say(smalldata::text::kCollect), {u.X(-150), -170},
                              {280, style::kCardTap}, style::kAccent, 30, man, "GetPrize");
    collect.gameObject().SetActive(false);
    man->btn01 = &notYet.gameObject();
    man->btn02 = &collect.gameObject();
    u.Press(*card, "Close", style::Text(pool::kLabelClose), {u.X(170), -170}, {240, style::kCardTap},
            style::kSecondary, 28, man, "ClosePanel");

    // The word after a collect, in front of the panel over a dimmer of its own.
    Image& after = ui::Backdrop(canvas, "ArchivePrize", style::kDimmer);
    ui::Picture(after.gameObject(), "Card", {0, 0}, {560, 180}, style::kHint, "rounded");
    u.Caption(after.gameObject(), "Title", Say(smalldata::text::kGoldCollected), {0, 30}, {520, 72}, 40,
              style::kDarkText);
    ui::Picture(after.gameObject(), "Coin", {0, -40}, {50, 50}, kGoldColor, "circle");
    after.gameObject().SetActive(false);
    man->AfterPrizaPanel = &after.gameObject();

    // The way in: the games panel's entry.
    if (Button* entry = GamesEntry(canvas, "Archive"))
        entry->AddOnClick(man, "OpenPanel");
    else
        Log::Write("city: no archive entry in the games panel; the archive cannot be opened");
}

}  // namespace

void BuildSmallPanels(GameObject& canvas, TopGameMan* top) {
    const kit::Layout u;
    BuildDailyPrize(canvas, u, top);
    BuildArchive(canvas, u, top);
}
