/*
 * Turns fixed tables into answers about the city, looked up by building index, rank, tier or area
 * number. A building's index goes through Rank, and the rank then sets its cost, the city level it
 * needs, its income and rewards, and its tier, which picks the wall and roof colours. Camera
 * places come from an area's ground centre, which ViewFrom lifts and pulls back along the rig's
 * pitch. The tables don't change once they are set up, so the functions can be called in any
 * order. Entries are found by position, so reordering a table changes what an index means.
 */
#include "city/city_data.h"

#include <algorithm>
#include <cmath>
#include <vector>

using sg::Color;
using sg::Vec3;

namespace citydata {

// The level list the single-demolition story shows for a moment; its sites 4, 6 and 9 are unbuilt.
const char* const kStoryLevels =
    "0,0,0,1,0,0,0,0,0,0,1,1,1,1,1,1,1,1,0,1,1,1,1,1,0,0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"
    "1,1,1,1,1,1,1,1,1,1,1,1,1";

// --- Buildings ---

const KindInfo& InfoOf(Kind kind) {
    using S = Silhouette;
    // The rows stand in the order of the Kind enumerators, because the lookup below uses the
    // enumerator's number as the index, without a range check. Two swapped rows would still
    // compile and give both kinds the wrong name and silhouette.
    static const KindInfo kKinds[] = {
        {{"خانه", "House", "منزل"}, S::Flat},
        {{"مجتمع مسکونی", "Apartments", "عمارة سكنية"}, S::Flat},
        {{"مغازه", "Shop", "متجر"}, S::Flat},
        {{"نانوایی", "Bakery", "مخبز"}, S::Flat},
        {{"مدرسه", "School", "مدرسة"}, S::Flat},
        {{"درمانگاه", "Clinic", "عيادة"}, S::Flat},
        {{"مسجد", "Mosque", "مسجد"}, S::Minaret},
        {{"کتابخانه", "Library", "مكتبة"}, S::Flat},
        {{"کارگاه", "Workshop", "ورشة"}, S::Chimney},
        {{"کارخانه", "Factory", "مصنع"}, S::Chimney},
        {{"بانک", "Bank", "مصرف"}, S::Flat},
        {{"بیمارستان", "Hospital", "مستشفى"}, S::Flat},
        {{"هتل", "Hotel", "فندق"}, S::Tower},
        {{"بازار", "Bazaar", "سوق"}, S::Dome},
        {{"سینما", "Cinema", "سينما"}, S::Flat},
        {{"ایستگاه قطار", "Railway station", "محطة القطار"}, S::Flat},
        {{"برج اداری", "Office tower", "برج مكاتب"}, S::Tower},
        {{"شهرداری", "Town hall", "البلدية"}, S::Dome},
        {{"ورزشگاه", "Stadium", "ملعب"}, S::Stands},
        {{"برج آب", "Water tower", "برج الماء"}, S::Round},
        {{"آتش‌نشانی", "Fire station", "مركز الإطفاء"}, S::Flat},
        {{"کلانتری", "Police station", "مركز الشرطة"}, S::Flat},
        {{"ادارهٔ پست", "Post office", "مكتب البريد"}, S::Flat},
        {{"دانشگاه", "University", "جامعة"}, S::Dome},
        {{"موزه", "Museum", "متحف"}, S::Dome},
        {{"انبار بندر", "Harbour warehouse", "مستودع الميناء"}, S::Flat},
        {{"نیروگاه", "Power plant", "محطة الكهرباء"}, S::Chimney},
        {{"ایستگاه رادیو", "Radio station", "محطة الإذاعة"}, S::Mast},
    };
    // Checks the number of rows, not their order: RadioStation is enumerator 27, so 28 rows are
    // expected. A kind added after it has to take its place in this check, or its missing row
    // would go unnoticed.
    static_assert(std::size(kKinds) == static_cast<size_t>(Kind::RadioStation) + 1);
    return kKinds[static_cast<int>(kind)];
}

namespace {

// Areas 0, 1, 3 and 4 are grids of four columns and three rows, 8 apart; the centre (area 2) has
// five columns with the main square in the middle of its second row. Row 0 is the one nearest
// the camera and holds the lowest buildings, so that every building shows over the row in
// front of it. Heights rise by half a unit per tier of the price curve.
constexpr std::array<BuildingRow, kBuildingCount> kBuildings{{
    {Kind::House, 0, -50, -34, 3.5, 3.5, 3.5},     // 0
    {Kind::Bakery, 0, -42, -34, 3.5, 3.5, 3},      // 1
    {Kind::Shop, 0, -34, -34, 3.5, 3, 3},          // 2
    {Kind::House, 0, -26, -34, 3.5, 3.5, 3.5},     // 3
    {Kind::Clinic, 0, -50, -26, 4, 4, 4},          // 4
    {Kind::House, 0, -42, -26, 3.5, 3.5, 3.5},     // 5
    {Kind::School, 0, -34, -26, 5, 4, 4.5},        // 6
    {Kind::Shop, 0, -26, -26, 3.5, 3, 3},          // 7
    {Kind::Apartments, 0, -50, -18, 4, 4, 6.5},    // 8
    {Kind::Mosque, 0, -42, -18, 5, 5, 4.5},        // 9
    {Kind::Workshop, 0, -34, -18, 4.5, 3.5, 3.5},  // 10
    {Kind::Apartments, 0, -26, -18, 4, 4, 6.5},    // 11
    {Kind::Bakery, 1, 26, -34, 3.5, 3.5, 3.5},     // 12
    {Kind::PostOffice, 1, 34, -34, 4, 4, 4.5},     // 13
    {Kind::Bazaar, 1, 42, -34, 5, 4, 3.5},         // 14
    {Kind::Workshop, 1, 50, -34, 4.5, 3.5, 4},     // 15
    {Kind::Library, 1, 26, -26, 4.5, 4, 5},        // 16
    {Kind::PoliceStation, 1, 34, -26, 4.5, 4, 5},  // 17
    {Kind::FireStation, 1, 42, -26, 4.5, 4, 5},    // 18
    {Kind::Cinema, 1, 50, -26, 5, 4, 5.5},         // 19
    {Kind::Bank, 1, 26, -18, 4.5, 4.5, 6},         // 20
    {Kind::WaterTower, 1, 34, -18, 3, 3, 8.5},     // 21
    {Kind::Hotel, 1, 42, -18, 4.5, 4.5, 8.5},      // 22
    {Kind::Apartments, 1, 50, -18, 4, 4, 7},       // 23
    {Kind::Library, 2, -16, -8, 4.5, 4, 5.5},      // 24
    {Kind::Cinema, 2, -8, -8, 5, 4, 6},            // 25
    {Kind::Bazaar, 2, 0, -8, 5, 4, 4},             // 26
    {Kind::Mosque, 2, 8, -8, 5, 5, 5.5},           // 27
    {Kind::Bank, 2, 16, -8, 4.5, 4.5, 6.5},        // 28
    {Kind::Museum, 2, -16, 0, 5, 4.5, 6.5},        // 29
    {Kind::Apartments, 2, -8, 0, 4, 4, 7.5},       // 30
    {Kind::University, 2, 8, 0, 5, 4.5, 7},        // 31
    {Kind::RadioStation, 2, 16, 0, 4, 4, 6},       // 32
    {Kind::Hotel, 2, -16, 8, 4.5, 4.5, 9},         // 33
    {Kind::OfficeTower, 2, -8, 8, 4, 4, 13},       // 34
    {Kind::TownHall, 2, 0, 8, 5, 5, 8},            // 35
    {Kind::OfficeTower, 2, 8, 8, 4, 4, 13.5},      // 36
    {Kind::Hospital, 2, 16, 8, 5, 4.5, 8.5},       // 37
    {Kind::Bazaar, 3, -50, 18, 5, 4, 4.5},         // 38
    {Kind::Workshop, 3, -42, 18, 4.5, 3.5, 5},     // 39
    {Kind::Clinic, 3, -34, 18, 4, 4, 5.5},         // 40
    {Kind::Warehouse, 3, -26, 18, 5, 4, 6},        // 41
    {Kind::RailwayStation, 3, -50, 26, 5, 4, 6},   // 42
    {Kind::Warehouse, 3, -42, 26, 5, 4, 6},        // 43
    {Kind::Factory, 3, -34, 26, 5, 4.5, 6.5},      // 44
    {Kind::Apartments, 3, -26, 26, 4, 4, 8},       // 45
    {Kind::Factory, 3, -50, 34, 5, 4.5, 6.5},      // 46
    {Kind::WaterTower, 3, -42, 34, 3, 3, 9.5},     // 47
    {Kind::Hotel, 3, -34, 34, 4.5, 4.5, 10},       // 48
    {Kind::PowerPlant, 3, -26, 34, 5, 5, 8},       // 49
    {Kind::Stadium, 4, 26, 18, 6.5, 6, 5},         // 50
    {Kind::School, 4, 34, 18, 5, 4, 6.5},          // 51
    {Kind::Bank, 4, 42, 18, 4.5, 4.5, 7.5},        // 52
    {Kind::RadioStation, 4, 50, 18, 4, 4, 7},      // 53
    {Kind::University, 4, 26, 26, 5, 4.5, 8},      // 54
    {Kind::Apartments, 4, 34, 26, 4, 4, 8.5},      // 55
    {Kind::Hospital, 4, 42, 26, 5, 4.5, 9},        // 56
    {Kind::Hotel, 4, 50, 26, 4.5, 4.5, 10},        // 57
    {Kind::OfficeTower, 4, 26, 34, 4, 4, 14},      // 58
    {Kind::PowerPlant, 4, 34, 34, 5, 5, 8},        // 59
    {Kind::OfficeTower, 4, 42, 34, 4, 4, 14.5},    // 60
    {Kind::OfficeTower, 4, 50, 34, 4, 4, 14.5},    // 61
}};

// The middle of each area's grid.
constexpr std::array<Vec3, kAreaCount> kGridCentres{
    {{-38, 0, -26}, {38, 0, -26}, {0, 0, 0}, {-38, 0, 26}, {38, 0, 26}}};

}  // namespace

// The span points straight into the constant table, so nothing is copied and it stays valid for
// the program's whole run.
std::span<const BuildingRow, kBuildingCount> Buildings() {
    return kBuildings;
}

// A bad index gives a default vector rather than an error. A caller that must tell the two apart
// has to check the range itself, or ask AreaOf, which answers -1.
Vec3 BuildingPosition(int building) {
    if (building < 0 || building >= kBuildingCount) return {};
    const BuildingRow& b = kBuildings[building];
    return {b.x, 0, b.z};
}

// --- The price curve ---

int Rank(int building) {
    // The ranks are a reordering of the indices with no gaps or repeats: building 5 moves to the
    // front and 0 to 4 each shift up by one. So building 4 has rank 5, building 5 has rank 0 and
    // building 6 keeps rank 6. The -1 for a bad index is not caught by the price functions, so
    // check it before pricing.
    if (building < 0 || building >= kBuildingCount) return -1;
    if (building == kFirstBuilding) return 0;
    if (building < kFirstBuilding) return building + 1;
    return building;
}

int BaseCost(int rank) {
    // Rounding comes before the multiplication by 50, which keeps each cost a multiple of 50. Rank
    // 2 gives 12.1, rounded to 12, so 600; the last rank, 61, gives 3349 x 50 = 167450.
    return static_cast<int>(std::lround(10.0 * std::pow(1.1, rank))) * 50;
}

// Whole-number division opens three ranks at a time: ranks 0 to 2 need level 0, ranks 3 to 5 need
// level 1, and rank 61 needs level 20.
int RequiredCityLevel(int rank) {
    return rank / 3;
}

int IncomePerMinute(int rank) {
    // Dividing by 250.0 keeps the fraction for the rounding. Rank 11 costs 1450, which is 5.8 and
    // so pays 6, where whole-number division would give 5. The floor of 5 lifts the cheapest
    // buildings: rank 0 would otherwise earn 2.
    return std::max(5, static_cast<int>(std::lround(BaseCost(rank) / 250.0)));
}

int MoneyReward(int rank) {
    return BaseCost(rank) / 5;  // costs are multiples of 50, so this is a whole multiple of 10
}

int ExpReward(int rank) {
    // The floor holds for ranks 0 to 7: rank 7 costs 950, and its fifth, 190, is raised to 200.
    // From rank 8 (1050, so 210) this equals the money reward.
    return std::max(200, BaseCost(rank) / 5);
}

int Tier(int rank) {
    // Rank 11 is still tier 0 and rank 12 starts tier 1; ranks 60 and 61 reach tier 5 by the
    // division alone. The clamp matters only for ranks outside the city's range, from 72 up or -12
    // down.
    return std::clamp(rank / 12, 0, 5);
}

// --- Looks ---

Color IntactColor(int tier) {
    static constexpr Color kWalls[] = {
        {0.86f, 0.76f, 0.58f, 1},  // sand
        {0.80f, 0.55f, 0.40f, 1},  // terracotta
        {0.60f, 0.72f, 0.84f, 1},  // sky
        {0.58f, 0.74f, 0.55f, 1},  // sage
        {0.92f, 0.89f, 0.80f, 1},  // cream
        {0.34f, 0.66f, 0.70f, 1},  // turquoise
    };
    // The clamp keeps a tier out of range on the first or last colour. Its upper limit is the last
    // index of the table, so the two have to change together, here and in RoofColor.
    return kWalls[std::clamp(tier, 0, 5)];
}

Color RoofColor(int tier) {
    // Each entry is the roof for the wall colour at the same position in IntactColor, so a tier
    // added or moved there needs the same change here.
    static constexpr Color kRoofs[] = {
        {0.62f, 0.36f, 0.24f, 1}, {0.48f, 0.30f, 0.22f, 1}, {0.30f, 0.38f, 0.52f, 1},
        {0.32f, 0.44f, 0.30f, 1}, {0.55f, 0.50f, 0.42f, 1}, {0.16f, 0.36f, 0.42f, 1},
    };
    return kRoofs[std::clamp(tier, 0, 5)];
}

// --- Areas and cameras ---

Words AreaName(int area) {
    // The order is the area number, the same as in kGridCentres and in the area column of the
    // building table.
    static constexpr Words kNames[] = {
        {"محلهٔ قدیم", "Old quarter", "الحي القديم"}, {"محلهٔ بازار", "Market quarter", "حي السوق"},
        {"مرکز شهر", "City centre", "وسط المدينة"},  {"بندر", "Harbour", "الميناء"},
        {"شهرک نو", "New town", "المدينة الجديدة"},
    };
    if (area < 0 || area >= kAreaCount) return {"", "", ""};
    return kNames[area];
}

Vec3 AreaCentre(int area) {
    // This case comes before the range check and bypasses the grid centre. Building 5 stands at x
    // -42, four units west of the grid's middle at -38, so the view of area 0 is off-centre on
    // purpose. Decorations read kGridCentres directly and are not shifted by it.
    if (area == 0) return BuildingPosition(kFirstBuilding);  // the tutorial points at it
    if (area < 0 || area >= kAreaCount) return {};
    return kGridCentres[area];
}

Vec3 ViewFrom(Vec3 ground, float height) {
    // The rig stands toward the camera side (lower z) by height / tan(pitch), so that a line
    // sloping down at the pitch meets the ground point. At height 22 and 35 degrees that is about
    // 31.4 back: the origin is seen from (0, 22, -31.4).
    return {ground.x, ground.y + height, ground.z - height / std::tan(kRigPitch * sg::kDeg2Rad)};
}

Vec3 AreaMarker(int area) {
    return ViewFrom(AreaCentre(area), kAreaViewHeight);
}

// The -1 for a bad index can be passed on to AreaName or AreaCentre, which both check their range.
int AreaOf(int building) {
    if (building < 0 || building >= kBuildingCount) return -1;
    return kBuildings[building].area;
}

// Taken from the centre's marker, so the opening view and the view of area 2 stay the same if the
// height or pitch changes.
Vec3 RigStart() {
    return AreaMarker(2);
}

DragBounds RigDragBounds() {
    // The order is min x, max x, min z, max z, and the limits apply to the rig, not to the ground
    // it looks at. They have to contain the area markers: those of the front areas stand at z of
    // about -57.4, just inside -60.
    return {-50, 50, -60, 26};
}

Vec3 IntroCameraPosition() {
    // From 55 up, the rig stands about 78.5 back. ViewFrom works with kRigPitch, while the intro
    // camera's pitch is a constant of its own; the two must stay equal for the view to centre on
    // the origin.
    return ViewFrom({0, 0, 0}, 55);
}

Vec3 DefenceCameraPosition() {
    // Set by hand because this camera looks up, and ViewFrom only works for a view that slopes
    // down to the ground.
    return {0, 3.5f, -14};
}

// --- Decorations ---

std::span<const DecorSpot> DecorSpots() {
    // Built once, on the first call, and never resized afterwards, so the spans handed out stay
    // valid.
    static const std::vector<DecorSpot> spots = [] {
        // Repeated entries act as weights: half of these are rubble, and four of the six peaceful
        // ones are trees. The table lengths are written out again as 4 and 6 where the spots are
        // made, so they have to change together.
        static constexpr WarDecor kWar[] = {WarDecor::Smoke, WarDecor::Rubble, WarDecor::WreckedCar,
                                            WarDecor::Rubble};
        static constexpr IdleDecor kIdle[] = {IdleDecor::Tree, IdleDecor::Tree,     IdleDecor::Flag,
                                              IdleDecor::Tree, IdleDecor::Fountain, IdleDecor::Tree};
        std::vector<DecorSpot> out;
        for (int a = 0; a < kAreaCount; ++a) {
            // The crossings of the streets between the columns and rows of the area's grid.
            const Vec3 c = kGridCentres[a];
            // Offsets from the grid's middle that fall halfway between columns. Five columns at
            // -16 to 16 leave four gaps; four columns at -12, -4, 4 and 12 leave three.
            const std::vector<float> xs =
                a == 2 ? std::vector<float>{-12, -4, 4, 12} : std::vector<float>{-8, 0, 8};
            int p = 0;
            for (float dz : {-4.0f, 4.0f})
                for (float dx : xs) {
                    // Adding the area number shifts the starting point, so that neighbouring areas
                    // do not repeat the same sequence. Area 1's first crossing, at (30, 0, -30),
                    // has p = 0 and takes war entry 1, rubble, and peaceful entry 2, a flag.
                    out.push_back({{c.x + dx, 0, c.z + dz}, kWar[(p + a) % 4], kIdle[(p + 2 * a) % 6]});
                    ++p;
                }
        }
        // The main square: a bomb crater in war, the big fountain in peace.
        out.push_back({{0, 0, -0.5f}, WarDecor::Crater, IdleDecor::Fountain});
        // The square's spot comes last, after 32 crossings: six in each four-column area and eight
        // in the centre. It is the only one with a crater.
        return out;
    }();
    return spots;
}

// --- Events ---

const std::array<const char*, kEventKinds>& EventClips() {
    // The position is the event kind: 0 explosion, 1 blast, 2 to 5 the raid alarm, 6 success. If
    // kEventKinds grows without a new entry here, the code still compiles and the last pointer is
    // null.
    static constexpr std::array<const char*, kEventKinds> kClips{"explosion", "blast", "alarm",  "alarm",
                                                                 "alarm",     "alarm", "success"};
    return kClips;
}

std::span<const ClipRow> Clips() {
    // Holds one row for each different name in EventClips, plus the button sound. Names are
    // matched as text, so a renamed clip has to be renamed in both tables, and the button's in
    // kButtonClip too.
    static constexpr ClipRow kRows[] = {
        {"explosion", 1.3f}, {"blast", 1.9f}, {"button", 0.08f}, {"alarm", 1.6f}, {"success", 0.62f},
    };
    return kRows;
}

// --- Texts ---

// Long lines of Persian and Arabic are kept as written; the formatter counts them in bytes.
// clang-format off
namespace text {
// Each entry is in the order Persian, English, Arabic. The extern declarations in the header make
// these constants visible to other source files; without them a const at namespace level would
// stay private to this one.
const Words kWaitingCity{"شهر در آرامش است... فعلاً.", "The city is at peace... for now.",
                         "المدينة تنعم بالسلام... حتى الآن."};
const Words kBombersComing{"بمب‌افکن‌های دشمن بالای شهرند!", "Enemy bombers are over the city!",
                           "قاذفات العدو فوق المدينة!"};
const Words kCityBombed{"دشمن شهر را بمباران کرد!", "The enemy has bombed the city!", "قصف العدو المدينة!"};
// The first two literals have no comma between them and join into one Persian text, so the space
// before the closing quote is needed. A comma there would push the English text into the third
// place.
const Words kLevelUpHow{
    "هر ساخت و ارتقا تجربه می‌دهد. "
    "نوار تجربه را پر کنید تا سطح شهر بالا برود و ساختمان‌های تازه باز شوند.",
    "Every build and upgrade gives experience. Fill the bar to raise the city level and open new buildings.",
    "كل بناء وتطوير يمنحك خبرة. املأ الشريط لرفع مستوى المدينة وفتح مبانٍ جديدة."};
const Words kExpGained{"تجربه", "Experience", "خبرة"};
// Holds only the joining word, with no spaces around it.
const Words kOutOf{"از", "of", "من"};
const Words kTapsWait{"برای ساختن، پنل افتخار را ببندید یا به حمله بروید.",
                      "To build, close the glory panel or go to the attack.",
                      "للبناء، أغلق لوحة المجد أو اذهب إلى الهجوم."};
const Words kLeaveRaid{"پهپادها به شهر می‌رسند و یکی از ساختمان‌هایتان ویران می‌شود.",
                       "The drones get through and one of your buildings is destroyed.",
                       "تصل الطائرات المسيّرة إلى المدينة ويتهدّم أحد مبانيك."};
const Words kBlastSettling{"صبر کنید تا انفجار فروکش کند.", "Wait for the blast to settle.",
                           "انتظر حتى يهدأ الانفجار."};
const Words kStoryHint{"در بازی کلمات داستان شهر را دنبال کنید و طلا، پول و افتخار به دست آورید.",
                       "Follow the city's story in the word game and earn gold, money and glory.",
                       "تابع قصة المدينة في لعبة الكلمات واكسب الذهب والمال والمجد."};
const Words kHarbourHint{
    "کشتی‌ها وقتی به بندر برمی‌گردند که محلهٔ بندر دوباره ساخته شود.",
    "Ships come back to the harbour once the harbour quarter is rebuilt.",
    "تعود السفن إلى الميناء عندما يُعاد بناء حي الميناء."};
const Words kTunnelHint{"تونلی زیر شهر هست. ورودی آن در غرب شهر است.",
                        "A tunnel runs under the city. Its entrance is on the west side.",
                        "يمتد نفق تحت المدينة. مدخله في الجهة الغربية."};
const Words kWordTent{"چادر کلمات: معماها را حل کنید و جایزه بگیرید.",
                      "The word tent: solve the puzzles and win prizes.",
                      "خيمة الكلمات: حل الألغاز واربح الجوائز."};
const Words kAircraftComing{
    "هواپیماهای دشمن به شهر نزدیک می‌شوند! پدافند را آماده کنید.",
    "Enemy aircraft are closing in on the city! Ready the air defence.",
    "طائرات العدو تقترب من المدينة! جهّز الدفاع الجوي."};
const Words kDefenceWhen{"الان نه؟ هواپیماها دفعهٔ بعد که شهر را باز کنید می‌رسند.",
                         "Not now? They arrive the next time you open the city.",
                         "ليس الآن؟ تصل الطائرات في المرة القادمة التي تفتح فيها المدينة."};
const Words kLater{"بعداً", "Later", "لاحقًا"};
const Words kStoryButton{"داستان شهر", "City story", "قصة المدينة"};
const Words kHarbourButton{"بندر", "Harbour", "الميناء"};
const Words kTunnelButton{"تونل", "Tunnel", "النفق"};
const Words kTentButton{"چادر کلمات", "Word tent", "خيمة الكلمات"};
const Words kGamesButton{"بازی‌ها", "Games", "الألعاب"};
const Words kGamesTitle{"بازی‌ها و سرگرمی‌های شهر", "The city's games and pastimes", "ألعاب المدينة وتسلياتها"};
}  // namespace text
// clang-format on

float ExpSpan(int level) {
    // Level 3 needs 3 x 1000 + 1000 = 4000. Without the floor at 0, level -1 would give a span of
    // 0. The level becomes a float before the multiplication, so a very large one cannot overflow
    // an int.
    return static_cast<float>(std::max(level, 0)) * kExpSpanPerLevel + kExpSpanBase;
}

}  // namespace citydata
