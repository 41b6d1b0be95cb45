// The league panel, laid out on a 1000x620 card for both reading directions: the ranking list
// on the line's start side, the account column on the other, the login form over both.
#include "online/league_panel.h"

#include <algorithm>

#include "navigation/MainMenuMan.h"
#include "online/ListRankElementsControllers.h"
#include "online/ListRanksController.h"
#include "online/online_data.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/IconLabel.h"
#include "scenekit/Icons.h"
#include "scenekit/Layout.h"
#include "scenekit/ModalPanel.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"

using namespace sg;
using style::Say;
namespace words = onlinedata::text;

namespace {

constexpr Vec2 kCardSize{1000, 620};
// From the palette the scenes share.
using style::kNotice;

constexpr Color kRowBack{0.12f, 0.15f, 0.13f, 1};
constexpr Color kField{0.95f, 0.94f, 0.90f, 1};

// The card and its ranking list, as wide as the screen leaves them.
float CardWidth() {
    return std::min(kCardSize.x, Canvas::Size().x - 40);
}
float ListWidth() {
    return CardWidth() - 440;
}

void RankRow(GameObject& root) {
    const kit::Layout L;
    const float w = std::min(540.0f, ListWidth() - 20), half = w / 2;
    auto* rect = root.AddComponent<UIRect>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->sizeDelta = {w, 54};
    root.AddComponent<Image>()->color = kRowBack;
    auto* parts = root.AddComponent<ListRankElementsControllers>();
    parts->task_pos =
        &L.Caption(root, "Pos", "", L.P(-half + 40, 0), {60, 48}, 26, style::kAccent).gameObject();
    parts->task_name = &L.Caption(root, "Name", "", L.P((-half + 80 + half - 150) / 2, 0), {w - 240, 48}, 26,
                                  style::kText, L.Lead())
                            .gameObject();
    parts->task_score =
        &L.Caption(root, "Score", "", L.P(half - 90, 0), {120, 48}, 26, style::kHint).gameObject();
    Image& reward = ui::Picture(root, "Reward", L.P(half - 20, 0), {30, 30}, style::kAccent, "rounded");
    reward.gameObject().SetActive(false);
    parts->img_reward = &reward.gameObject();
}

// A field the player types into: a light box with the typed text (or dots) on it, its name
// beside it on the reading side, and while it is empty the least length it takes.
TextInput& Field(GameObject& parent, const kit::Layout& L, std::string name, const style::Words& label,
                 Vec2 pos, bool masked) {
    L.Caption(parent, name + "Label", Say(label), {pos.x + L.X(-330), pos.y}, {220, 56}, 26, style::kText,
              L.Align(TextAnchor::MiddleRight));
    std::string hint = Say(words::kAtLeastChars);
    hint.replace(hint.find('N'), 1, style::Digits(onlinedata::kMinLoginChars));
    Image& box = ui::Picture(parent, std::move(name), pos, {420, 92}, kField, "rounded");  // a finger tall
    Text& shown =
        L.Caption(box.gameObject(), "Text", hint, {0, 0}, {400, 56}, 26, style::kDarkText, L.Lead());
    auto* input = box.gameObject().AddComponent<TextInput>();
    input->display = &shown;
    input->placeholder = hint;
    input->masked = masked;
    input->characterLimit = 32;
    return *input;
}

// Builds a text box that starts inactive and returns it for the caller to keep, since showing it
// later needs that pointer.
GameObject& Notice(GameObject& parent, std::string name, const style::Words& text, Vec2 pos) {
    Image& box = ui::Picture(parent, std::move(name), pos, {480, 70}, kNotice, "rounded");
    kit::Layout{}.Caption(box.gameObject(), "Text", Say(text), {0, 0}, {460, 60}, 24, style::kText);
    kit::PassPresses(box.gameObject());
    box.gameObject().SetActive(false);
    return box.gameObject();
}

}  // namespace

ListRanksController& AddLeagueContent(GameObject& panel, GameObject& card, GameObject* messagePopup,
                                      bool closeButton) {
    const kit::Layout L;
    // As wide as the screen leaves it: the ranking on the reading start's side, the account on
    // the other, every press a finger's size.
    const float cardW = CardWidth();
    const float listW = ListWidth(), listX = -cardW / 2 + 20 + listW / 2, accountX = cardW / 2 - 20 - 170;
    // The card opens growing from ModalPanel::kOpenScale of its size: a press is a finger's size
    // from the first frame it shows, and every text has its line's height then too.
    constexpr float kTap = 92;
    if (auto* rect = card.GetComponent<UIRect>()) rect->sizeDelta = {cardW, kCardSize.y};
    auto* ranks = panel.AddComponent<ListRanksController>();
    ranks->gg_league = &panel;
    ranks->MassageMan = messagePopup;
    ranks->rowTemplate = RankRow;

    L.Caption(card, "Ranking", Say(words::kRanking), L.P(listX, 260), {listW - 20, 66}, 36, style::kAccent);
    GameObject& view = ui::Box(card, "List", L.P(listX, -20), {listW, 460});
    view.AddComponent<ScrollContent>();
    GameObject& content = ui::Box(view, "Content", {0, 0}, {listW, 6000}, {0.5f, 1});
    content.GetComponent<UIRect>()->pivot = {0.5f, 1};
    ranks->ContentPanel = &content;
    ranks->Loading_panel = &Notice(card, "Loading", words::kLoading, L.P(listX, 0));
    ranks->PleaseUpdateUi = &Notice(card, "PleaseUpdate", words::kPleaseUpdate, L.P(listX, -90));
    ranks->internetObj = &Notice(card, "NoInternet", words::kNoInternet, L.P(listX, 90));

    // The account column.
    L.Caption(card, "ScoresCaption", Say(words::kScores), L.P(accountX - 50, 210), {240, 50}, 26,
              style::kText);
    ranks->gg_name =
        &L.Caption(card, "UserName", "", L.P(accountX, 140), {320, 56}, 30, style::kAccent).gameObject();
    ranks->gg_txt_scores =
        &L.Caption(card, "Scores", "0", L.P(accountX, 80), {320, 62}, 34, style::kHint).gameObject();
    ranks->gg_btn_login = &L.Press(card, "Login", Say(words::kLogin), L.P(accountX, -4), {300, kTap},
                                   style::kAccent, 26, ranks, "ShowRegOrLogin")
                               .gameObject();
    L.Press(card, "AboutScores", Say(words::kWhat), L.P(accountX + 118, 210), {kTap, kTap}, style::kSecondary,
            26, ranks, "Showgg_scoreDesc");

    Image& about =
        ui::Picture(card, "ScoreDesc", L.P(accountX, -125), {340, 240}, style::kBackground, "panel");
    L.Caption(about.gameObject(), "Text", Say(words::kScoresAbout), {0, 40}, {310, 140}, 22, style::kText);
    L.Press(about.gameObject(), "Close", Say(words::kClose), {0, -68}, {160, kTap}, style::kSecondary, 24,
            ranks, "Hidgg_scoreDesc");
    about.gameObject().SetActive(false);
    ranks->gg_scoreDesc = &about.gameObject();

    if (closeButton)
        kit::IconBefore(L.Press(card, "Close", Say(words::kClose), L.P(accountX, -256), {220, kTap},
                                style::kSecondary, 26, ranks, "HideLeague"),
                        icons::kClose, L);

    // The login form: a page over the whole screen, so that nothing of the card behind it shows
    // or takes a press.
    Image& login = ui::Backdrop(card, "LoginPanel", style::kPanel, "panel");
    login.gameObject().GetComponent<UIRect>()->sizeDelta =
        Canvas::Size() * (1 / ModalPanel::kOpenScale) - Vec2{cardW, kCardSize.y};
    L.Caption(login.gameObject(), "Title", Say(words::kLogin), {0, 220}, {600, 66}, 36, style::kAccent);
    ranks->txt_NAME = &Field(login.gameObject(), L, "UserName", words::kUserName, {0, 115}, false);
    ranks->txt_PASS = &Field(login.gameObject(), L, "Password", words::kPassword, {0, 15}, true);
    L.Press(login.gameObject(), "Confirm", Say(words::kConfirm), L.P(110, -120), {200, kTap}, style::kAccent,
            28, ranks, "RegORLOGIN");
    kit::IconBefore(L.Press(login.gameObject(), "Close", Say(words::kClose), L.P(-110, -120), {200, kTap},
                            style::kSecondary, 28, ranks, "HideRegOrLogin"),
                    icons::kClose, L);
    login.gameObject().SetActive(false);
    ranks->gg_panel_login = &login.gameObject();
    return *ranks;
}

// Needs a menu that is already built: without a MainMenuMan, its league popup or a child named
// "Card", it returns and changes nothing.
void AddLeagueToMenu(Scene& scene) {
    auto* menu = scene.FindComponent<MainMenuMan>(true);
    GameObject* panel = menu ? menu->GG_LEAGUE.Get() : nullptr;
    GameObject* card = panel ? panel->FindChild("Card") : nullptr;
    if (!card) return;
    const kit::Layout L;
    // The menu's own card holds a title, a note and its close button: the note gives way to the
    // ranking, and the title and the button move to the larger card's edges.
    if (GameObject* about = card->FindChild("About")) about->SetActive(false);
    // The old title is switched off rather than moved; the "Ranking" caption from AddLeagueContent
    // takes the top of the card.
    if (GameObject* title = card->FindChild("Title")) title->SetActive(false);
    // The menu's close button stays under the login form, which has its own.
    if (GameObject* close = card->FindChild("Close"))
        if (auto* rect = close->GetComponent<UIRect>()) rect->anchoredPosition = L.P(300, -250);
    // Passing false keeps the card at one close button: the menu's own, just placed where
    // AddLeagueContent would have put its own.
    AddLeagueContent(*panel, *card, menu->MassageMan.Get(), false);
}
