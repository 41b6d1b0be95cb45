// The colour reward game's board and panel, built from the small games' data table.
//
// The board is a world of its own: the items are flat pictures with tap boxes, seen by the
// board's camera, which is the main camera while the game is open (the city's camera rig is
// hidden then). The panel frames the board on both sides of the screen, over the city's side
// columns, and leaves the city's top bar in view so the player sees the gold and money change.
#include "city/colour_game_scene.h"

#include <cmath>

#include "city/RewardMan.h"
#include "city/RewardOnClick.h"
#include "city/TopGameMan.h"
#include "city/smallgames_colour_data.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"

using namespace sg;
namespace sgd = smallgames;

namespace {

// From the palette the scenes share.
using style::kBarBack;

constexpr Color kFrame{0.50f, 0.55f, 0.60f, 1};
constexpr Color kClockFill = style::kTimeColour;
// Wide enough to cover the city's side columns, narrow enough to leave the board its middle on
// a 4:3 screen; opaque, so nothing of the city shows through.
constexpr float kSideWidth = 250;
constexpr float kBoardSpan = 600;  // the width of the board's items on the canvas at 16:9
constexpr Color kSide = style::kPanel;

using style::Say;

SpriteRenderer& Flat(GameObject& parent, std::string name, Vec3 place, float size, std::string sprite,
                     Color color) {
    GameObject& o = kit::Empty(parent, std::move(name), place);
    auto* sr = o.AddComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->size = {size, size};
    sr->color = color;
    return *sr;
}

// An item or the main item: the tinted tile, its tinted light (into `light`) just in front, and a
// light frame behind that shows where a dark tile is.
GameObject& Tile(GameObject& board, std::string name, Vec3 place, float size, ObjectRef& light) {
    SpriteRenderer& tile = Flat(board, std::move(name), place, size, "rounded", sgd::kDarkItem);
    GameObject& o = tile.gameObject();
    light = &Flat(o, "Light", {0, 0, -0.02f}, size * 0.55f, "circle", sgd::kDarkItem).gameObject();
    Flat(o, "Frame", {0, 0, 0.02f}, size * 1.12f, "rounded", kFrame);
    return o;
}

struct Board {
    GameObject* root;
    RewardMan* game;
};

Board BuildBoard(Scene& scene) {
    GameObject& root = scene.CreateObject("ColourGame");
    root.localPosition = sgd::kBoardPlace;
    auto* game = root.AddComponent<RewardMan>();

    GameObject& cam = kit::Empty(root, "Camera", sgd::kBoardCameraOffset);
    Camera& camera = kit::CameraOn(cam, sgd::kBoardBackground);
    // At 16:9 the board's items take kBoardSpan units of the middle that the panel's two sides
    // leave; a narrower screen leaves less, so the view widens just enough to keep them all in
    // it (their tiles stay over a finger's size on a 4:3 screen).
    const float middle = Canvas::Size().x - 2 * kSideWidth;
    if (middle > 0 && middle < kBoardSpan) {
        constexpr float kDegToRad = 3.14159265f / 180;
        const float half = std::tan(camera.fieldOfView * kDegToRad / 2) * kBoardSpan / middle;
        camera.fieldOfView = 2 * std::atan(half) / kDegToRad;
    }
    kit::Shape(root, "Board", PrimitiveShape::Cube, {0, 0, 0.6f}, {16, 15, 0.2f}, sgd::kBoardColour);

    game->gg_mainItem =
        &Tile(root, "MainItem", sgd::kMainItemPlace, sgd::kMainItemSize, game->gg_mainItemLight);
    game->gg_img_reward =
        &Flat(root, "PrizePicture", sgd::kPrizePicturePlace, 1.8f, "", sgd::kPrizeTint).gameObject();
    GameObject& amount = kit::Empty(root, "PrizeAmount", sgd::kPrizeAmountPlace);
    auto* text = amount.AddComponent<TextMesh>();
    text->text = " ";
    text->color = sgd::kPrizeTint;
    text->characterSize = 1.5f;
    game->txt_rewardVal = &amount;

    GameObject& items = kit::Empty(root, "Items");
    const auto places = sgd::ItemPlaces();
    for (int i = 0; i < sgd::kItemCount; ++i) {
        ObjectRef light;
        GameObject& item = Tile(items, "Item" + kit::TwoDigits(i), places[i], sgd::kItemSize, light);
        game->gg_itemLight.push_back(light);
        auto* box = item.AddComponent<BoxCollider>();
        box->size = {sgd::kItemSize, sgd::kItemSize, 0.3f};
        item.AddComponent<RewardOnClick>()->man = game;
        game->gg_item.emplace_back(&item);
    }

    game->colors.assign(sgd::ItemColours().begin(), sgd::ItemColours().end());
    game->darkColor = sgd::kDarkItem;
    game->sp_reward.assign(sgd::PrizePictures().begin(), sgd::PrizePictures().end());
    game->audioStart = &kit::Sound(kit::Empty(root, "StartSound"), sgd::kStartClip);
    game->audioSetEvent = &kit::Sound(kit::Empty(root, "TurnSound"), sgd::kTurnClip);
    game->audioSetEventClick = &kit::Sound(kit::Empty(root, "LightingSound"), sgd::kLightingClip);
    game->timer = sgd::kColourGameSeconds;
    game->FinishEventTimer = sgd::kStartLitFor;

    root.SetActive(false);
    return {&root, game};
}

// The panel: how to play on the reading side, the clock and the buttons on the other, the
// result card over the board.
void BuildPanel(GameObject& canvas, const kit::Layout& u, TopGameMan& top, RewardMan& game) {
    GameObject& panel = ui::Fill(canvas, "ColourGamePanel");
    const int lang = style::Language();

    Image& about = ui::Picture(panel, "About", {u.X(kSideWidth / 2), -50}, {kSideWidth, 620}, kSide, "",
                               u.Side({0, 0.5f}));
    GameObject& a = about.gameObject();
    u.Caption(a, "Title", Say(sgd::text::kColourTitle), {0, 230}, {kSideWidth - 20, 62}, 34, style::kAccent);
    u.Caption(a, "How", Say(sgd::text::kColourHow), {0, 100}, {kSideWidth - 20, 200}, 22, style::kText);
    u.Caption(a, "Price",
              sgd::Filled(sgd::text::kColourPrice, lang,
                          {static_cast<long long>(sgd::kColourGameSeconds), sgd::kColourGamePrice}),
              {0, -50}, {kSideWidth - 20, 70}, 22, style::kHint);
    u.Caption(a, "Prizes", Say(sgd::text::kColourPrizes), {0, -130}, {kSideWidth - 20, 76}, 22,
              sgd::kPrizeTint);

    Image& controls = ui::Picture(panel, "Controls", {u.X(-kSideWidth / 2), -50}, {kSideWidth, 620}, kSide,
                                  "", u.Side({1, 0.5f}));
    GameObject& c = controls.gameObject();
    GameObject& clock = ui::Box(c, "Clock", {0, 170}, {kSideWidth - 20, 150});
    u.Caption(clock, "Caption", Say(sgd::text::kColourTimeLeft), {0, 58}, {kSideWidth - 30, 44}, 24,
              style::kAccent);
    game.txt_time =
        &u.Caption(clock, "Seconds", "", {0, 2}, {kSideWidth - 30, 72}, 40, style::kText).gameObject();
    ui::Picture(clock, "BarBack", {0, -48}, {kSideWidth - 30, 26}, kBarBack, "bar");
    game.img_prog = &kit::FillBar(clock, "Bar", {0, -48}, {kSideWidth - 30, 26}, kClockFill).gameObject();
    clock.SetActive(false);
    game.Prg_ui = &clock;
    Button& start = u.Press(c, "Start", Say(sgd::text::kColourStart), {0, 20}, {kSideWidth - 30, 84},
                            style::kAccent, 32, &game, "Starting");
    game.btn_start = &start.gameObject();
    // Above the settings button's corner.
    u.Press(c, "Close", style::Text(TextPool::kLabelClose), {0, -150}, {220, 84}, style::kSecondary, 26, &top,
            "ExitReward");

    GameObject* card = nullptr;
    GameObject& result = kit::Popup(panel, "Result", {560, 300}, card);
    u.Caption(*card, "Title", Say(sgd::text::kColourOver), {0, 100}, {520, 72}, 40, style::kAccent);
    u.Caption(*card, "Caption", Say(sgd::text::kColourWon), {0, 40}, {520, 44}, 24, style::kText);
    game.txt_result = &u.Caption(*card, "Winnings", "", {0, -8}, {520, 47}, 26, style::kHint).gameObject();
    u.Press(*card, "Again", Say(sgd::text::kColourAgain), {u.X(-130), -95}, {220, style::kCardTap},
            style::kAccent, 26, &game, "ResetGame");
    u.Press(*card, "Close", style::Text(TextPool::kLabelClose), {u.X(130), -95}, {220, style::kCardTap},
            style::kSecondary, 26, &top, "ExitReward");
    game.GG_RES = &result;

    // The gold that the start press spends, shown until the first turn.
    GameObject& spent = ui::Box(panel, "GoldSpent", {0, 0}, {200, 200});
    ui::Picture(spent, "Coin", {0, 10}, {120, 120}, style::kGold, "circle");
    u.Caption(spent, "Amount", style::Digits(-sgd::kColourGamePrice), {0, 10}, {120, 101}, 56,
              style::kDarkText);
    kit::PassPresses(spent);
    spent.SetActive(false);
    game.gg_gemAnim = &spent;

    panel.SetActive(false);
    game.gg_uiPanelReward = &panel;
    top.gg_uiPanelReward = &panel;
}

}  // namespace

void BuildColourGame(Scene& scene, GameObject& canvas, TopGameMan& top) {
    for (const citydata::ClipRow& clip : sgd::ColourClips()) kit::EnsureClip(clip.name, clip.seconds);
    const kit::Layout u;
    Board board = BuildBoard(scene);
    board.game->man = &top;
    top.manGG = board.game;
    BuildPanel(canvas, u, top, *board.game);

    // The way in: the entry of the city's games panel. The games button goes away while the game
    // is open, like in defence mode and in the tunnel.
    GameObject* games = canvas.FindChild("Games");
    GameObject* card = games ? games->FindChild("Card") : nullptr;
    GameObject* entry = card ? card->FindChild("ColourGame") : nullptr;
    if (Button* b = entry ? entry->GetComponent<Button>() : nullptr)
        b->AddOnClick(board.game, "GoColourGame");
    if (GameObject* extras = top.gg_MainMenuUpdate.Get()) board.game->gg_cityExtras = extras;
}
