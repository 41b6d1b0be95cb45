// The word scene, built in code. Two groups of objects share it: the level map (a scroll view of
// 61 level buttons along a winding path) and the board, which starts hidden and opens over the
// map when a level is entered. The board's world is a tray seen from straight above: its letter
// keys are bodies that the level timer knocks about, held in by walls and an invisible lid; the
// answer rows, the trace line and the buttons are UI on the other side of the screen. The reward
// panels, the message popup and the loading panel lie over both groups.
//
// World units: at the height of the keys' centres one unit is 100 reference pixels, so the
// sizes below read as pixels of the 1280x720 layout divided by 100.
#include "wordgame/word_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "navigation/SceneIndex.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/ObjHider.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "wordgame/AnwerMan.h"
#include "wordgame/EnergyGoldView.h"
#include "wordgame/EnviromentAndEventsMan.h"
#include "wordgame/FloorMan.h"
#include "wordgame/ItemOfWordsMan.h"
#include "wordgame/OnParentItem.h"
#include "wordgame/PointerObjController.h"
#include "wordgame/PoolMan.h"
#include "wordgame/RewardStrip.h"
#include "wordgame/StoryMan.h"
#include "wordgame/WordGameMan.h"
#include "wordgame/WordShared.h"
#include "wordgame/WordStories.h"

using namespace sg;
namespace pool = TextPool;

namespace {

// ---------------------------------------------------------------- sizes

constexpr int kLevelCount = 61;
constexpr int kKeyCount = 7;
constexpr int kRowCount = 10;
constexpr int kCellCount = 5;
constexpr int kThemeCount = 6;
constexpr int kLevelsPerTheme = 12;
constexpr int kEffectSparks = 13;

// The tray: its inside, the floor's top at y = 0 and the lid's underside. The lid is high enough
// for a key that a found word lifts 2 units to fall back in from above the others.
constexpr float kTrayWidth = 6.8f;  // along X (screen right)
constexpr float kTrayDepth = 6.2f;  // along Z (screen up)
constexpr float kLidHeight = 3.0f;
constexpr float kWallThickness = 0.5f;

// A letter key: a square face 110 px across on a block half a unit thick.
constexpr float kKeyFace = 1.1f;
constexpr float kKeyThickness = 0.5f;
constexpr float kKeyCentreY = kKeyThickness / 2;
constexpr float kKeyMass = 2.0f;  // one blast (an impulse of about 6) slides a key about its width
constexpr float kKeyDrag = 2.0f;
constexpr float kSpotRadius = 1.9f;  // the start spots' circle, 190 px

// The board camera looks straight down from far above the keys' centres, with a narrow field of
// view that makes the 720 px screen height 7.2 units there. From that far a key floating under
// the lid shows almost where a key on the floor would, so the pointer, which moves at the floor
// keys' height, still meets it under the finger.
constexpr float kCameraDistance = 50.0f;
const float kCameraFov = 2.0f * std::atan(3.6f / kCameraDistance) * kRad2Deg;

// Where the tray's centre shows, in reference pixels from the screen centre; the rows take the
// side where lines begin.
constexpr Vec2 kTrayOnScreen{285, -20};

// The answer rows: 5 cells of 44 px with 6 px gaps, in two columns of five rows.
constexpr float kCell = 44;
constexpr float kCellStep = 50;
constexpr float kRowWidth = kCellCount * kCell + (kCellCount - 1) * (kCellStep - kCell);
constexpr float kRowStep = 56;
constexpr float kFirstRowY = 150;
constexpr float kColumnX[2] = {-494, -226};  // first column (rows 0-4), second (rows 5-9)
constexpr float kSideX = -360;               // centre of the rows' side of the screen

// The map: level buttons along a winding path, level 0 at the bottom.
constexpr float kMapButton = 104;
constexpr float kMapFirstY = 120;
constexpr float kMapStep = 118;
constexpr float kMapSwing = 330;
constexpr float kMapTopBar = 100;

// ---------------------------------------------------------------- colours

constexpr Color kInk{0.12f, 0.10f, 0.10f, 1};  // the letters: every key tint is light
constexpr Color kWood{0.55f, 0.42f, 0.30f, 1};
constexpr Color kRim{0.38f, 0.27f, 0.19f, 1};
constexpr Color kKeyBlock{0.30f, 0.24f, 0.20f, 1};
constexpr Color kTraceGlow{1.0f, 0.80f, 0.20f, 1};
constexpr Color kCellFace{0.94f, 0.91f, 0.84f, 1};
constexpr Color kCellInner{1.0f, 0.98f, 0.94f, 1};
constexpr Color kSidePanel{0.04f, 0.05f, 0.06f, 0.55f};
// The trace card, by what the trace was (in the order of word::TraceCard).
constexpr Color kBonusBack{0.16f, 0.34f, 0.30f, 0.96f};    // a bonus word: green
constexpr Color kFoundBack{0.20f, 0.25f, 0.36f, 0.96f};    // already found: slate blue
constexpr Color kRefusedBack{0.44f, 0.19f, 0.16f, 0.96f};  // not a word here: brick
constexpr Color kBarBack{0.08f, 0.08f, 0.08f, 0.85f};
constexpr Color kBarFill{0.95f, 0.45f, 0.15f, 1};
constexpr Color kGoldCoin{0.98f, 0.80f, 0.20f, 1};
constexpr Color kEnergyGreen{0.60f, 0.92f, 0.52f, 1};
constexpr Color kPurseBack{0.03f, 0.04f, 0.04f, 0.80f};
constexpr Color kMapGround{0.17f, 0.22f, 0.19f, 1};
constexpr Color kTrailDot{0.92f, 0.86f, 0.70f, 0.55f};
constexpr Color kLockCover{0.04f, 0.04f, 0.05f, 0.62f};
constexpr Color kLockMetal{0.80f, 0.80f, 0.78f, 1};
constexpr Color kPhotoPaper{0.93f, 0.90f, 0.82f, 1};
constexpr Color kSpark{1.0f, 0.93f, 0.62f, 1};  // the sparks' shapes; the theme tints their particles

// One theme per 12 levels. The key tint is the same colour as the found-word effect; the ground
// and the two decoration colours make the backdrop around the tray.
struct Theme {
    const char* name;
    Color tint;
    Color ground;
    Color decor;
    Color accent;
    Color mapButton;
};
constexpr Theme kThemes[kThemeCount] = {
    {"Dawn",
     {0.99f, 0.90f, 0.70f, 1},
     {0.80f, 0.66f, 0.44f, 1},
     {0.88f, 0.75f, 0.52f, 1},
     {1.00f, 0.74f, 0.40f, 1},
     {0.96f, 0.78f, 0.45f, 1}},
    {"Garden",
     {0.80f, 0.95f, 0.76f, 1},
     {0.30f, 0.50f, 0.27f, 1},
     {0.18f, 0.38f, 0.18f, 1},
     {0.98f, 0.86f, 0.40f, 1},
     {0.55f, 0.82f, 0.45f, 1}},
    {"Sea",
     {0.78f, 0.90f, 0.99f, 1},
     {0.17f, 0.36f, 0.58f, 1},
     {0.42f, 0.62f, 0.84f, 1},
     {0.95f, 0.95f, 0.90f, 1},
     {0.45f, 0.70f, 0.95f, 1}},
    {"Dusk",
     {0.90f, 0.83f, 0.98f, 1},
     {0.36f, 0.25f, 0.46f, 1},
     {0.48f, 0.34f, 0.58f, 1},
     {1.00f, 0.68f, 0.38f, 1},
     {0.72f, 0.58f, 0.90f, 1}},
    {"Night",
     {0.82f, 0.85f, 1.00f, 1},
     {0.10f, 0.12f, 0.28f, 1},
     {0.95f, 0.95f, 0.80f, 1},
     {0.90f, 0.90f, 0.84f, 1},
     {0.55f, 0.60f, 0.95f, 1}},
    {"Ember",
     {1.00f, 0.83f, 0.74f, 1},
     {0.34f, 0.10f, 0.08f, 1},
     {1.00f, 0.50f, 0.16f, 1},
     {0.22f, 0.20f, 0.20f, 1},
     {0.95f, 0.50f, 0.35f, 1}},
};

// The theme's ground colour, faded, for the map's regions.
Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// A small fixed sequence for placing decorations, so that building the scene leaves the game's
// random numbers alone and looks the same every time.
class Scatter {
  public:
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 1) {}
    float Next(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

  private:
    unsigned state_;
};

// ---------------------------------------------------------------- world pieces

using kit::Empty;
using kit::IconButton;
using kit::LabelOf;
using kit::PassPresses;
using kit::Shape;
using kit::Sound;
using kit::TwoDigits;

// A flat picture lying face up, its top toward +Z (screen up for the board camera).
SpriteRenderer& FlatSprite(GameObject& parent, std::string name, float y, Vec2 size, std::string sprite,
                           Color color) {
    GameObject& o = Empty(parent, std::move(name), {0, y, 0});
    o.localRotation = Quat::Euler(90, 0, 0);
    auto* sr = o.AddComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->size = size;
    sr->color = color;
    return *sr;
}

BoxCollider& SolidBox(GameObject& parent, std::string name, Vec3 position, Vec3 size) {
    GameObject& o = Empty(parent, std::move(name), position);
    auto* box = o.AddComponent<BoxCollider>();
    box->size = size;
    return *box;
}

// The backdrop of a theme: a wide ground under the tray with its decorations scattered around
// it, as seen from above. Hidden; the board shows the level's one.
GameObject& Backdrop(GameObject& parent, int t) {
    const Theme& th = kThemes[t];
    GameObject& back = Empty(parent, std::string("Theme") + std::to_string(t) + th.name);
    Shape(back, "Ground", PrimitiveShape::Plane, {0, -0.8f, 0}, {4, 1, 3}, th.ground);
    Scatter s(static_cast<unsigned>(t) + 7);
    int placed = 0;
    for (int tries = 0; placed < 26 && tries < 400; ++tries) {
        const float x = s.Next(-11, 11), z = s.Next(-4.6f, 4.6f);
        // Nothing under the tray, where it would never show.
        if (std::fabs(x) < kTrayWidth / 2 + 0.4f && std::fabs(z) < kTrayDepth / 2 + 0.4f) continue;
        const std::string n = "Decor" + TwoDigits(placed++);
        const float size = s.Next(0.6f, 1.4f);
        switch (t) {
            case 0:  // dunes in the morning sun
                Shape(back, n, PrimitiveShape::Sphere, {x, -0.7f, z}, {size * 2.4f, 0.2f, size * 1.1f},
                      placed % 3 ? th.decor : th.accent);
                break;
            case 1:  // trees from above, with a flower here and there
                Shape(back, n, PrimitiveShape::Sphere, {x, -0.6f, z}, {size, size * 0.6f, size},
                      placed % 4 ? th.decor : th.accent);
                break;
            case 2:  // waves and a few boats
                if (placed % 5)
                    Shape(back, n, PrimitiveShape::Cube, {x, -0.75f, z}, {size * 1.8f, 0.04f, 0.12f},
                          th.decor);
                else
                    Shape(back, n, PrimitiveShape::Cube, {x, -0.7f, z}, {0.9f, 0.2f, 0.4f}, th.accent,
                          {0, 20, 0});
                break;
            case 3:  // low hills and lanterns
                if (placed % 3)
                    Shape(back, n, PrimitiveShape::Sphere, {x, -0.72f, z}, {size * 2.0f, 0.2f, size * 1.4f},
                          th.decor);
                else
                    Shape(back, n, PrimitiveShape::Sphere, {x, -0.6f, z}, {0.28f, 0.28f, 0.28f}, th.accent);
                break;
            case 4:  // stars, and the moon once
                if (placed == 1)
                    Shape(back, n, PrimitiveShape::Sphere, {x, -0.6f, z}, {1.6f, 0.2f, 1.6f}, th.accent);
                else
                    Shape(back, n, PrimitiveShape::Sphere, {x, -0.7f, z}, {size * 0.18f, 0.05f, size * 0.18f},
                          th.decor);
                break;
            default:  // embers and ash
                if (placed % 3)
                    Shape(back, n, PrimitiveShape::Sphere, {x, -0.7f, z}, {size * 0.3f, 0.1f, size * 0.3f},
                          th.decor);
                else
                    Shape(back, n, PrimitiveShape::Cube, {x, -0.75f, z}, {size, 0.05f, size * 0.6f},
                          th.accent, {0, size * 40, 0});
                break;
        }
    }
    back.SetActive(false);
    return back;
}

// The tray: the floor (which sounds when a key lands), the background picture on it, a low
// visible rim, and the tall walls and lid that keep keys in after a blast. The walls and the lid
// are not drawn.
GameObject& Tray(GameObject& board, SpriteRenderer*& surface) {
    GameObject& tray = Empty(board, "Tray");
    const float w = kTrayWidth, d = kTrayDepth, wall = kWallThickness;

    GameObject& floor =
        Shape(tray, "Floor", PrimitiveShape::Cube, {0, -0.25f, 0}, {w + 0.3f, 0.5f, d + 0.3f}, kWood);
    floor.AddComponent<BoxCollider>();  // a unit box, scaled to the floor
    floor.AddComponent<FloorMan>();
    Sound(floor, "hit", 0.5f);
    surface = &FlatSprite(tray, "Surface", 0.005f, {w, d}, "", {1.0f, 0.96f, 0.88f, 0.35f});

    const float rimH = 0.35f, rim = 0.15f;
    Shape(tray, "RimLeft", PrimitiveShape::Cube, {-(w + rim) / 2, rimH / 2, 0}, {rim, rimH, d + 2 * rim},
          kRim);
    Shape(tray, "RimRight", PrimitiveShape::Cube, {(w + rim) / 2, rimH / 2, 0}, {rim, rimH, d + 2 * rim},
          kRim);
    Shape(tray, "RimBottom", PrimitiveShape::Cube, {0, rimH / 2, -(d + rim) / 2}, {w, rimH, rim}, kRim);
    Shape(tray, "RimTop", PrimitiveShape::Cube, {0, rimH / 2, (d + rim) / 2}, {w, rimH, rim}, kRim);

    GameObject& walls = Empty(tray, "Walls");
    const float h = kLidHeight;
    SolidBox(walls, "Left", {-(w + wall) / 2, h / 2, 0}, {wall, h, d + 2 * wall});
    SolidBox(walls, "Right", {(w + wall) / 2, h / 2, 0}, {wall, h, d + 2 * wall});
    SolidBox(walls, "Bottom", {0, h / 2, -(d + wall) / 2}, {w + 2 * wall, h, wall});
    SolidBox(walls, "Top", {0, h / 2, (d + wall) / 2}, {w + 2 * wall, h, wall});
    SolidBox(walls, "Lid", {0, h + wall / 2, 0}, {w + 2 * wall, wall, d + 2 * wall});
    return tray;
}

// Where key i starts: the corners of a hexagon on the spots' circle, taken in an order that
// spreads any first few keys (the first three make a triangle), and the centre for the seventh.
Vec3 KeySpot(int i) {
    constexpr float kAngles[6] = {90, -30, 210, 30, 270, 150};
    if (i >= 6) return {0, kKeyCentreY + 0.02f, 0};
    const float a = kAngles[i] * kDeg2Rad;
    return {kSpotRadius * std::cos(a), kKeyCentreY + 0.02f, kSpotRadius * std::sin(a)};
}

// A letter key. Child 0 carries the trace part and its trigger (80% of the face, as tall as the
// tray's inside so that a key in the air is still caught); child 1 is the block; child 2 the
// letter; child 3 the glow shown while the key is in the trace; child 4 the face, tinted with
// the theme. Hidden until the board gives it a letter.
GameObject& Key(GameObject& keys, int i, AnwerMan* board) {
    GameObject& key = Empty(keys, "Key" + std::to_string(i), KeySpot(i));
    auto* body = key.AddComponent<Rigidbody>();
    body->mass = kKeyMass;
    body->drag = kKeyDrag;
    body->angularDrag = kKeyDrag;
    body->freezeRotation = true;  // the letter stays face up and upright
    key.AddComponent<BoxCollider>()->size = {kKeyFace, kKeyThickness, kKeyFace};
    key.AddComponent<OnParentItem>();
    Sound(key, "hit", 0.4f);

    GameObject& hit = Empty(key, "Hit");
    auto* trigger = hit.AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {kKeyFace * 0.8f, kLidHeight, kKeyFace * 0.8f};
    auto* item = hit.AddComponent<ItemOfWordsMan>();
    Sound(hit, "pop", 0.8f);

    Shape(key, "Block", PrimitiveShape::Cube, {}, {kKeyFace * 0.82f, kKeyThickness, kKeyFace * 0.82f},
          kKeyBlock);

    GameObject& letter = Empty(key, "Letter", {0, kKeyThickness / 2 + 0.02f, 0});
    letter.localRotation = Quat::Euler(90, 0, 0);
    auto* text = letter.AddComponent<TextMesh>();
    text->color = kInk;
    text->characterSize = 0.95f;
    text->rightToLeft = true;

    SpriteRenderer& glow = FlatSprite(key, "Glow", kKeyThickness / 2 + 0.001f,
                                      {kKeyFace + 0.22f, kKeyFace + 0.22f}, "rounded", kTraceGlow);
    glow.gameObject().SetActive(false);
    item->IsUsedObj = &glow.gameObject();

    SpriteRenderer& face =
        FlatSprite(key, "Face", kKeyThickness / 2 + 0.01f, {kKeyFace, kKeyFace}, "rounded", kThemes[0].tint);
    key.SetActive(false);
    board->KeyBoardObjs.emplace_back(&key);
    board->KeyItems.emplace_back(item);
    board->KeyLetters.emplace_back(&letter);
    board->KeyFaces.emplace_back(&face.gameObject());
    return key;
}

// The found-word effect: a burst with 13 sparks around the tray, tinted with the theme.
GameObject& FoundEffect(GameObject& board, AnwerMan* answers) {
    GameObject& fx = Empty(board, "FoundEffect", {0, 2.0f, 0});
    auto* burst = fx.AddComponent<ParticleSystem>();
    burst->duration = 1.5f;
    for (int i = 0; i < kEffectSparks; ++i) {
        const float a = (90.0f + i * 360.0f / kEffectSparks) * kDeg2Rad;
        GameObject& spark = Shape(fx, "Spark" + TwoDigits(i), PrimitiveShape::Sphere,
                                  {2.7f * std::cos(a), 0, 2.5f * std::sin(a)}, {0.34f, 0.34f, 0.34f}, kSpark);
        auto* ps = spark.AddComponent<ParticleSystem>();
        ps->duration = 1.0f + 0.05f * static_cast<float>(i % 5);
        answers->eff_sparks.emplace_back(&spark);
    }
    fx.SetActive(false);
    return fx;
}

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
                  {captionW, kH - 12}, 20, style::kText, false, layout.Align(TextAnchor::MiddleRight));
        *it.number = &ui::Label(item, "Value", style::Digits(0), layout.P(itemWidth / 2 - numberW / 2 - 2, 0),
                                {numberW, kH - 12}, 26, it.color, false, layout.Align(TextAnchor::MiddleLeft))
                          .gameObject();
    }
    PassPresses(pill.gameObject());
    return *view;
}

// ---------------------------------------------------------------- the map

struct MapParts {
    GameObject* root = nullptr;
    GameObject* camera = nullptr;
    GameObject* trail = nullptr;
    GameObject* regions = nullptr;
    GameObject* hint = nullptr;
    std::vector<ObjectRef> buttons;
    Text* title = nullptr;
    Text* mainMenu = nullptr;
    Text* headquarters = nullptr;
    EnergyGoldView* purse = nullptr;
};

// The path swings first toward the side where lines begin.
Vec2 MapSpot(const kit::Layout& layout, int level) {
    return {layout.X(-kMapSwing * std::sin(level * 0.8f)), kMapFirstY + level * kMapStep};
}

// A level button: its number and its lock mark (a dark cover with a padlock). Every button
// starts locked; the map opens the ones the player has reached.
GameObject& LevelButton(GameObject& content, const kit::Layout& layout, int level, WordGameMan* map) {
    const Theme& th = kThemes[level / kLevelsPerTheme];
    Button& b = ui::ButtonWithLabel(content, "Level" + TwoDigits(level), style::Digits(level + 1),
                                    MapSpot(layout, level), {kMapButton, kMapButton}, th.mapButton, 38,
                                    style::kDarkText, false, map, "GoLevel", {std::to_string(level)},
                                    "circle", {0.5f, 0});
    b.interactable = false;
    Image& lock = ui::Picture(b.gameObject(), "Lock", {0, 0}, {kMapButton, kMapButton}, kLockCover, "circle");
    ui::Picture(lock.gameObject(), "Shackle", {0, 12}, {38, 38}, kLockMetal, "ring");
    ui::Picture(lock.gameObject(), "Body", {0, -10}, {46, 34}, kLockMetal, "rounded");
    PassPresses(lock.gameObject());
    map->AllLevelLocks.emplace_back(&lock.gameObject());
    return b.gameObject();
}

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
    // Reading order: the main menu, the title, energy and gold, the headquarters.
    m.title =
        &layout.Caption(bar.gameObject(), "Title", style::Text(pool::kLabelLevels), layout.P(420, 0),
                        {340, 80}, 44, style::kAccent, TextAnchor::MiddleCenter, layout.Side({0, 0.5f}));
    m.purse = &Purse(bar.gameObject(), layout, layout.P(-450, 0), layout.Side({1, 0.5f}), 190);
    Button& menu =
        layout.Press(bar.gameObject(), "MainMenu", style::Text(pool::kLabelMainMenu), layout.P(130, 0),
                     {220, 64}, style::kSecondary, 26, map, "HideMe", {}, layout.Side({0, 0.5f}));
    m.mainMenu = &LabelOf(menu);
    Button& hq = layout.Press(bar.gameObject(), "Headquarters", style::Text(pool::kLabelHeadquarters),
                              layout.P(-130, 0), {220, 64}, style::kSecondary, 26, link, "LoadScene",
                              {std::to_string(SookhtScene)}, layout.Side({1, 0.5f}));
    m.headquarters = &LabelOf(hq);
    return m;
}

// ---------------------------------------------------------------- the board's UI

struct BoardUi {
    GameObject* root = nullptr;
    GameObject* title = nullptr;
    GameObject* question = nullptr;
    GameObject* barFill = nullptr;
    GameObject* win = nullptr;
    GameObject* helper = nullptr;
    std::vector<ObjectRef> rows;
    std::vector<std::vector<AnwerMan::AnswerCell>> cells;  // each row's cells
    Text* revealWord = nullptr;
    Text* youWon = nullptr;
    Text* nextLevel = nullptr;
    Text* close = nullptr;
    EnergyGoldView* purse = nullptr;
    GameObject* bonus = nullptr;         // the trace card
    GameObject* bonusCaption = nullptr;  // what the trace was
    GameObject* bonusWord = nullptr;     // the word traced
    GameObject* bonusCount = nullptr;    // a bonus word's way to the next gold
};

// An answer row: its cells in order, cell 0 at the reading start (rightmost for right-to-left
// languages), each with its letter field (into `cells`). Hidden, with every cell, until the
// board shows the ones its answer needs.
GameObject& AnswerRow(GameObject& parent, int r, const kit::Layout& layout,
                      std::vector<AnwerMan::AnswerCell>& cells) {
    const float x = layout.X(kColumnX[r / 5]);
    const float y = kFirstRowY - (r % 5) * kRowStep;
    GameObject& row = ui::Box(parent, "Row" + std::to_string(r), {x, y}, {kRowWidth, kCell});
    for (int k = 0; k < kCellCount; ++k) {
        const float cellX = -kRowWidth / 2 + kCell / 2 + k * kCellStep;
        Image& cell = ui::Picture(row, "Cell" + std::to_string(k), layout.P(cellX, 0), {kCell, kCell},
                                  kCellFace, "rounded");
        ui::Picture(cell.gameObject(), "Inner", {0, 1}, {kCell - 8, kCell - 8}, kCellInner, "rounded");
        Text& letter = ui::Label(cell.gameObject(), "Letter", "", {0, 0}, {kCell, kCell}, 30, kInk, true);
        cell.gameObject().SetActive(false);
        cells.push_back({&cell.gameObject(), &letter.gameObject()});
    }
    PassPresses(row);
    row.SetActive(false);
    return row;
}

BoardUi BuildBoardUi(Scene& scene, const kit::Layout& layout, AnwerMan* board, EnviromentAndEventsMan* env) {
    BoardUi b;
    GameObject& canvas = ui::Canvas(scene, "BoardCanvas", 1);
    b.root = &canvas;

    PassPresses(
        ui::Picture(canvas, "Side", layout.P(kSideX, 0), {560, 700}, kSidePanel, "panel").gameObject());

    // The blast bar along the tray's top edge: it fills as the next blast comes near.
    const float trayX = layout.X(kTrayOnScreen.x);
    const float trayTop = kTrayOnScreen.y + kTrayDepth / 2 * 100;
    Image& barBack =
        ui::Picture(canvas, "BlastBar", {trayX, trayTop + 24}, {kTrayWidth * 100, 18}, kBarBack, "bar");
    b.barFill = &kit::FillBar(barBack.gameObject(), "Fill", {0, 0}, {kTrayWidth * 100 - 6, 12}, kBarFill)
                     .gameObject();

    // The trace line over the rows, and the question (only quiz levels show it).
    b.title = &ui::Label(canvas, "Trace", "", layout.P(kSideX, 232), {520, 76}, 48, style::kText, true)
                   .gameObject();
    b.question = &ui::Label(canvas, "Question", "", layout.P(kSideX, -165), {520, 90}, 28, style::kText, true)
                      .gameObject();
    b.question->SetActive(false);

    // The trace card tells what a lifted trace was (a bonus word and its way to the next gold,
    // a word found before, or no word of this level) for a moment under the rows, where the
    // question would stand; no level of the tables has a question. Its colour follows the verdict.
    Image& bonus =
        ui::Picture(canvas, "BonusWord", layout.P(kSideX, -186), {420, 150}, kBonusBack, "rounded");
    b.bonusCaption =
        &layout.Caption(bonus.gameObject(), "Caption", "", {0, 48}, {400, 32}, 22, style::kHint).gameObject();
    b.bonusWord =
        &ui::Label(bonus.gameObject(), "Word", "", {0, 2}, {400, 60}, 44, style::kText, true).gameObject();
    b.bonusCount =
        &layout.Caption(bonus.gameObject(), "Count", "", {0, -48}, {400, 30}, 20, style::kText).gameObject();
    PassPresses(bonus.gameObject());
    bonus.gameObject().SetActive(false);
    b.bonus = &bonus.gameObject();

    GameObject& rows = ui::Box(canvas, "Rows", {0, 0}, {0, 0});
    b.cells.resize(kRowCount);
    for (int r = 0; r < kRowCount; ++r) b.rows.emplace_back(&AnswerRow(rows, r, layout, b.cells[r]));

    // Corners: back to the map without pay, and a blast that leaves the keys floating.
    layout.Press(canvas, "Back", style::Text(pool::kLabelLevels), layout.P(-555, 316), {150, 60},
                 style::kSecondary, 24, env, "GoToCity2");
    IconButton(canvas, "Float", layout.P(-135, 316), 60, style::kSecondary, "star", style::kHint, env,
               "BombingChangePhysics");

    // The gold help, with its price.
    Button& help = layout.Press(canvas, "HelpGold", style::Text(pool::kLabelRevealWord), layout.P(-515, -308),
                                {230, 70}, style::kAccent, 22, board, "HelpMeByGoldBtn");
    b.revealWord = &LabelOf(help);
    {
        auto* r = b.revealWord->gameObject().GetComponent<UIRect>();
        r->anchoredPosition = {layout.X(-28), 0};
        r->sizeDelta = {160, 60};
    }
    Image& coin = ui::Picture(help.gameObject(), "Coin", {layout.X(80), 0}, {50, 50}, kGoldCoin, "circle");
    ui::Label(coin.gameObject(), "Price", style::Digits(AnwerMan::kHelpPrice), {0, 0}, {50, 50}, 28,
              style::kDarkText, false);
    PassPresses(coin.gameObject());
    // Energy and gold beside the gold help, clear of the rows and the tray.
    b.purse = &Purse(canvas, layout, layout.P(-240, -308), {0.5f, 0.5f}, 144);

    // The win panel: the three paying exits.
    GameObject* card = nullptr;
    GameObject& win = kit::Popup(canvas, "WinPanel", {600, 440}, card);
    b.youWon = &layout.Caption(*card, "Title", style::Text(pool::kLabelYouWon), {0, 160}, {540, 80}, 52,
                               style::kAccent);
    GameObject& stars = ui::Box(*card, "Stars", {0, 88}, {300, 60});
    for (int i = 0; i < 3; ++i)
        ui::Picture(stars, "Star" + std::to_string(i), {(i - 1) * 72.0f, i == 1 ? 6.0f : 0.0f}, {56, 56},
                    style::kHint, "star");
    PassPresses(stars);
    Button& next = layout.Press(*card, "NextLevel", style::Text(pool::kLabelNextLevel), {0, 0}, {380, 72},
                                style::kAccent, 30, env, "GoToCity");
    b.nextLevel = &LabelOf(next);
    layout.Press(*card, "City", style::Text(pool::kLabelMenuCity), {0, -88}, {380, 64}, style::kSecondary, 26,
                 env, "GoToCityMain");
    layout.Press(*card, "MainMenu", style::Text(pool::kLabelMainMenu), {0, -166}, {380, 64},
                 style::kSecondary, 26, env, "GoToCityMainMenu");
    b.win = &win;

    // The guidance beside the win panel while the tutorial is not done: the city is next.
    Image& helper = ui::Picture(canvas, "Helper", layout.P(470, -88), {300, 180}, style::kHint, "rounded");
    layout.Caption(helper.gameObject(), "Text", style::Text(pool::kTextHint0), {0, 28}, {276, 110}, 22,
                   style::kDarkText);
    Button& close = layout.Press(helper.gameObject(), "Close", style::Text(pool::kLabelClose), {0, -56},
                                 {150, 46}, style::kSecondary, 20, board, "HideHelper");
    b.close = &LabelOf(close);
    helper.gameObject().SetActive(false);
    b.helper = &helper.gameObject();
    return b;
}

// ---------------------------------------------------------------- the story panel

struct StoryUi {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* title = nullptr;
    GameObject* text = nullptr;
    GameObject* picture = nullptr;
};

// The card: the picture in its frame on the side where lines end, and the title, the text and
// the start button in a column on the other side, clear of the frame by a margin.
constexpr Vec2 kStoryCard{940, 520};
constexpr float kStoryPictureX = 250;  // the frame's centre, from the card's centre
constexpr float kStoryFrame = 364;
constexpr float kStoryMargin = 28;  // between the column and the frame, and the column and the card's edge
constexpr float kStoryColumnLeft = -kStoryCard.x / 2 + kStoryMargin;
constexpr float kStoryColumnRight = kStoryPictureX - kStoryFrame / 2 - kStoryMargin;
constexpr float kStoryColumnW = kStoryColumnRight - kStoryColumnLeft;
constexpr float kStoryColumnX = (kStoryColumnLeft + kStoryColumnRight) / 2;

StoryUi BuildStoryUi(Scene& scene, const kit::Layout& layout, StoryMan* story) {
    StoryUi s;
    GameObject& canvas = ui::Canvas(scene, "StoryCanvas", 2);
    s.root = &canvas;
    Image& dim = ui::Backdrop(canvas, "Story", style::kDimmer);
    s.panel = &dim.gameObject();
    Image& card = ui::Picture(dim.gameObject(), "Card", {0, 10}, kStoryCard, style::kPanel, "panel");
    ui::Picture(card.gameObject(), "Frame", layout.P(kStoryPictureX, 0), {kStoryFrame, kStoryFrame},
                {0.05f, 0.05f, 0.05f, 1}, "rounded");
    s.picture = &ui::Picture(card.gameObject(), "Picture", layout.P(kStoryPictureX, 0),
                             {kStoryFrame - 24, kStoryFrame - 24}, kPhotoPaper, "")
                     .gameObject();
    s.title = &layout
                   .Caption(card.gameObject(), "Title", "", layout.P(kStoryColumnX, 180), {kStoryColumnW, 72},
                            40, style::kAccent)
                   .gameObject();
    s.text = &layout
                  .Caption(card.gameObject(), "Text", "", layout.P(kStoryColumnX, 20), {kStoryColumnW, 230},
                           28, style::kText, layout.Align(TextAnchor::UpperLeft))
                  .gameObject();
    IconButton(card.gameObject(), "Start", layout.P(kStoryColumnX, -175), 104, style::kAccent, "arrow",
               style::kDarkText, story, "HideStory");
    return s;
}

// ---------------------------------------------------------------- panels over everything

struct RewardLine {
    const char* name;
    int caption;
    int amount;
};

// A reward strip along the bottom of the screen, clear of the tray's middle: what the level pays
// when it is won, and the energy it took. Its RewardStrip lays out the items that show; it hides
// itself.
GameObject& RewardPanel(GameObject& canvas, const kit::Layout& layout, std::string name,
                        const std::vector<RewardLine>& lines, std::vector<Text*>& captions,
                        std::vector<GameObject*>& items) {
    constexpr float kTitleW = 170, kItemW = 220, kH = 84;
    Image& strip =
        ui::Picture(canvas, std::move(name), {0, 50}, {kTitleW, kH}, style::kPanel, "panel", {0.5f, 0});
    auto* row = strip.gameObject().AddComponent<RewardStrip>();
    row->titleWidth = kTitleW;
    row->itemWidth = kItemW;
    row->margin = 10;
    row->rightToLeft = layout.rtl;
    row->title = &layout
                      .Caption(strip.gameObject(), "Title", style::Text(pool::kLabelReward), {0, 0},
                               {kTitleW - 10, 60}, 30, style::kAccent)
                      .gameObject();
    for (const RewardLine& l : lines) {
        GameObject& item = ui::Box(strip.gameObject(), l.name, {0, 0}, {kItemW, kH - 10});
        // The caption and the amount meet at the item's middle, in reading order. Captions are
        // single words, which read the same in either base direction, so the caption is laid
        // out left to right to let it hug the middle from the right.
        captions.push_back(&ui::Label(item, "Caption", style::Text(l.caption), layout.P(-58, 0), {104, 60},
                                      26, style::kText, false, layout.Align(TextAnchor::MiddleRight)));
        ui::Label(item, "Amount", style::Digits(word::Signed(l.amount)), layout.P(58, 0), {104, 60}, 28,
                  style::kHint, false, layout.Align(TextAnchor::MiddleLeft));
        row->items.emplace_back(&item);
        items.push_back(&item);
    }
    row->Arrange();
    strip.gameObject().AddComponent<ObjHider>()->delay = 3;
    PassPresses(strip.gameObject());
    strip.gameObject().SetActive(false);
    return strip.gameObject();
}

void RegisterSounds() {
    struct Clip {
        const char* name;
        float seconds;
    };
    // The lengths of the desktop's made-up sounds of these names.
    const Clip clips[] = {{"pop", 0.12f}, {"hit", 0.3f}, {"success", 0.62f}, {"coin", 0.38f}};
    for (const Clip& c : clips) kit::EnsureClip(c.name, c.seconds);
}

// ---------------------------------------------------------------- the scene, part by part

// The board's managers, which start when the board first opens.
struct BoardLogic {
    GameObject* root = nullptr;
    PoolMan* loader = nullptr;
    AnwerMan* board = nullptr;
    EnviromentAndEventsMan* env = nullptr;
    StoryMan* story = nullptr;
};

BoardLogic BuildBoardLogic(Scene& scene) {
    BoardLogic l;
    GameObject& logic = scene.CreateObject("BoardLogic");
    l.root = &logic;
    l.loader = logic.AddComponent<PoolMan>();
    l.board = logic.AddComponent<AnwerMan>();
    l.env = logic.AddComponent<EnviromentAndEventsMan>();
    l.story = logic.AddComponent<StoryMan>();
    logic.SetActive(false);
    return l;
}

// The tracing pointer: an upright capsule from the floor to the lid, resting at the height of
// the keys' centres (so the finger's screen point lands on the key under it), parked in a
// corner of the tray away from the start spots.
void TracingPointer(GameObject& world, GameObject& camera, AnwerMan* board) {
    GameObject& pointer = Empty(world, "Pointer", {0, kKeyCentreY, -kTrayDepth / 2 + 0.3f});
    pointer.tag = "Pointer";
    auto* capsule = pointer.AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = 0.2f;
    capsule->height = kLidHeight;
    capsule->center = {0, kLidHeight / 2 - kKeyCentreY, 0};
    auto* control = pointer.AddComponent<PointerObjController>();
    control->answerMan = board;
    control->cammm = &camera;
    control->target = &pointer;
}

// The board's world: its camera, the themes' backdrops, the tray, the keys, the pointer and the
// found-word effect and sound. Hidden until a level is entered.
struct BoardWorld {
    GameObject* root = nullptr;
    GameObject* camera = nullptr;
    SpriteRenderer* surface = nullptr;
};

BoardWorld BuildBoardWorld(Scene& scene, const kit::Layout& layout, AnwerMan* board) {
    BoardWorld w;
    GameObject& world = scene.CreateObject("Board");
    w.root = &world;
    GameObject& boardCam =
        Empty(world, "BoardCamera",
              {-layout.X(kTrayOnScreen.x) / 100, kKeyCentreY + kCameraDistance, -kTrayOnScreen.y / 100});
    boardCam.localRotation = Quat::Euler(90, 0, 0);
    kit::CameraOn(boardCam, {0.08f, 0.08f, 0.10f, 1}).fieldOfView = kCameraFov;
    w.camera = &boardCam;

    GameObject& backs = Empty(world, "Backs");
    for (int t = 0; t < kThemeCount; ++t) board->gg_backs.emplace_back(&Backdrop(backs, t));
    for (const Theme& th : kThemes) board->colors.push_back(th.tint);

    Tray(world, w.surface);

    GameObject& keys = Empty(world, "Keys");
    for (int i = 0; i < kKeyCount; ++i) Key(keys, i, board);

    TracingPointer(world, boardCam, board);

    board->eff_trueAnswer = &FoundEffect(world, board);
    GameObject& success = Empty(world, "SuccessSound");
    Sound(success, "success");
    board->AudioSuccessOneWord = &success;
    GameObject& bonus = Empty(world, "BonusSound");
    Sound(bonus, "coin");
    board->AudioBonusWord = &bonus;
    world.SetActive(false);
    return w;
}

// The canvas over both groups: the two reward strips, the message popup and the loading panel.
struct Overlay {
    GameObject* rewardNew = nullptr;
    GameObject* rewardReplay = nullptr;
    std::vector<Text*> rewardCaptions;  // the new level's: gold, money, glory, energy
    GameObject* rewardGlory = nullptr;  // the new level's glory item
    GameObject* popup = nullptr;
    GameObject* loading = nullptr;
};

Overlay BuildOverlay(Scene& scene, const kit::Layout& layout) {
    Overlay o;
    GameObject& overlay = ui::Canvas(scene, "OverlayCanvas", 10);
    // The amounts are the ones the win pays and the entry takes.
    std::vector<GameObject*> newItems;
    o.rewardNew = &RewardPanel(overlay, layout, "NewLevelReward",
                               {{"Gold", pool::kLabelGold, word::kNewGold},
                                {"Money", pool::kLabelMoney, word::kNewMoney},
                                {"Glory", pool::kLabelGlory, word::kNewGlory},
                                {"Energy", pool::kLabelEnergy, -word::kEnterNewCost}},
                               o.rewardCaptions, newItems);
    o.rewardGlory = newItems[2];
    std::vector<Text*> replayCaptions;
    std::vector<GameObject*> replayItems;
    o.rewardReplay = &RewardPanel(overlay, layout, "ReplayReward",
                                  {{"Money", pool::kLabelMoney, word::kReplayMoney},
                                   {"Energy", pool::kLabelEnergy, -word::kEnterReplayCost}},
                                  replayCaptions, replayItems);
    o.popup = &kit::MessagePopup(overlay);
    o.loading = &kit::LoadingPanel(overlay);
    return o;
}

// Everything the scene is made of, for the wiring.
struct WordParts {
    TranslateMan* tm = nullptr;
    WordGameMan* map = nullptr;
    SceneLink* link = nullptr;
    BoardLogic logic;
    BoardWorld world;
    MapParts m;
    BoardUi b;
    StoryUi s;
    Overlay o;
};

// The text manager's fixed labels, in its label order.
void EnterFixedLabels(const WordParts& p) {
    const std::vector<Text*>& reward = p.o.rewardCaptions;
    const std::vector<GameObject*> labels = {
        &reward[1]->gameObject(),  // money
        &reward[0]->gameObject(),  // gold
        &reward[3]->gameObject(),  // energy
        &reward[2]->gameObject(),  // glory
        &p.b.close->gameObject(),     &p.m.mainMenu->gameObject(),   &p.m.headquarters->gameObject(),
        &p.m.title->gameObject(),     &p.b.revealWord->gameObject(), &p.b.youWon->gameObject(),
        &p.b.nextLevel->gameObject(),
    };
    for (GameObject* l : labels) p.tm->allTexts.emplace_back(l);
}

// Hands the map's manager, the board's managers and the scene link the parts they work on.
void WireMapAndBoard(const WordParts& p) {
    const MapParts& m = p.m;
    const BoardUi& b = p.b;
    const BoardLogic& l = p.logic;
    WordGameMan* map = p.map;
    map->AllLevels = m.buttons;
    map->gg_h1 = m.hint;
    map->nomap1 = m.trail;
    map->nomap2 = m.regions;
    map->gg_Reward_tekrari = p.o.rewardReplay;
    map->gg_Reward_new = p.o.rewardNew;
    map->gg_RewardGlory = p.o.rewardGlory;
    map->obj1 = p.world.root;
    map->obj2 = b.root;
    map->obj3 = p.s.root;
    map->obj4 = l.root;
    map->obj5 = m.root;
    map->cam = p.world.camera;
    map->cam2 = m.camera;
    map->MassageMan = p.o.popup;
    map->translateMan = p.tm;
    map->gg_load = p.o.loading;
    p.link->Loading = p.o.loading;

    l.loader->answerMan = l.board;
    l.loader->Image_Bgs = {"panel"};

    AnwerMan* board = l.board;
    board->man_word = map;
    board->poolMan = l.loader;
    board->txt_Quiz = b.question;
    board->Sp_bg = &p.world.surface->gameObject();
    board->title = b.title;
    board->WordItems = b.rows;
    board->WordCells = b.cells;
    board->WinUi = b.win;
    board->ggHelper = b.helper;
    board->gg_bonus = b.bonus;
    board->txt_bonusCaption = b.bonusCaption;
    board->txt_bonus = b.bonusWord;
    board->txt_bonusCount = b.bonusCount;
    board->bonusColors = {kBonusBack, kFoundBack, kRefusedBack};

    l.env->gg_load = p.o.loading;
    l.env->img_prog = b.barFill;
    l.env->man = board;
}

// Hands the story manager its panel, the stories in the three languages and a picture a level.
void WireStory(const WordParts& p) {
    StoryMan* story = p.logic.story;
    story->man = p.logic.loader;
    story->StoryUiAll = p.s.panel;
    story->txt_Title = p.s.title;
    story->txt_desc = p.s.text;
    story->img_bg = p.s.picture;
    story->FaStoryTitle = WordStories::Titles(pool::kPersian);
    story->FaStoryDesc = WordStories::Texts(pool::kPersian);
    story->EnStoryTitle = WordStories::Titles(pool::kEnglish);
    story->EnStoryDesc = WordStories::Texts(pool::kEnglish);
    story->ArStoryTitle = WordStories::Titles(pool::kArabic);
    story->ArStoryDesc = WordStories::Texts(pool::kArabic);
    // One picture a level: a built-in emblem per theme, with the level as the picture's variant
    // ("star:07"), so each level keeps a name of its own.
    static constexpr const char* kEmblems[] = {"star", "circle", "ring", "gradient", "arrow", "rounded"};
    for (int i = 0; i < kLevelCount; ++i)
        story->Bg_img.push_back(std::string(kEmblems[(i / 12) % std::size(kEmblems)]) + ":" + TwoDigits(i));
}

}  // namespace

void BuildWordScene(Scene& scene) {
    RegisterSounds();
    const kit::Layout layout;

    WordParts p;
    p.tm = kit::AddTextManager(scene, pool::kWordTexts);
    p.map = scene.CreateObject("WordGameMan").AddComponent<WordGameMan>();
    p.link = scene.CreateObject("SceneLink").AddComponent<SceneLink>();
    p.logic = BuildBoardLogic(scene);
    p.world = BuildBoardWorld(scene, layout, p.logic.board);

    p.m = BuildMap(scene, layout, p.map, p.link);
    p.b = BuildBoardUi(scene, layout, p.logic.board, p.logic.env);
    p.b.root->SetActive(false);
    p.s = BuildStoryUi(scene, layout, p.logic.story);
    p.s.root->SetActive(false);
    p.o = BuildOverlay(scene, layout);

    EnterFixedLabels(p);
    WireMapAndBoard(p);
    WireStory(p);
    kit::AddSettingsPanel(scene, p.map, "HideMe");
}
