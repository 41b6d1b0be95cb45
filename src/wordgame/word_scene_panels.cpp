// The word scene's level map (a scroll view of 61 level buttons along a winding path), the
// board's interface on the other side of the screen from the tray (the answer rows, the trace
// line and the buttons), the story panel, and the overlay over both groups: the reward strips,
// the message popup and the loading panel. Laid out for 1280x720 and mirrored for right-to-left
// languages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "navigation/SceneIndex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/CountUp.h"
#include "scenekit/IconLabel.h"
#include "scenekit/Icons.h"
#include "scenekit/ObjHider.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "wordgame/EnergyGoldView.h"
#include "wordgame/EnviromentAndEventsMan.h"
#include "wordgame/RewardStrip.h"
#include "wordgame/StoryMan.h"
#include "wordgame/WordGameMan.h"
#include "wordgame/WordShared.h"
#include "wordgame/word_scene_parts.h"

using namespace sg;
namespace pool = TextPool;

namespace wordscene {

namespace {

using kit::Empty;
using kit::IconButton;
using kit::LabelOf;
using kit::PassPresses;
using kit::Shape;
using kit::Sound;
using kit::TwoDigits;

// ---------------------------------------------------------------- energy and gold

// The player's energy and gold, each a caption and its number meeting in the item's middle, on a
// dark pill; the pill's EnergyGoldView keeps the numbers up to date. Energy comes first in
// reading order.
EnergyGoldView& Purse(GameObject& parent, const kit::Layout& layout, Vec2 pos, Vec2 anchor, float itemWidth) {
    constexpr float kH = 56, kPad = 8;
    Image& pill =
        ui::Picture(parent, "Purse", pos, {2 * itemWidth + 2 * kPad, kH}, kPurseBack, "rounded", anchor);
    auto* view = pill.gameObject().AddComponent<EnergyGoldView>();
    struct Item {
        const char* name;
        int caption;
        Color color;
        ObjectRef* number;
        float x;
    };
    const Item items[] = {
        {"Energy", pool::kLabelEnergy, kEnergyGreen, &view->txt_energy, -itemWidth / 2},
        {"Gold", pool::kLabelGold, kGoldCoin, &view->txt_gold, itemWidth / 2},
    };
    const float captionW = itemWidth * 0.52f, numberW = itemWidth * 0.42f;
    for (const Item& it : items) {
        GameObject& item = ui::Box(pill.gameObject(), it.name, layout.P(it.x, 0), {itemWidth, kH - 8});
        // As on the reward strips: a one-word caption laid out left to right, hugging the middle.
        ui::Label(item, "Caption", style::Text(it.caption), layout.P(-itemWidth / 2 + captionW / 2 + 2, 0),
                  {captionW, kH - 12}, 22, style::kText, false, layout.Align(TextAnchor::MiddleRight));
        *it.number = &ui::Label(item, "Value", style::Digits(0), layout.P(itemWidth / 2 - numberW / 2 - 2, 0),
                                {numberW, kH - 12}, 26, it.color, false, layout.Align(TextAnchor::MiddleLeft))
                          .gameObject();
    }
    PassPresses(pill.gameObject());
    kit::CountsUp(*view->txt_gold.Get());  // gold counts up when paid
    return *view;
}

}  // namespace

namespace {

// ---------------------------------------------------------------- the map

// The path swings first toward the side where lines begin.
Vec2 MapSpot(const kit::Layout& layout, int level) {
    return {layout.X(-kMapSwing * std::sin(level * 0.8f)), kMapFirstY + level * kMapStep};
}

// A level button: its number and its lock mark (a dark cover with a padlock badge). Every button
// starts locked; the map opens the ones the player has reached.
GameObject& LevelButton(GameObject& content, const kit::Layout& layout, int level, WordGameMan* map) {
    const Theme& th = kThemes[level / kLevelsPerTheme];
    Button& b = ui::ButtonWithLabel(content, "Level" + TwoDigits(level), style::Digits(level + 1),
                                    MapSpot(layout, level), {kMapButton, kMapButton}, th.mapButton, 38,
                                    style::kDarkText, false, map, "GoLevel", {std::to_string(level)},
                                    "circle", {0.5f, 0});
    b.interactable = false;
    Image& lock = ui::Picture(b.gameObject(), "Lock", {0, 0}, {kMapButton, kMapButton}, kLockCover, "circle");
    // The padlock as a badge in the corner, clear of the number under the cover.
    LabelOf(b).gameObject().GetComponent<UIRect>()->sizeDelta = {64, 62};
    ui::Label(lock.gameObject(), "Padlock", std::string(icons::kLock), {34, 34}, {44, 44}, 24, kLockMetal,
              false);
    PassPresses(lock.gameObject());
    map->AllLevelLocks.emplace_back(&lock.gameObject());
    return b.gameObject();
}

}  // namespace

MapParts BuildMap(Scene& scene, const kit::Layout& layout, WordGameMan* map, SceneLink* link) {
    MapParts m;
    GameObject& canvas = ui::Canvas(scene, "MapCanvas", 0);
    m.root = &canvas;

    // The map is all UI; its camera only clears the screen behind it.
    GameObject& cam = canvas.AddChild("MapCamera");
    kit::CameraOn(cam, kMapGround);
    m.camera = &cam;

    ui::Backdrop(canvas, "Ground", kMapGround, "gradient");

    // The scroll view under the top bar; the content's bottom starts at the viewport's bottom.
    GameObject& view = ui::Fill(canvas, "LevelMap");
    {
        auto* r = view.GetComponent<UIRect>();
        r->sizeDelta = {0, -kMapTopBar};
        r->anchoredPosition = {0, -kMapTopBar / 2};
    }
    auto* scroll = view.AddComponent<ScrollContent>();
    scroll->vertical = true;
    scroll->horizontal = false;
    GameObject& content = view.AddChild("Path");
    {
        auto* r = content.AddComponent<UIRect>();
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 0};
        r->pivot = {0.5f, 0};
        r->sizeDelta = {0, kMapFirstY * 2 + (kLevelCount - 1) * kMapStep};
        r->anchoredPosition = {0, 0};
        scroll->content = r;
    }

    // The regions of the six themes and the trail between the buttons; both wait for the first
    // level won.
    GameObject& regions = ui::Box(content, "Regions", {0, 0}, {0, 0}, {0.5f, 0});
    for (int t = 0; t < kThemeCount; ++t) {
        const int first = t * kLevelsPerTheme;
        const int last = std::min(kLevelCount - 1, first + kLevelsPerTheme - 1);
        const float y0 = MapSpot(layout, first).y - kMapStep / 2, y1 = MapSpot(layout, last).y + kMapStep / 2;
        ui::Picture(regions, "Region" + std::to_string(t), {0, (y0 + y1) / 2}, {960, y1 - y0 - 12},
                    Faded(kThemes[t].ground, 0.55f), "rounded", {0.5f, 0});
    }
    PassPresses(regions);
    m.regions = &regions;

    GameObject& trail = ui::Box(content, "Trail", {0, 0}, {0, 0}, {0.5f, 0});
    for (int i = 0; i + 1 < kLevelCount; ++i) {
        const Vec2 a = MapSpot(layout, i), b = MapSpot(layout, i + 1);
        for (int k = 1; k <= 3; ++k) {
            const float f = k / 4.0f;
            ui::Picture(trail, "Dot" + TwoDigits(i) + std::to_string(k), a + (b - a) * f, {14, 14}, kTrailDot,
                        "circle", {0.5f, 0});
        }
    }
    PassPresses(trail);
    m.trail = &trail;

    for (int i = 0; i < kLevelCount; ++i) m.buttons.emplace_back(&LevelButton(content, layout, i, map));

    // The first-level hint: a ring around button 0 and an arrow pointing at it.
    GameObject& hint = ui::Box(content, "FirstLevelHint", MapSpot(layout, 0), {0, 0}, {0.5f, 0});
    ui::Picture(hint, "Ring", {0, 0}, {kMapButton + 44, kMapButton + 44}, style::kHint, "ring");
    ui::Picture(hint, "Arrow", {-kMapButton - 24, 0}, {64, 64}, style::kHint, "arrow");
    PassPresses(hint);
    hint.SetActive(false);
    m.hint = &hint;

    // The top bar: the title, the way back to the main menu and the way to the headquarters.
    Image& bar = ui::Picture(canvas, "TopBar", {0, -kMapTopBar / 2}, {1280, kMapTopBar},
                             {0.10f, 0.13f, 0.12f, 0.94f}, "", {0.5f, 1});
    kit::StretchWide(bar.gameObject());
    // Reading order: the main menu, the title, energy and gold, the headquarters, each from its
    // edge of the screen; the title takes the room left between them.
    constexpr float kButtonW = 220, kButtonH = 84, kGap = 12;
    const float width = Canvas::Size().x;
    const float purseItem = width >= 1200 ? 190 : 150;
    const float purseW = 2 * purseItem + 16;
    const float titleStart = -width / 2 + kGap + kButtonW + kGap;
    const float titleEnd = width / 2 - kGap - kButtonW - kGap - purseW - kGap;
    m.title = &layout.Caption(bar.gameObject(), "Title", style::Text(pool::kLabelLevels),
                              layout.P((titleStart + titleEnd) / 2, 0), {titleEnd - titleStart, 80},
                              width >= 1200 ? 44 : 36, style::kAccent);
    m.purse =
        &Purse(bar.gameObject(), layout, layout.P(titleEnd + kGap + purseW / 2, 0), {0.5f, 0.5f}, purseItem);
    Button& menu = layout.Press(bar.gameObject(), "MainMenu", style::Text(pool::kLabelMainMenu),
                                layout.P(kGap + kButtonW / 2, 0), {kButtonW, kButtonH}, style::kSecondary, 24,
                                map, "HideMe", {}, layout.Side({0, 0.5f}));
    kit::IconBefore(menu, icons::Back(layout.rtl), layout);
    m.mainMenu = &LabelOf(menu);
    Button& hq = layout.Press(bar.gameObject(), "Headquarters", style::Text(pool::kLabelHeadquarters),
                              layout.P(-kGap - kButtonW / 2, 0), {kButtonW, kButtonH}, style::kSecondary, 24,
                              link, "LoadScene", {std::to_string(SookhtScene)}, layout.Side({1, 0.5f}));
    m.headquarters = &LabelOf(hq);
    return m;
}

namespace {

// ---------------------------------------------------------------- the board's UI

// An answer row: its cells in order, cell 0 at the reading start (rightmost for right-to-left
// languages), each with its letter field (into `cells`). Hidden, with every cell, until the
// board shows the ones its answer needs.
GameObject& AnswerRow(GameObject& parent, int r, const kit::Layout& layout, const BoardFit& fit,
                      std::vector<AnwerMan::AnswerCell>& cells) {
    const float rowW = fit.RowWidth(), column = (fit.sideWidth - 32) / 2;
    const float x = layout.X(fit.sideX + (r / 5 == 0 ? -1 : 1) * (column / 2 + 4));
    const float y = kFirstRowY - (r % 5) * fit.rowStep;
    GameObject& row = ui::Box(parent, "Row" + std::to_string(r), {x, y}, {rowW, fit.cell});
    const int letterSize = static_cast<int>(std::max(22.0f, fit.cell * 0.6f));
    for (int k = 0; k < kCellCount; ++k) {
        const float cellX = -rowW / 2 + fit.cell / 2 + k * (fit.cell + fit.cellGap);
        Image& cell = ui::Picture(row, "Cell" + std::to_string(k), layout.P(cellX, 0), {fit.cell, fit.cell},
                                  kCellFace, "rounded");
        ui::Picture(cell.gameObject(), "Inner", {0, 1}, {fit.cell - 6, fit.cell - 6}, kCellInner, "rounded");
        // On a small cell the letter's line stands a little over the cell's edges, never cut.
        Text& letter = ui::Label(cell.gameObject(), "Letter", "", {0, 0},
                                 {fit.cell, std::max(fit.cell, letterSize * 1.65f)}, letterSize, kInk, true);
        cell.gameObject().SetActive(false);
        cells.push_back({&cell.gameObject(), &letter.gameObject()});
    }
    PassPresses(row);
    row.SetActive(false);
    return row;
}

}  // namespace

BoardUi BuildBoardUi(Scene& scene, const kit::Layout& layout, const BoardFit& fit, AnwerMan* board,
                     EnviromentAndEventsMan* env) {
    BoardUi b;
    GameObject& canvas = ui::Canvas(scene, "BoardCanvas", 1);
    b.root = &canvas;
    const float sideW = fit.sideWidth, sideX = fit.sideX;
    const float sideStart = sideX - sideW / 2, sideEnd = sideX + sideW / 2;

    PassPresses(
        ui::Picture(canvas, "Side", layout.P(sideX, 0), {sideW, 700}, kSidePanel, "panel").gameObject());

    // The blast bar along the tray's top edge: it fills as the next blast comes near.
    const float trayX = layout.X(fit.tray.x);
    const float trayW = kTrayWidth * fit.unit;
    const float trayTop = fit.tray.y + kTrayDepth / 2 * fit.unit;
    Image& barBack = ui::Picture(canvas, "BlastBar", {trayX, std::min(trayTop + 24, 340.0f)}, {trayW, 18},
                                 kBarBack, "bar");
    b.barFill = &kit::FillBar(barBack.gameObject(), "Fill", {0, 0}, {trayW - 6, 12}, kBarFill).gameObject();

    // Corners of the side: back to the map without pay, and a blast that leaves the keys floating.
    constexpr float kTap = 84;  // a finger's press, with a little to spare
    constexpr float kTopY = 360 - kEdgeMargin - kTap / 2;
    kit::IconBefore(
        layout.Press(canvas, "Back", style::Text(pool::kLabelLevels), layout.P(sideStart + 8 + 90, kTopY),
                     {180, kTap}, style::kSecondary, 26, env, "GoToCity2"),
        icons::Back(layout.rtl), layout);
    IconButton(canvas, "Float", layout.P(sideEnd - 8 - kTap / 2, kTopY), kTap, style::kSecondary, "star",
               style::kHint, env, "BombingChangePhysics");

    // The trace line over the rows, and the question (only quiz levels show it).
    b.title = &ui::Label(canvas, "Trace", "", layout.P(sideX, 222), {sideW - 40, 76}, 46, style::kText, true)
                   .gameObject();

    GameObject& rows = ui::Box(canvas, "Rows", {0, 0}, {0, 0});
    b.cells.resize(kRowCount);
    for (int r = 0; r < kRowCount; ++r) b.rows.emplace_back(&AnswerRow(rows, r, layout, fit, b.cells[r]));

    // The bottom of the side: the gold help with its price, and energy and gold beside it (above
    // it where the side is narrow), clear of the rows and the tray.
    constexpr float kBottomY = -360 + kEdgeMargin + kTap / 2;
    const float helpW = fit.Narrow() ? sideW - 16 : 240;
    const float helpX = fit.Narrow() ? sideX : sideStart + 8 + helpW / 2;
    Button& help =
        layout.Press(canvas, "HelpGold", style::Text(pool::kLabelRevealWord), layout.P(helpX, kBottomY),
                     {helpW, kTap}, style::kAccent, 24, board, "HelpMeByGoldBtn");
    b.revealWord = &LabelOf(help);
    {
        auto* r = b.revealWord->gameObject().GetComponent<UIRect>();
        r->anchoredPosition = {layout.X(-30), 0};
        r->sizeDelta = {helpW - 80, 70};
    }
    Image& coin =
        ui::Picture(help.gameObject(), "Coin", {layout.X(helpW / 2 - 36), 0}, {56, 56}, kGoldCoin, "circle");
    ui::Label(coin.gameObject(), "Price", style::Digits(AnwerMan::kHelpPrice), {0, 0}, {56, 56}, 30,
              style::kDarkText, false);
    PassPresses(coin.gameObject());
    constexpr float kPurseH = 56;
    const float purseItem =
        fit.Narrow() ? (sideW - 16 - 16) / 2 : (sideEnd - 8 - (helpX + helpW / 2 + 8) - 16) / 2;
    const float purseY = fit.Narrow() ? kBottomY + kTap / 2 + 8 + kPurseH / 2 : kBottomY;
    const float purseX = fit.Narrow() ? sideX : sideEnd - 8 - purseItem - 8;
    b.purse = &Purse(canvas, layout, layout.P(purseX, purseY), {0.5f, 0.5f}, purseItem);
    const float bottomTop = purseY + kPurseH / 2;

    // The question of a quiz level and the trace card stand between the rows and the bottom. The
    // card tells what a lifted trace was (a bonus word and its way to the next gold, a word found
    // before, or no word of this level) for a moment; no level of the tables has a question. Its
    // colour follows the verdict.
    const float rowsBottom = kFirstRowY - 4 * fit.rowStep - fit.cell / 2;
    const float cardY = (rowsBottom + bottomTop) / 2;
    const float cardH = std::min(150.0f, rowsBottom - bottomTop - 12);
    const float cardW = std::min(420.0f, sideW - 24);
    b.question = &ui::Label(canvas, "Question", "", layout.P(sideX, cardY), {sideW - 40, cardH}, 28,
                            style::kText, true)
                      .gameObject();
    b.question->SetActive(false);
    Image& bonus =
        ui::Picture(canvas, "BonusWord", layout.P(sideX, cardY), {cardW, cardH}, kBonusBack, "rounded");
    const float line = cardH / 3;
    // The word as large as its line leaves room for, between the caption and the count.
    const int wordSize = static_cast<int>(std::min(40.0f, (line + 2) / 1.65f));
    b.bonusCaption =
        &layout
             .Caption(bonus.gameObject(), "Caption", "", {0, line}, {cardW - 20, line - 4}, 22, style::kHint)
             .gameObject();
    b.bonusWord = &ui::Label(bonus.gameObject(), "Word", "", {0, 0}, {cardW - 20, line + 2}, wordSize,
                             style::kText, true)
                       .gameObject();
    b.bonusCount =
        &layout.Caption(bonus.gameObject(), "Count", "", {0, -line}, {cardW - 20, line - 4}, 22, style::kText)
             .gameObject();
    PassPresses(bonus.gameObject());
    bonus.gameObject().SetActive(false);
    b.bonus = &bonus.gameObject();

    // A found word flies from the keys to its row over everything else of the board.
    Text& flyer = ui::Label(canvas, "FlyingWord", "", {0, 0}, {300, 64}, 44, style::kAccent, true);
    PassPresses(flyer.gameObject());
    flyer.gameObject().SetActive(false);
    b.flyer = &flyer.gameObject();

    // The win panel: the three paying exits. Where the tutorial's guidance stands beside it, the
    // two share the width.
    const bool besideRoom = fit.width >= 1200;
    const float winW = besideRoom ? 600 : 520, helperW = besideRoom ? 300 : 280;
    const float winX = besideRoom ? 0 : -(helperW + 20) / 2;
    const float helperX = besideRoom ? 470 : winX + winW / 2 + 20 + helperW / 2;
    GameObject* card = nullptr;
    // The card grows from ModalPanel::kOpenScale of its size as it opens: its presses are a
    // finger's size, and its title has its line, from the first frame.
    constexpr float kWinTap = 92;
    GameObject& win = kit::Popup(canvas, "WinPanel", {winW, 480}, card);
    card->GetComponent<UIRect>()->anchoredPosition = layout.P(winX, 0);
    b.youWon = &layout.Caption(*card, "Title", style::Text(pool::kLabelYouWon), {0, 186}, {winW - 60, 92}, 52,
                               style::kAccent);
    GameObject& stars = ui::Box(*card, "Stars", {0, 108}, {300, 60});
    for (int i = 0; i < 3; ++i)
        ui::Picture(stars, "Star" + std::to_string(i), {(i - 1) * 72.0f, i == 1 ? 6.0f : 0.0f}, {56, 56},
                    style::kHint, "star");
    PassPresses(stars);
    Button& next = layout.Press(*card, "NextLevel", style::Text(pool::kLabelNextLevel), {0, 12}, {380, 92},
                                style::kAccent, 32, env, "GoToCity");
    b.nextLevel = &LabelOf(next);
    layout.Press(*card, "City", style::Text(pool::kLabelMenuCity), {0, -88}, {380, kWinTap},
                 style::kSecondary, 28, env, "GoToCityMain");
    layout.Press(*card, "MainMenu", style::Text(pool::kLabelMainMenu), {0, -184}, {380, kWinTap},
                 style::kSecondary, 28, env, "GoToCityMainMenu");
    b.win = &win;

    // The guidance beside the win panel while the tutorial is not done: the city is next.
    Image& helper =
        ui::Picture(canvas, "Helper", layout.P(helperX, -88), {helperW, 240}, style::kHint, "rounded");
    layout.Caption(helper.gameObject(), "Text", style::Text(pool::kTextHint0), {0, 50}, {helperW - 24, 120},
                   24, style::kDarkText);
    Button& close = layout.Press(helper.gameObject(), "Close", style::Text(pool::kLabelClose), {0, -64},
                                 {180, kTap}, style::kSecondary, 26, board, "HideHelper");
    kit::IconBefore(close, icons::kClose, layout);
    b.close = &LabelOf(close);
    helper.gameObject().SetActive(false);
    b.helper = &helper.gameObject();
    return b;
}

namespace {

// ---------------------------------------------------------------- the story panel

// The card: the picture in its frame on the side where lines end, and the title, the text and
// the start button in a column on the other side, clear of the frame by a margin.
constexpr Vec2 kStoryCard{940, 460};   // under the reward strip at the top
constexpr float kStoryPictureX = 250;  // the frame's centre, from the card's centre
constexpr float kStoryFrame = 364;
constexpr float kStoryMargin = 28;  // between the column and the frame, and the column and the card's edge
constexpr float kStoryColumnLeft = -kStoryCard.x / 2 + kStoryMargin;
constexpr float kStoryColumnRight = kStoryPictureX - kStoryFrame / 2 - kStoryMargin;
constexpr float kStoryColumnW = kStoryColumnRight - kStoryColumnLeft;
constexpr float kStoryColumnX = (kStoryColumnLeft + kStoryColumnRight) / 2;

}  // namespace

StoryUi BuildStoryUi(Scene& scene, const kit::Layout& layout, StoryMan* story) {
    StoryUi s;
    GameObject& canvas = ui::Canvas(scene, "StoryCanvas", 2);
    s.root = &canvas;
    Image& dim = ui::Backdrop(canvas, "Story", style::kDimmer);
    s.panel = &dim.gameObject();
    Image& card = ui::Picture(dim.gameObject(), "Card", {0, -15}, kStoryCard, style::kPanel, "panel");
    ui::Picture(card.gameObject(), "Frame", layout.P(kStoryPictureX, 0), {kStoryFrame, kStoryFrame},
                {0.05f, 0.05f, 0.05f, 1}, "rounded");
    s.picture = &ui::Picture(card.gameObject(), "Picture", layout.P(kStoryPictureX, 0),
                             {kStoryFrame - 24, kStoryFrame - 24}, kPhotoPaper, "")
                     .gameObject();
    s.title = &layout
                   .Caption(card.gameObject(), "Title", "", layout.P(kStoryColumnX, 165), {kStoryColumnW, 72},
                            40, style::kAccent)
                   .gameObject();
    s.text = &layout
                  .Caption(card.gameObject(), "Text", "", layout.P(kStoryColumnX, 10), {kStoryColumnW, 230},
                           28, style::kText, layout.Align(TextAnchor::UpperLeft))
                  .gameObject();
    IconButton(card.gameObject(), "Start", layout.P(kStoryColumnX, -160), 104, style::kAccent, "arrow",
               style::kDarkText, story, "HideStory");
    return s;
}

namespace {

// ---------------------------------------------------------------- panels over everything

struct RewardLine {
    const char* name;
    int caption;
    int amount;
};

// A reward strip over the top of the tray, where no button or text of the board stands: what the
// level pays when it is won, and the energy it took, under its title. Its RewardStrip lays out
// the items that show; it hides itself.
GameObject& RewardPanel(GameObject& canvas, const kit::Layout& layout, const BoardFit& fit, std::string name,
                        const std::vector<RewardLine>& lines, std::vector<Text*>& captions,
                        std::vector<GameObject*>& items) {
    constexpr float kTitleH = 44, kLineH = 46, kMargin = 10;
    const float room = kTrayWidth * fit.unit;
    const float itemW = std::min(220.0f, (room - 2 * kMargin) / 4);
    const float h = kTitleH + 2 * kLineH + 8;
    Image& strip = ui::Picture(canvas, std::move(name), {layout.X(fit.tray.x), -kEdgeMargin - h / 2},
                               {room, h}, style::kPanel, "panel", {0.5f, 1});
    auto* row = strip.gameObject().AddComponent<RewardStrip>();
    row->titleWidth = 0;
    row->itemWidth = itemW;
    row->margin = kMargin;
    row->rightToLeft = layout.rtl;
    layout.Caption(strip.gameObject(), "Title", style::Text(pool::kLabelReward), {0, h / 2 - 4 - kTitleH / 2},
                   {2 * itemW, kTitleH}, 26, style::kAccent);
    const float itemY = -h / 2 + 4 + kLineH;
    for (const RewardLine& l : lines) {
        GameObject& item = ui::Box(strip.gameObject(), l.name, {0, itemY}, {itemW, 2 * kLineH});
        // What it is over how much, each across the whole item.
        captions.push_back(&ui::Label(item, "Caption", style::Text(l.caption), {0, kLineH / 2},
                                      {itemW - 8, kLineH}, 24, style::kText, layout.rtl));
        ui::Label(item, "Amount", style::Digits(word::Signed(l.amount)), {0, -kLineH / 2},
                  {itemW - 8, kLineH}, 28, style::kHint, false);
        row->items.emplace_back(&item);
        items.push_back(&item);
    }
    row->Arrange();
    strip.gameObject().AddComponent<ObjHider>()->delay = 3;
    PassPresses(strip.gameObject());
    strip.gameObject().SetActive(false);
    return strip.gameObject();
}

}  // namespace

Overlay BuildOverlay(Scene& scene, const kit::Layout& layout, const BoardFit& fit) {
    Overlay o;
    GameObject& overlay = ui::Canvas(scene, "OverlayCanvas", 10);
    // The amounts are the ones the win pays and the entry takes.
    std::vector<GameObject*> newItems;
    o.rewardNew = &RewardPanel(overlay, layout, fit, "NewLevelReward",
                               {{"Gold", pool::kLabelGold, word::kNewGold},
                                {"Money", pool::kLabelMoney, word::kNewMoney},
                                {"Glory", pool::kLabelGlory, word::kNewGlory},
                                {"Energy", pool::kLabelEnergy, -word::kEnterNewCost}},
                               o.rewardCaptions, newItems);
    o.rewardGlory = newItems[2];
    std::vector<Text*> replayCaptions;
    std::vector<GameObject*> replayItems;
    o.rewardReplay = &RewardPanel(overlay, layout, fit, "ReplayReward",
                                  {{"Money", pool::kLabelMoney, word::kReplayMoney},
                                   {"Energy", pool::kLabelEnergy, -word::kEnterReplayCost}},
                                  replayCaptions, replayItems);
    o.popup = &kit::MessagePopup(overlay);
    o.loading = &kit::LoadingPanel(overlay);
    return o;
}

}  // namespace wordscene
