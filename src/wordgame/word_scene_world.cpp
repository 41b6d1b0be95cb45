// The word scene's board world: the themes' backdrops, the tray seen from straight above, its
// letter keys (bodies that the level timer knocks about, held in by walls and an invisible lid),
// the tracing pointer and the found-word effect.
#include <cmath>
#include <string>

#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/TextMesh.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneUi.h"
#include "wordgame/AnwerMan.h"
#include "wordgame/FloorMan.h"
#include "wordgame/ItemOfWordsMan.h"
#include "wordgame/OnParentItem.h"
#include "wordgame/PointerObjController.h"
#include "wordgame/word_scene_parts.h"

using namespace sg;

namespace wordscene {

namespace {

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

}  // namespace

BoardWorld BuildBoardWorld(Scene& scene, const kit::Layout& layout, const BoardFit& fit, AnwerMan* board) {
    BoardWorld w;
    GameObject& world = scene.CreateObject("Board");
    w.root = &world;
    GameObject& boardCam =
        Empty(world, "BoardCamera",
              {-layout.X(fit.tray.x) / fit.unit, kKeyCentreY + kCameraDistance, -fit.tray.y / fit.unit});
    boardCam.localRotation = Quat::Euler(90, 0, 0);
    kit::CameraOn(boardCam, {0.08f, 0.08f, 0.10f, 1}).fieldOfView = fit.CameraFov();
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

}  // namespace wordscene
