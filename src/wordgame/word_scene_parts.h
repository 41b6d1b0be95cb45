#pragma once
// The parts that the word scene's builder shares between its sections: the sizes and colours,
// the board's world (word_scene_world.cpp), the map and the panels (word_scene_panels.cpp) and
// the wiring of the managers (word_scene.cpp). Only those three files include it.
//
// World units: at the height of the keys' centres one unit is 100 reference pixels, so the
// sizes below read as pixels of the 1280x720 layout divided by 100.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneStyle.h"
#include "wordgame/AnwerMan.h"

namespace sg {
class SpriteRenderer;
class Text;
}  // namespace sg
class EnergyGoldView;
class EnviromentAndEventsMan;
class SceneLink;
class StoryMan;
class WordGameMan;

namespace wordscene {

// ---------------------------------------------------------------- sizes

inline constexpr int kLevelCount = 61;
inline constexpr int kKeyCount = 7;
inline constexpr int kRowCount = 10;
inline constexpr int kCellCount = 5;
inline constexpr int kThemeCount = 6;
inline constexpr int kLevelsPerTheme = 12;
inline constexpr int kEffectSparks = 13;

// The tray: its inside, the floor's top at y = 0 and the lid's underside. The lid is high enough
// for a key that a found word lifts 2 units to fall back in from above the others.
inline constexpr float kTrayWidth = 6.8f;  // along X (screen right)
inline constexpr float kTrayDepth = 6.2f;  // along Z (screen up)
inline constexpr float kLidHeight = 3.0f;
inline constexpr float kWallThickness = 0.5f;

// A letter key: a square face 110 px across on a block half a unit thick.
inline constexpr float kKeyFace = 1.1f;
inline constexpr float kKeyThickness = 0.5f;
inline constexpr float kKeyCentreY = kKeyThickness / 2;
inline constexpr float kKeyMass = 2.0f;  // one blast (an impulse of about 6) slides a key about its width
inline constexpr float kKeyDrag = 2.0f;
inline constexpr float kSpotRadius = 1.9f;  // the start spots' circle, 190 px

// The board camera looks straight down from far above the keys' centres, with a narrow field of
// view. From that far a key floating under the lid shows almost where a key on the floor would,
// so the pointer, which moves at the floor keys' height, still meets it under the finger.
inline constexpr float kCameraDistance = 50.0f;

// A finger needs a letter key at least this many reference pixels across, and the answer rows
// need this much of the width beside the tray.
inline constexpr float kLeastKeyPx = 89;
inline constexpr float kSideRoom = 570;
inline constexpr float kEdgeMargin = 10;

// How the board shares the screen's width: the tray on the side where lines end, as large as the
// room leaves it (its keys never under kLeastKeyPx), and the rows, the trace and the buttons on
// the other side. Positions are from the screen's centre, written for left to right.
struct BoardFit {
    float width = 1280;  // the canvas's width
    float unit = 100;    // reference pixels per world unit at the keys' height
    float sideWidth = kSideRoom;
    float sideX = 0;  // the side's centre
    sg::Vec2 tray;    // the tray's centre on screen
    float cell = 44;  // an answer cell
    float cellGap = 6;
    float rowStep = 56;
    float CameraFov() const { return 2.0f * std::atan(360.0f / unit / kCameraDistance) * sg::kRad2Deg; }
    float RowWidth() const { return kCellCount * cell + (kCellCount - 1) * cellGap; }
    // Whether the purse must stand above the gold help rather than beside it.
    bool Narrow() const { return sideWidth < 560; }
};

inline BoardFit FitBoard(float canvasWidth) {
    BoardFit f;
    f.width = canvasWidth;
    const float leastUnit = kLeastKeyPx / kKeyFace + 1;
    f.unit = std::clamp((canvasWidth - kSideRoom - 3 * kEdgeMargin) / kTrayWidth, leastUnit, 100.0f);
    const float trayPx = kTrayWidth * f.unit;
    f.tray = {canvasWidth / 2 - kEdgeMargin - trayPx / 2, -20};
    f.sideWidth = canvasWidth - trayPx - 3 * kEdgeMargin;
    f.sideX = -canvasWidth / 2 + kEdgeMargin + f.sideWidth / 2;
    // Two columns of five rows, each of five cells, across the side with a margin.
    const float columns = 2, gap = 4, columnGap = 14;
    f.cellGap = f.sideWidth < 480 ? gap : 6;
    f.cell = std::min(52.0f, (f.sideWidth - 2 * 16 - columnGap - columns * 4 * f.cellGap) / (columns * 5));
    f.rowStep = f.cell + 10;
    return f;
}

// The answer rows: two columns of five rows, the first row's centre this high.
inline constexpr float kFirstRowY = 150;

// The map: level buttons along a winding path, level 0 at the bottom.
inline constexpr float kMapButton = 104;
inline constexpr float kMapFirstY = 120;
inline constexpr float kMapStep = 118;
inline constexpr float kMapSwing = 330;
inline constexpr float kMapTopBar = 100;

// ---------------------------------------------------------------- colours

inline constexpr sg::Color kInk{0.12f, 0.10f, 0.10f, 1};  // the letters: every key tint is light
inline constexpr sg::Color kWood{0.55f, 0.42f, 0.30f, 1};
inline constexpr sg::Color kRim{0.38f, 0.27f, 0.19f, 1};
inline constexpr sg::Color kKeyBlock{0.30f, 0.24f, 0.20f, 1};
inline constexpr sg::Color kTraceGlow{1.0f, 0.80f, 0.20f, 1};
inline constexpr sg::Color kCellFace{0.94f, 0.91f, 0.84f, 1};
inline constexpr sg::Color kCellInner{1.0f, 0.98f, 0.94f, 1};
inline constexpr sg::Color kSidePanel{0.04f, 0.05f, 0.06f, 0.55f};
// The trace card, by what the trace was (in the order of word::TraceCard).
inline constexpr sg::Color kBonusBack{0.16f, 0.34f, 0.30f, 0.96f};    // a bonus word: green
inline constexpr sg::Color kFoundBack{0.20f, 0.25f, 0.36f, 0.96f};    // already found: slate blue
inline constexpr sg::Color kRefusedBack{0.44f, 0.19f, 0.16f, 0.96f};  // not a word here: brick
inline constexpr sg::Color kBarBack{0.08f, 0.08f, 0.08f, 0.85f};
inline constexpr sg::Color kBarFill{0.95f, 0.45f, 0.15f, 1};
inline constexpr sg::Color kGoldCoin = style::kGold;
inline constexpr sg::Color kEnergyGreen{0.60f, 0.92f, 0.52f, 1};
inline constexpr sg::Color kPurseBack{0.03f, 0.04f, 0.04f, 0.80f};
inline constexpr sg::Color kMapGround{0.17f, 0.22f, 0.19f, 1};
inline constexpr sg::Color kTrailDot{0.92f, 0.86f, 0.70f, 0.55f};
inline constexpr sg::Color kLockCover{0.04f, 0.04f, 0.05f, 0.62f};
inline constexpr sg::Color kLockMetal{0.80f, 0.80f, 0.78f, 1};
inline constexpr sg::Color kPhotoPaper{0.93f, 0.90f, 0.82f, 1};
inline constexpr sg::Color kSpark{1.0f, 0.93f, 0.62f,
                                  1};  // the sparks' shapes; the theme tints their particles

// One theme per 12 levels. The key tint is the same colour as the found-word effect; the ground
// and the two decoration colours make the backdrop around the tray.
struct Theme {
    const char* name;
    sg::Color tint;
    sg::Color ground;
    sg::Color decor;
    sg::Color accent;
    sg::Color mapButton;
};
inline constexpr Theme kThemes[kThemeCount] = {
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
inline sg::Color Faded(sg::Color c, float alpha) {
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

// ---------------------------------------------------------------- what the sections build

struct MapParts {
    sg::GameObject* root = nullptr;
    sg::GameObject* camera = nullptr;
    sg::GameObject* trail = nullptr;
    sg::GameObject* regions = nullptr;
    sg::GameObject* hint = nullptr;
    std::vector<sg::ObjectRef> buttons;
    sg::Text* title = nullptr;
    sg::Text* mainMenu = nullptr;
    sg::Text* headquarters = nullptr;
    EnergyGoldView* purse = nullptr;
};

struct BoardUi {
    sg::GameObject* root = nullptr;
    sg::GameObject* title = nullptr;
    sg::GameObject* question = nullptr;
    sg::GameObject* barFill = nullptr;
    sg::GameObject* win = nullptr;
    sg::GameObject* helper = nullptr;
    std::vector<sg::ObjectRef> rows;
    std::vector<std::vector<AnwerMan::AnswerCell>> cells;  // each row's cells
    sg::Text* revealWord = nullptr;
    sg::Text* youWon = nullptr;
    sg::Text* nextLevel = nullptr;
    sg::Text* close = nullptr;
    EnergyGoldView* purse = nullptr;
    sg::GameObject* bonus = nullptr;         // the trace card
    sg::GameObject* bonusCaption = nullptr;  // what the trace was
    sg::GameObject* bonusWord = nullptr;     // the word traced
    sg::GameObject* bonusCount = nullptr;    // a bonus word's way to the next gold
    sg::GameObject* flyer = nullptr;         // a found word on its way to its row
};

struct StoryUi {
    sg::GameObject* root = nullptr;
    sg::GameObject* panel = nullptr;
    sg::GameObject* title = nullptr;
    sg::GameObject* text = nullptr;
    sg::GameObject* picture = nullptr;
};

// The board's world: its camera, the themes' backdrops, the tray, the keys, the pointer and the
// found-word effect and sound. Hidden until a level is entered.
struct BoardWorld {
    sg::GameObject* root = nullptr;
    sg::GameObject* camera = nullptr;
    sg::SpriteRenderer* surface = nullptr;
};

// The canvas over both groups: the two reward strips, the message popup and the loading panel.
struct Overlay {
    sg::GameObject* rewardNew = nullptr;
    sg::GameObject* rewardReplay = nullptr;
    std::vector<sg::Text*> rewardCaptions;  // the new level's: gold, money, glory, energy
    sg::GameObject* rewardGlory = nullptr;  // the new level's glory item
    sg::GameObject* popup = nullptr;
    sg::GameObject* loading = nullptr;
};

// The board's world: its camera, the backdrops, the tray, the keys, the pointer and the effect
// (word_scene_world.cpp).
BoardWorld BuildBoardWorld(sg::Scene& scene, const kit::Layout& layout, const BoardFit& fit, AnwerMan* board);
// The level map, the board's interface, the story panel and the overlay (word_scene_panels.cpp).
MapParts BuildMap(sg::Scene& scene, const kit::Layout& layout, WordGameMan* map, SceneLink* link);
BoardUi BuildBoardUi(sg::Scene& scene, const kit::Layout& layout, const BoardFit& fit, AnwerMan* board,
                     EnviromentAndEventsMan* env);
StoryUi BuildStoryUi(sg::Scene& scene, const kit::Layout& layout, StoryMan* story);
Overlay BuildOverlay(sg::Scene& scene, const kit::Layout& layout, const BoardFit& fit);

}  // namespace wordscene
