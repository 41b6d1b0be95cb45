/*
 * Builds each city building from simple shapes in two forms, standing and ruined. A table row
 * picks the body, roof, front and crown for a kind; BuildIntact gathers that row, the sizes and
 * the tier's colours in a Plan, and the body's builder places the parts. For a block these are the
 * walls, the ground front, the roof and then the crown, whose height depends on the roof.
 * BuildRuin takes the same sizes but uses the look only to choose the crown's wreck. Parts hang
 * under a new child of the given root, with the ground at y 0 and the front toward negative z.
 */
#include "city/city_models.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/media/MeshRenderer.h"
#include "scenekit/Models.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"

using namespace sg;
using citydata::Kind;

namespace citymodels {

namespace {

using kit::Ball;
using kit::Box;
using kit::Column;
using kit::Empty;
using kit::Shape;

constexpr Color kStoneWhite{0.88f, 0.86f, 0.80f, 1};
constexpr Color kTurquoise{0.22f, 0.58f, 0.64f, 1};
constexpr Color kBrick{0.55f, 0.28f, 0.20f, 1};
constexpr Color kDoor{0.36f, 0.24f, 0.16f, 1};
constexpr Color kCraneYellow{0.92f, 0.70f, 0.15f, 1};
constexpr Color kSteel{0.45f, 0.47f, 0.48f, 1};
constexpr Color kRed{0.80f, 0.16f, 0.14f, 1};
constexpr Color kBlue{0.20f, 0.36f, 0.70f, 1};
constexpr Color kLit{0.98f, 0.86f, 0.45f, 1};
constexpr Color kPitch{0.30f, 0.58f, 0.28f, 1};
// Nothing is cut out of a wall here: doorways, arches and the ruin's hole are near-black shapes
// laid against it.
constexpr Color kOpening{0.08f, 0.08f, 0.09f, 1};
constexpr Color kRoomLight{0.30f, 0.24f, 0.12f, 1};  // the glow of the lit rooms behind some panes

// A part flat on a wall (a door, a sign, a pane): its shadow would not show, so it casts none,
// which spares the sun's view a draw.
GameObject& Flat(GameObject& part) {
    // The part must carry a MeshRenderer, as the result is used unchecked. The part is handed back
    // so that the call can wrap a Box or Shape directly.
    part.GetComponent<MeshRenderer>()->castShadows = false;
    return part;
}

// A factor below 1 darkens and one above 1 lightens, with each channel held at 1 and the alpha
// kept. Stone white's red at 0.75 gives 0.66; at 1.25 it would be 1.10 and stops at 1.
Color Shade(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// A ruin keeps a trace of its walls' colour, so the quarters still read apart in the war look.
Color RuinColor(int tier) {
    const Color walls = citydata::IntactColor(tier), ruin = citydata::kRuinColor;
    // The weights add up to 0.95, not 1, so the mix also comes out slightly darker than its two
    // sources.
    return {ruin.r * 0.8f + walls.r * 0.15f, ruin.g * 0.8f + walls.g * 0.15f, ruin.b * 0.8f + walls.b * 0.15f,
            1};
}

// ---------------------------------------------------------------- the table

const BuildingLook kLooks[] = {
    // body, roof, front, crown, storey, bay, accent
    {Body::Block, Roof::Gable, Front::Door, Crown::None, 1.7f, 1.4f, kDoor},                    // House
    {Body::Block, Roof::Parapet, Front::Door, Crown::Tanks, 1.5f, 1.2f, kDoor},                 // Apartments
    {Body::Block, Roof::Slab, Front::Shop, Crown::Sign, 1.6f, 1.3f, {0.78f, 0.22f, 0.20f, 1}},  // Shop
    {Body::Block, Roof::Gable, Front::Shop, Crown::Chimney, 1.6f, 1.3f, {0.90f, 0.52f, 0.16f, 1}},  // Bakery
    {Body::Block, Roof::Gable, Front::Door, Crown::Clock, 1.6f, 1.1f, {0.86f, 0.72f, 0.24f, 1}},    // School
    {Body::Block, Roof::Parapet, Front::Door, Crown::Cross, 1.5f, 1.2f, kRed},                      // Clinic
    {Body::Block, Roof::Parapet, Front::Arches, Crown::Minaret, 2.2f, 1.5f, kTurquoise},            // Mosque
    {Body::Block, Roof::Slab, Front::Portico, Crown::None, 1.8f, 1.2f, kStoneWhite},                // Library
    {Body::Block,
     Roof::Teeth,
     Front::Garage,
     Crown::Chimney,
     1.8f,
     1.5f,
     {0.35f, 0.40f, 0.44f, 1}},  // Workshop
    {Body::Block,
     Roof::Teeth,
     Front::Garage,
     Crown::Stacks,
     2.0f,
     1.4f,
     {0.35f, 0.40f, 0.44f, 1}},                                                                    // Factory
    {Body::Block, Roof::Parapet, Front::Portico, Crown::None, 1.8f, 1.1f, kStoneWhite},            // Bank
    {Body::Block, Roof::Parapet, Front::Door, Crown::Cross, 1.5f, 1.1f, kRed},                     // Hospital
    {Body::Block, Roof::Stepped, Front::Door, Crown::Sign, 1.4f, 1.1f, {0.70f, 0.18f, 0.30f, 1}},  // Hotel
    {Body::Block, Roof::Slab, Front::Arches, Crown::Domes, 2.0f, 1.3f, kTurquoise},                // Bazaar
    {Body::Block,
     Roof::Parapet,
     Front::Marquee,
     Crown::Sign,
     2.2f,
     1.6f,
     {0.95f, 0.78f, 0.20f, 1}},  // Cinema
    {Body::Block,
     Roof::Vault,
     Front::Arches,
     Crown::Clock,
     2.0f,
     1.4f,
     {0.30f, 0.34f, 0.40f, 1}},  // RailwayStation
    {Body::Block,
     Roof::Stepped,
     Front::Door,
     Crown::Antenna,
     1.3f,
     1.0f,
     {0.25f, 0.30f, 0.36f, 1}},                                                          // OfficeTower
    {Body::Block, Roof::Parapet, Front::Portico, Crown::Dome, 2.0f, 1.1f, kStoneWhite},  // TownHall
    {Body::Bowl, Roof::Slab, Front::Arches, Crown::None, 2.0f, 1.6f, {0.85f, 0.85f, 0.82f, 1}},  // Stadium
    {Body::Round, Roof::Slab, Front::Door, Crown::None, 1.6f, 1.2f, kSteel},                     // WaterTower
    {Body::Block, Roof::Parapet, Front::Garage, Crown::Siren, 1.8f, 1.5f, kRed},  // FireStation
    {Body::Block, Roof::Parapet, Front::Door, Crown::Siren, 1.6f, 1.2f, kBlue},   // PoliceStation
    {Body::Block, Roof::Gable, Front::Door, Crown::Sign, 1.6f, 1.2f, {0.95f, 0.75f, 0.15f, 1}},  // PostOffice
    {Body::Block, Roof::Parapet, Front::Portico, Crown::Dome, 1.7f, 1.1f, kStoneWhite},          // University
    {Body::Block, Roof::Parapet, Front::Portico, Crown::Dome, 2.0f, 1.3f, kStoneWhite},          // Museum
    {Body::Block,
     Roof::Gable,
     Front::Garage,
     Crown::Crane,
     2.5f,
     2.0f,
     {0.32f, 0.40f, 0.50f, 1}},  // Warehouse
    {Body::Block,
     Roof::Slab,
     Front::Garage,
     Crown::Cooling,
     2.0f,
     1.5f,
     {0.40f, 0.42f, 0.44f, 1}},                                                // PowerPlant
    {Body::Block, Roof::Parapet, Front::Door, Crown::Mast, 1.6f, 1.2f, kRed},  // RadioStation
};
// LookOf uses the kind's number as the row index, so the rows must follow the order of Kind. This
// check catches a missing or extra row but not two swapped ones, and it relies on RadioStation
// being the last kind.
static_assert(std::size(kLooks) == static_cast<size_t>(Kind::RadioStation) + 1);

// ---------------------------------------------------------------- the standing building

// What the parts of one building share while it is put together.
struct Plan {
    // The plan refers to the parent object and the look row without owning them, and lives only
    // for one BuildIntact call. BuildIntact fills the fields by position, so their order here
    // matters.
    GameObject& o;
    const BuildingLook& look;
    float w, d, h;  // the body (h up to the roof line; a stepped roof's top storey above it)
    int bays;
    Color walls, roof;
};

// The walls' windows: panes drawn on the body's walls, one a storey, some rooms lit.
void WindowPanes(GameObject& body, float cell) {
    kit::WindowPattern(body, cell, citydata::kWindowColor, kRoomLight);
}

// The ground storey's front, `g` tall.
void GroundFront(Plan& p, float g) {
    // The plane of the front wall. Most flat parts are 0.06 thick and centred 0.03 before it, so
    // the back touches the wall and the face stands clear; lying in the same plane, the two would
    // flicker.
    const float z = -p.d / 2;
    const Color accent = p.look.accent;
    switch (p.look.front) {
        // The door takes 22% of the width but no more than 1 unit: a 4 wide house gets 0.88, a 5
        // wide one 1 instead of 1.1.
        case Front::Door:
            // The windows beside it are the walls' own panes.
            Flat(Box(p.o, "Door", {0, g * 0.38f, z - 0.03f}, {std::min(1.0f, p.w * 0.22f), g * 0.76f, 0.06f},
                     accent));
            break;
        case Front::Shop:
            Flat(Box(p.o, "ShopWindow", {0, g * 0.45f, z - 0.03f}, {p.w * 0.8f, g * 0.6f, 0.06f},
                     citydata::kWindowColor));
            // Not passed through Flat, since it stands out from the wall and its shadow shows. At
            // 1.0 deep and centred 0.45 out, it reaches slightly into the wall, so no gap opens
            // behind it.
            Box(p.o, "Awning", {0, g * 0.88f, z - 0.45f}, {p.w * 0.9f, 0.08f, 1.0f}, accent, {-18, 0, 0});
            break;
        case Front::Portico: {
            constexpr int columns = 4;
            const float span = p.w * 0.84f;
            // Dividing by one less than the number of columns puts the outer pillars at the two
            // ends of the span. For a width of 10 the span is 8.4 and the pillars stand at -4.2,
            // -1.4, 1.4 and 4.2.
            for (int c = 0; c < columns; ++c)
                Column(p.o, "Pillar" + std::to_string(c), {-span / 2 + span * c / (columns - 1), 0, z - 0.6f},
                       0.34f, g, accent);
            // The beam rests on the pillars' tops at g and is 0.24 thick, which is why the
            // pediment starts at g + 0.24. Change the thickness and both heights must follow.
            Box(p.o, "Entablature", {0, g + 0.12f, z - 0.45f}, {p.w * 0.94f, 0.24f, 0.9f}, accent);
            kit::Gable(p.o, "Pediment", {0, g + 0.24f, z - 0.45f}, p.w * 0.94f, 0.9f, Shade(accent, 0.92f));
            Flat(Box(p.o, "Doorway", {0, g * 0.4f, z - 0.03f}, {p.w * 0.2f, g * 0.8f, 0.06f}, kOpening));
            break;
        }
        case Front::Arches: {
            // About one arch per 1.2 of width, held between 2 and 5. A width of 5 gives 4 arches
            // in cells of 1.125, the first centred at -1.69; each opening fills 62% of its cell,
            // leaving piers between.
            const int arches = std::max(2, std::min(5, static_cast<int>(p.w / 1.2f)));
            const float cell = p.w * 0.9f / arches;
            for (int a = 0; a < arches; ++a)
                kit::Arch(p.o, "Arch" + std::to_string(a), {-p.w * 0.45f + cell * (a + 0.5f), 0, z},
                          cell * 0.62f, g * 0.85f, kOpening);
            break;
        }
        case Front::Garage: {
            // From a width of 4.4 there are two gates, centred 22% of the width to each side and
            // 34% wide, which leaves a tenth of the width between them. A narrower front gets one
            // gate of half the width.
            const int doors = p.w >= 4.4f ? 2 : 1;
            for (int k = 0; k < doors; ++k)
                Flat(Box(p.o, "Gate" + std::to_string(k),
                         {doors == 1 ? 0 : (k ? 1.0f : -1.0f) * p.w * 0.22f, g * 0.42f, z - 0.03f},
                         {p.w * (doors == 1 ? 0.5f : 0.34f), g * 0.84f, 0.06f}, accent));
            break;
        }
        case Front::Marquee:
            Flat(Box(p.o, "Doors", {0, g * 0.35f, z - 0.03f}, {p.w * 0.6f, g * 0.7f, 0.06f}, kOpening));
            Box(p.o, "Marquee", {0, g * 0.85f, z - 0.35f}, {p.w * 0.95f, g * 0.3f, 0.7f}, accent);
            // The marquee's front face is 0.7 before the wall, so this strip, 0.04 thick and
            // centred at 0.72, sits right on it.
            Flat(Box(p.o, "Lights", {0, g * 0.85f, z - 0.72f}, {p.w * 0.85f, g * 0.12f, 0.04f}, kLit));
            // Placed by the whole height, not by g. Its lower edge is at 0.47 of the height, while
            // BlockBuilding keeps the ground storey, and so the marquee's top, within 0.45; the
            // two cannot overlap.
            Flat(Box(p.o, "Poster", {0, p.h * 0.62f, z - 0.04f}, {p.w * 0.5f, p.h * 0.3f, 0.06f},
                     {0.55f, 0.20f, 0.30f, 1}));
            break;
    }
}

// The roof over a body whose top is at `top`.
void RoofOf(Plan& p, float top) {
    // The heights used here are repeated in RoofTop, which tells the crown where to stand. Change
    // a roof's thickness or height in both places, or the crown will float or sink.
    switch (p.look.roof) {
        case Roof::Slab:
            Box(p.o, "Roof", {0, top + 0.12f, 0}, {p.w + 0.3f, 0.24f, p.d + 0.3f}, p.roof);
            break;
        case Roof::Parapet:
            Box(p.o, "Roof", {0, top + 0.15f, 0}, {p.w + 0.1f, 0.3f, p.d + 0.1f}, Shade(p.walls, 0.85f));
            // Its foot is at top + 0.15, inside the 0.3 thick roof slab, so no gap shows. It
            // stands in the back half, leaving the front to signs and tanks.
            Box(p.o, "StairHouse", {p.w * 0.25f, top + 0.6f, p.d * 0.2f}, {p.w * 0.25f, 0.9f, p.d * 0.25f},
                p.roof);
            break;
        case Roof::Gable:
            kit::Gable(p.o, "Roof", {0, top, 0}, p.w + 0.3f, p.d + 0.3f, p.roof);
            break;
        case Roof::Vault:
            kit::Vault(p.o, "Roof", {0, top, 0}, p.w + 0.2f, p.d + 0.2f, p.roof);
            break;
        case Roof::Teeth:
            Box(p.o, "Roof", {0, top + 0.05f, 0}, {p.w + 0.1f, 0.1f, p.d + 0.1f}, p.roof);
            // Three ridges, each a third of the depth, set edge to edge: for a depth of 6 they are
            // centred at -2, 0 and 2. The middle one is darker so that the teeth read apart.
            for (int k = 0; k < 3; ++k)
                kit::Gable(p.o, "Ridge" + std::to_string(k), {0, top, -p.d / 3 + k * p.d / 3}, p.w + 0.1f,
                           p.d / 3, k % 2 ? Shade(p.roof, 0.85f) : p.roof);
            break;
        case Roof::Stepped: {
            // The setback fills the 12% of the height that BlockBuilding takes off the body for a
            // stepped roof, so the two together reach h again.
            const float tall = p.h * 0.12f;
            WindowPanes(Box(p.o, "Setback", {0, top + tall / 2, 0}, {p.w * 0.72f, tall, p.d * 0.72f},
                            Shade(p.walls, 0.95f)),
                        p.look.storey);
            Box(p.o, "Roof", {0, top + tall + 0.1f, 0}, {p.w * 0.78f, 0.2f, p.d * 0.78f}, p.roof);
            break;
        }
    }
}

// The top of the roof: where a crown stands.
float RoofTop(const Plan& p, float top) {
    // Mirrors RoofOf. For a stepped roof on a building 10 high, top is 8.8, the setback adds 1.2
    // and the slab 0.2, which gives 10.2.
    switch (p.look.roof) {
        case Roof::Slab:
            return top + 0.24f;
        case Roof::Parapet:
            return top + 0.3f;
        case Roof::Gable:
            return top + p.d / 2;
        case Roof::Vault:
            return top + p.d / 2;
        case Roof::Teeth:
            return top + p.d / 6;
        case Roof::Stepped:
            return top + p.h * 0.12f + 0.2f;
    }
    // Reached only by a roof value outside the cases above; the crown then stands on the body
    // itself.
    return top;
}

// The mark of the kind, on a roof whose flat is at `top` (the eaves for a ridge roof).
void CrownOf(Plan& p, float top) {
    // Round crowns are sized by the shorter side, so that they fit the roof both ways.
    const float small = std::min(p.w, p.d);
    switch (p.look.crown) {
        case Crown::None:
            break;
        case Crown::Dome:
            // The dome's colour is the roof colour of tier 5 whatever the building's own tier;
            // only p.roof follows the tier.
            kit::Dome(p.o, "Dome", {0, top, 0}, small * 0.7f, citydata::RoofColor(5), kStoneWhite);
            break;
        case Crown::Domes:
            for (int k = 0; k < 3; ++k)
                kit::Dome(p.o, "Dome" + std::to_string(k), {(k - 1) * p.w * 0.3f, top, 0}, p.w * 0.26f,
                          kTurquoise, Shade(p.walls, 0.95f));
            break;
        case Crown::Minaret: {
            kit::Dome(p.o, "Dome", {0, top, 0}, small * 0.75f, kTurquoise, p.walls);
            // The minaret stands on the ground at a front corner, not on the roof, so its height
            // is counted from y 0. CrownWreck leaves its stump at the same corner.
            const Vec3 foot{p.w * 0.5f, 0, -p.d * 0.5f};
            // A height of 5 gives 8.75, while 8 would give 14 and is held at 12.
            const float tall = std::min(p.h * 1.75f, 12.0f);
            Column(p.o, "Minaret", foot, 0.6f, tall, p.walls);
            Column(p.o, "Balcony", foot + Vec3{0, tall * 0.8f, 0}, 0.95f, 0.18f, kTurquoise);
            Ball(p.o, "MinaretTop", foot + Vec3{0, tall, 0}, 0.7f, kTurquoise);
            break;
        }
        case Crown::Chimney:
            // The foot is sunk 0.5 below top and the length grows by the same 0.5, so the part
            // above top is 60% of the building's height, at most 2.5. A height of 3 leaves 1.8
            // showing.
            Column(p.o, "Chimney", {p.w * 0.3f, top - 0.5f, p.d * 0.25f}, 0.6f,
                   std::min(2.5f, p.h * 0.6f) + 0.5f, kBrick);
            break;
        case Crown::Stacks:
            for (int k = 0; k < 2; ++k) {
                const Vec3 foot{(k ? 0.3f : -0.1f) * p.w, top - 0.5f, p.d * 0.3f};
                // Unlike the single chimney, the sunk 0.5 is not added back: a height of 6 gives a
                // stack of 5.4, of which 4.9 stands above top.
                const float tall = std::min(p.h * 0.9f, 6.5f);
                Column(p.o, "Stack" + std::to_string(k), foot, 0.7f, tall, kBrick);
                // Slightly wider than the stack, 0.74 against 0.7, so that the band shows around
                // it.
                Column(p.o, "StackBand" + std::to_string(k), foot + Vec3{0, tall * 0.82f, 0}, 0.74f, 0.4f,
                       kStoneWhite);
            }
            break;
        case Crown::Crane: {
            // A harbour crane at the back corner, its jib over the roof toward the quay.
            const Vec3 foot{-p.w * 0.5f + 0.3f, 0, p.d * 0.5f + 0.2f};
            const float tall = p.h + 4.0f;
            Box(p.o, "CraneTower", foot + Vec3{0, tall / 2, 0}, {0.4f, tall, 0.4f}, kCraneYellow);
            Box(p.o, "CraneCab", foot + Vec3{0, tall - 0.3f, 0}, {0.8f, 0.6f, 0.8f},
                Shade(kCraneYellow, 0.8f));
            // The jib is turned 18 degrees, and the cable and load are placed by hand to match.
            // They hang 1.8 further along x than its centre, where the turn shifts z by about
            // 0.58, from -0.6 to nearly -1.2. Change the angle or the centre and they must move
            // too.
            Box(p.o, "Jib", foot + Vec3{1.8f, tall + 0.1f, -0.6f}, {4.6f, 0.25f, 0.25f}, kCraneYellow,
                {0, 18, 0});
            Box(p.o, "Counterweight", foot + Vec3{-0.7f, tall, 0.25f}, {0.7f, 0.5f, 0.6f}, kSteel,
                {0, 18, 0});
            // The cable runs from the tower's top down 2.4 and ends 0.1 inside the load, so the
            // two look joined.
            Box(p.o, "Cable", foot + Vec3{3.6f, tall - 1.2f, -1.2f}, {0.04f, 2.4f, 0.04f}, kSteel);
            Box(p.o, "Load", foot + Vec3{3.6f, tall - 2.6f, -1.2f}, {0.9f, 0.6f, 0.6f},
                {0.70f, 0.30f, 0.18f, 1});
            break;
        }
        case Crown::Mast: {
            // The tip is kept at 15.5 or lower. With h 12 and top 12.3, 0.9 of the height would be
            // 10.8, but only 3.2 is left. The top must itself be below 15.5, or the length turns
            // negative.
            const float tall = std::min(p.h * 0.9f, 15.5f - top);
            Column(p.o, "Mast", {0, top, 0}, 0.18f, tall, kSteel);
            // The spars sit at one third and two thirds of the mast, 0.9 and then 0.6 wide,
            // narrowing upward.
            for (int k = 1; k <= 2; ++k)
                Box(p.o, "Spar" + std::to_string(k), {0, top + tall * k / 3, 0},
                    {1.2f - k * 0.3f, 0.08f, 0.08f}, kSteel);
            Ball(p.o, "Light", {0, top + tall, 0}, 0.4f, style::kAlarm);
            break;
        }
        case Crown::Sign:
            Box(p.o, "Sign", {0, top + 0.55f, -p.d * 0.35f}, {p.w * 0.7f, 0.9f, 0.12f}, p.look.accent);
            Flat(Box(p.o, "SignText", {0, top + 0.55f, -p.d * 0.35f - 0.07f}, {p.w * 0.5f, 0.3f, 0.02f},
                     kLit));
            break;
        case Crown::Clock:
            Box(p.o, "ClockTower", {0, top + 0.6f, -p.d * 0.3f}, {1.0f, 1.2f, 1.0f}, p.walls);
            // The cylinder is turned 90 degrees about x so that its round end faces the front,
            // just ahead of the tower's wall, which is 0.5 from the tower's centre.
            Flat(Shape(p.o, "ClockFace", PrimitiveShape::Cylinder, {0, top + 0.7f, -p.d * 0.3f - 0.52f},
                       {0.7f, 0.02f, 0.7f}, kStoneWhite, {90, 0, 0}));
            kit::Gable(p.o, "ClockRoof", {0, top + 1.2f, -p.d * 0.3f}, 1.2f, 1.2f, p.roof);
            break;
        case Crown::Cooling:
            Column(p.o, "CoolingTower", {-p.w * 0.15f, top, p.d * 0.1f}, small * 0.62f, 3.2f, kStoneWhite);
            // The rim starts 0.2 below the tower's top and ends 0.05 above it, a little wider than
            // the tower, so it closes the edge like a lip.
            Column(p.o, "CoolingRim", {-p.w * 0.15f, top + 3.0f, p.d * 0.1f}, small * 0.66f, 0.25f,
                   Shade(kStoneWhite, 0.75f));
            Column(p.o, "Chimney", {p.w * 0.32f, top, p.d * 0.3f}, 0.5f, 3.5f, kBrick);
            break;
        case Crown::Antenna:
            // The mast's length and the light's height are limited separately but must give the
            // same tip. At top 15 the mast is 0.6 long and the light sits at 15.6.
            Column(p.o, "Antenna", {0, top, 0}, 0.12f, std::min(1.2f, 15.6f - top), kSteel);
            Ball(p.o, "AntennaLight", {0, std::min(top + 1.2f, 15.6f), 0}, 0.25f, style::kAlarm);
            break;
        case Crown::Siren:
            Box(p.o, "LightBar", {0, top + 0.15f, -p.d * 0.3f}, {0.9f, 0.3f, 0.3f}, p.look.accent);
            // The badge goes on the front wall, at 80% of the building's height, while the light
            // bar stands on the roof.
            Flat(Box(p.o, "Badge", {0, p.h * 0.8f, -p.d / 2 - 0.05f}, {p.w * 0.5f, 0.45f, 0.06f},
                     p.look.accent));
            break;
        case Crown::Cross:
            Box(p.o, "SignBoard", {0, top + 0.6f, -p.d * 0.35f}, {1.1f, 1.1f, 0.1f}, kStoneWhite);
            // The two bars share one plane where they cross; having the same red keeps that
            // overlap from showing.
            Flat(Box(p.o, "CrossA", {0, top + 0.6f, -p.d * 0.35f - 0.06f}, {0.8f, 0.24f, 0.04f}, kRed));
            Flat(Box(p.o, "CrossB", {0, top + 0.6f, -p.d * 0.35f - 0.06f}, {0.24f, 0.8f, 0.04f}, kRed));
            break;
        case Crown::Tanks:
            // The tanks stand in the front half of the roof, away from the parapet roof's stair
            // house at the back.
            for (int k = 0; k < 2; ++k)
                Column(p.o, "WaterTank" + std::to_string(k), {(k ? 0.25f : -0.25f) * p.w, top, -p.d * 0.2f},
                       0.7f, 0.8f, kSteel);
            break;
    }
}

void BlockBuilding(Plan& p) {
    // A stepped roof needs room for its setback: a height of 10 leaves a body of 8.8. Every later
    // step works from this top, not from h.
    const float top = p.look.roof == Roof::Stepped ? p.h * 0.88f : p.h;
    WindowPanes(Box(p.o, "Body", {0, top / 2, 0}, {p.w, top, p.d}, p.walls), p.look.storey);
    // The front takes one storey but no more than 45% of the body, so a low building keeps wall
    // above it. With a storey of 2.2 and a body of 4, the front is 1.8 tall.
    const float ground = std::min(p.look.storey, top * 0.45f);
    GroundFront(p, ground);
    RoofOf(p, top);
    // On a ridge or vault the crown starts at the eaves and comes up through the slope, as it
    // stands off the ridge or is wide enough to meet the roof. Elsewhere it starts on top of the
    // roof.
    const float crownAt = p.look.roof == Roof::Gable || p.look.roof == Roof::Vault ? top : RoofTop(p, top);
    CrownOf(p, crownAt);
}

// A water tank on four legs with a pump house at its foot.
void RoundBuilding(Plan& p) {
    // The legs take 62% of the height and the tank the next 30%: for a height of 10, the tank runs
    // from 6.2 to 9.2 and the cap is centred there. Nothing is read from the look row, so its
    // roof, front and crown do not matter here.
    const float small = std::min(p.w, p.d), legs = p.h * 0.62f;
    WindowPanes(Box(p.o, "Body", {0, 0.9f, -p.d * 0.2f}, {p.w * 0.8f, 1.8f, p.d * 0.45f}, p.walls), 1.2f);
    // The pump house is 0.45 of the depth, centred at -0.2 of it, which puts its front wall at
    // -0.425.
    Box(p.o, "Door", {0, 0.55f, -p.d * 0.425f - 0.03f}, {0.6f, 1.1f, 0.06f}, kDoor);
    for (int i = 0; i < 4; ++i) {
        // The remainder of i picks the side in x and its half the side in z, so 0 to 3 give the
        // four corners. At 0.32 of the shorter side from the centre, the legs stand under the
        // tank.
        const float x = (i % 2 ? 1.0f : -1.0f) * small * 0.32f, z = (i / 2 ? 1.0f : -1.0f) * small * 0.32f;
        Box(p.o, "Leg" + std::to_string(i), {x, legs / 2, z}, {0.22f, legs, 0.22f}, kSteel);
    }
    Column(p.o, "Tank", {0, legs, 0}, small, p.h * 0.3f, p.walls);
    Column(p.o, "TankBand", {0, legs + p.h * 0.15f, 0}, small + 0.04f, 0.25f, p.roof);
    Shape(p.o, "Roof", PrimitiveShape::Sphere, {0, legs + p.h * 0.3f, 0}, {small, small * 0.45f, small},
          p.roof);
}

// Low stands round a pitch, a canopy over the far stand and floodlights at two corners.
void BowlBuilding(Plan& p) {
    const float stands = p.h * 0.55f;
    WindowPanes(Box(p.o, "Body", {0, stands / 2, 0}, {p.w, stands, p.d}, p.walls), p.look.storey * 0.6f);
    Box(p.o, "Pitch", {0, stands + 0.02f, 0}, {p.w * 0.72f, 0.05f, p.d * 0.62f}, kPitch);
    Box(p.o, "PitchLine", {0, stands + 0.05f, 0}, {0.08f, 0.02f, p.d * 0.62f}, kStoneWhite);
    Box(p.o, "Roof", {0, p.h * 0.85f, p.d * 0.4f}, {p.w, 0.2f, p.d * 0.24f}, p.roof, {-8, 0, 0});
    for (int s : {-1, 1}) {
        const Vec3 foot{static_cast<float>(s) * p.w * 0.46f, stands, -p.d * 0.46f};
        // The poles start on top of the stands and add 80% of the height: for a height of 6 they
        // run from 3.3 to 8.1, well above the canopy.
        Column(p.o, s < 0 ? "FloodlightL" : "FloodlightR", foot, 0.16f, p.h * 0.8f, kSteel);
        Box(p.o, s < 0 ? "LampsL" : "LampsR", foot + Vec3{0, p.h * 0.8f, 0}, {0.8f, 0.4f, 0.15f}, kLit);
    }
    const float g = stands * 0.9f;
    // Offsets of -0.36, -0.12, 0.12 and 0.36 of the width keep the four arches even about the
    // middle.
    for (int a = 0; a < 4; ++a)
        kit::Arch(p.o, "Arch" + std::to_string(a), {-p.w * 0.36f + p.w * 0.24f * a, 0, -p.d / 2}, p.w * 0.12f,
                  g, kOpening);
    Box(p.o, "Band", {0, stands - 0.15f, 0}, {p.w + 0.1f, 0.3f, p.d + 0.1f}, p.look.accent);
}

// ---------------------------------------------------------------- the ruin

// The wreck of the kind's crown, left on or beside the ruin.
void CrownWreck(GameObject& o, const BuildingLook& look, const citydata::BuildingRow& b, float shell,
                Color ruin) {
    // Here shell is the height of the ruin's remaining block, from the ground, and ruin its
    // colour. Sizes come from the building's row, as no Plan is made for a ruin.
    const float small = std::min(b.width, b.depth);
    const Color charred = citydata::kCharredColor;
    switch (look.crown) {
        case Crown::Dome:
        case Crown::Domes:
            Shape(o, "BrokenDome", PrimitiveShape::Sphere, {-b.width * 0.1f, shell, 0},
                  {small * 0.6f, small * 0.3f, small * 0.55f}, Shade(ruin, 0.8f));
            Box(o, "DomeShard", {b.width * 0.35f, shell + 0.2f, -b.depth * 0.1f}, {1.1f, 0.15f, 0.8f},
                kTurquoise, {10, 25, 30});
            break;
        case Crown::Minaret:
            Column(o, "Stump", {b.width * 0.5f, 0, -b.depth * 0.5f}, 0.6f, b.height * 0.9f, ruin);
            Box(o, "StumpTop", {b.width * 0.5f, b.height * 0.9f, -b.depth * 0.5f}, {0.65f, 0.5f, 0.65f},
                charred, {0, 20, 25});
            break;
        case Crown::Chimney:
        case Crown::Stacks:
        case Crown::Cooling:
            // The stump starts on the ground and runs up through the shell, so it shows 30% of the
            // former height above it.
            Column(o, "Stump", {b.width * 0.3f, 0, b.depth * 0.3f}, 0.7f, shell + b.height * 0.3f, kBrick);
            break;
        case Crown::Crane:
            // The crane fell across the ruin.
            Box(o, "FallenCrane", {-b.width * 0.1f, 0.7f, b.depth * 0.2f}, {0.4f, 0.4f, b.width + 1.5f},
                kCraneYellow, {8, 62, 0});
            Box(o, "FallenJib", {b.width * 0.3f, 0.3f, -b.depth * 0.35f}, {3.0f, 0.25f, 0.25f},
                Shade(kCraneYellow, 0.7f), {0, -20, 6});
            break;
        case Crown::Mast:
        case Crown::Antenna:
            // Tilted 70 degrees, the mast lies almost flat, so its length is also limited by the
            // width plus 1 to keep it from reaching far past the walls. With a height of 12 and a
            // width of 6 it is 6 long.
            Box(o, "FallenMast", {0, shell + 0.3f, 0},
                {0.18f, std::min(b.height * 0.5f, b.width + 1.0f), 0.18f}, kSteel, {0, 30, 70});
            break;
        // Signs, clocks, sirens, crosses and tanks leave no wreck, nor does a kind without a
        // crown.
        default:
            break;
    }
}

GameObject& MakeRuin(GameObject& root, const citydata::BuildingRow& b, int tier, int building) {
    GameObject& ruin = Empty(root, "Ruined");
    const BuildingLook& look = LookOf(b.kind);
    const Color shellColor = RuinColor(tier), charred = citydata::kCharredColor;
    // A quarter lighter than the shell, so that the broken front walls stand out from the block
    // right behind them.
    const Color wallTrace = Shade(shellColor, 1.25f);
    const float w = b.width, d = b.depth;
    // At least 1 high, so that a low building still leaves a visible ruin. The walls, beam, fire
    // and crown wreck below are placed by this height.
    const float h = std::max(1.0f, b.height * citydata::kRuinHeight);
    Box(ruin, "Shell", {0, h / 2, 0}, {w * 0.9f, h, d * 0.9f}, shellColor);
    // What is left of the front wall: a tall jagged piece with a gaping window, and a lower one
    // leaning out.
    const float tall = std::min(b.height * 0.7f, h + 2.5f);
    Box(ruin, "WallLeft", {-w * 0.3f, tall / 2, -d * 0.45f}, {w * 0.32f, tall, 0.3f}, wallTrace, {0, 0, 4});
    // A dark box that stands 0.03 out of the wall's face. It has no tilt of its own while the wall
    // leans by 4 degrees, so a stronger lean needs a fresh look at its place.
    Box(ruin, "Hole", {-w * 0.3f, tall * 0.7f, -d * 0.45f - 0.16f}, {w * 0.14f, tall * 0.18f, 0.04f},
        kOpening);
    Box(ruin, "WallRight", {w * 0.3f, h * 0.75f, -d * 0.45f}, {w * 0.3f, h * 1.5f, 0.3f}, wallTrace,
        {-6, 0, -10});
    // A side wall standing higher at the back, black with fire.
    Box(ruin, "SideWall", {w * 0.44f, (h + 1.2f) / 2, d * 0.1f}, {0.3f, h + 1.2f, d * 0.6f}, charred,
        {0, 0, -5});
    // Lies just before the shell's front face. It is wider than the gap between the two wall
    // pieces, so its ends disappear into them.
    Box(ruin, "Scorch", {0, h * 0.6f, -d * 0.45f - 0.03f}, {w * 0.45f, h * 0.5f, 0.04f}, charred);
    Box(ruin, "Beam", {0.2f, h + 0.1f, -d * 0.2f}, {w * 0.8f, 0.15f, 0.22f}, charred, {0, 15, -18});
    // The rubble spills out past the footprint: for a depth of 6 the furthest piece is centred at
    // -3.9, while the front wall stood at -3. Keep that ground free.
    Box(ruin, "Rubble", {w * 0.45f, 0.3f, -d * 0.55f}, {1.2f, 0.6f, 1.0f}, citydata::kRuinColor, {0, 30, 8});
    Box(ruin, "Rubble2", {-w * 0.45f, 0.25f, -d * 0.6f}, {0.8f, 0.5f, 0.7f}, charred, {10, 50, 0});
    Box(ruin, "Rubble3", {0, 0.2f, -d * 0.65f}, {1.0f, 0.4f, 0.6f}, wallTrace, {-12, -25, 6});
    CrownWreck(ruin, look, b, h, shellColor);
    // Fire where the bombing left it burning, smoke over others.
    if (RuinBurns(building)) {
        // Fire and smoke start at the shell's top. A building gets one or neither, as the two
        // tests match different remainders.
        GameObject& fire = Empty(ruin, "Atish", {w * 0.1f, h, 0});
        kit::Fire(fire, 1.8f);
    } else if (RuinSmokes(building)) {
        GameObject& smoke = Empty(ruin, "Smoke", {-w * 0.1f, h, d * 0.1f});
        kit::SmokeColumn(smoke, 1.4f, style::kSmoke);
    }
    return ruin;
}

}  // namespace

const BuildingLook& LookOf(Kind kind) {
    // A kind out of range is held to the table's ends rather than read past them: -1 gets the
    // House row and a number too large the RadioStation row.
    return kLooks[std::clamp(static_cast<int>(kind), 0, static_cast<int>(std::size(kLooks)) - 1)];
}

int Storeys(const BuildingLook& look, float height) {
    // Rounds to the nearest whole storey, but gives at least 1: a House 6 high has 6 / 1.7 = 3.53,
    // so 4 storeys, and one 0.5 high still has 1.
    return std::max(1, static_cast<int>(std::lround(height / look.storey)));
}

int Bays(const BuildingLook& look, float width) {
    // One fewer than the rounded number of bay widths, and at least 1. A House 6 wide gives 4.29,
    // rounded to 4, so 3; at 2 wide the result would be 0 and becomes 1.
    return std::max(1, static_cast<int>(std::lround(width / look.bay)) - 1);
}

bool RuinBurns(int building) {
    // One building in five: 2, 7, 12 and so on. The choice depends on the number alone, so a ruin
    // built again burns again.
    return building % 5 == 2;
}

bool RuinSmokes(int building) {
    // Matches 4, 9, 14 and so on, never a burning one. A negative number matches neither test, as
    // its remainder is not positive.
    return building % 5 == 4;
}

GameObject& BuildIntact(GameObject& root, const citydata::BuildingRow& b, int tier) {
    GameObject& intact = Empty(root, "Intact");
    const BuildingLook& look = LookOf(b.kind);
    Plan p{intact,
           look,
           b.width,
           b.depth,
           b.height,
           Bays(look, b.width),
           citydata::IntactColor(tier),
           citydata::RoofColor(tier)};
    // Only a Block reads the look's front, roof and crown; a Bowl takes just the storey and
    // accent. There is no default, so a new body kind without a case here would return an empty
    // object.
    switch (look.body) {
        case Body::Block:
            BlockBuilding(p);
            break;
        case Body::Round:
            RoundBuilding(p);
            break;
        case Body::Bowl:
            BowlBuilding(p);
            break;
    }
    return intact;
}

GameObject& BuildRuin(GameObject& root, const citydata::BuildingRow& b, int tier, int building) {
    // The building's number only decides between fire, smoke and neither; the shape comes from the
    // row and the colours from the tier.
    return MakeRuin(root, b, tier, building);
}

}  // namespace citymodels
