/*
 * Holds the tables and texts declared in attack_data.h, with the small rules computed from them.
 * Missiles and maps are found by their index, so the order of rows carries meaning: the map number
 * also picks the campaign group and the names of the win and loss clips. The tables are built on
 * first use and shared by all callers, while the texts are constants with one wording per
 * language.
 */
#include "attack/attack_data.h"

namespace attackdata {

// The row's index is the missile type, so reordering the rows changes what a type number means to
// the buttons and the prices. Price has to be weighed with hits: an intact building costs 20 glory
// with one missile of type 0, or 16 with two of type 1.
std::span<const MissileRow, kMissileTypes> Missiles() {
    // Heavy warheads flatten a building in one hit, light ones take two; the faster and the
    // heavier a missile, the more glory it costs.
    static const std::array<MissileRow, kMissileTypes> rows{{
        {{"فجر", "Fajr", "فجر"}, kHeavy, 1.4f, 20, {0.80f, 0.78f, 0.70f, 1}, 3.0f},
        {{"نازعات", "Naze'at", "نازعات"}, kLight, 2.2f, 8, {0.55f, 0.70f, 0.55f, 1}, 2.2f},
        {{"زلزال", "Zelzal", "زلزال"}, kHeavy, 1.9f, 30, {0.75f, 0.55f, 0.35f, 1}, 3.6f},
        {{"تندر", "Tondar", "تندر"}, kLight, 3.0f, 12, {0.55f, 0.60f, 0.80f, 1}, 2.4f},
        {{"شهاب", "Shahab", "شهاب"}, kHeavy, 2.6f, 40, {0.85f, 0.40f, 0.30f, 1}, 4.2f},
    }};
    // The span points into the static array, so it stays valid after the call.
    return rows;
}

// The index of a row is the map number. The first map can be won with what it brings: its three
// targets start intact, one heavy hit fells each, and it gives three heavy missiles. The last
// map's eight buildings are all armoured and take two heavy hits each, 16 in all, before its jets
// are counted. A jet's direction comes from its startX and bombX: -60 to 42 flies toward positive
// x, 62 to -42 the other way.
const std::vector<MapRow>& Maps() {
    // Rising difficulty: more buildings, then armour, then a faster enemy missile, then jets that
    // must be stopped before they reach their bomb.
    static const std::vector<MapRow> maps{
        {{"مرز غربی", "Western border", "الحدود الغربية"},
         {{-12, 14, 5, 5, 6, 0, false}, {0, 20, 6, 5, 8, 0, true}, {12, 14, 5, 5, 5, 0, false}},
         {},
         3,
         {0, 60, 140},
         45,
         0.30f,
         {0.55f, 0.52f, 0.40f, 1}},
        {{"دره", "The valley", "الوادي"},
         {{-15, 12, 5, 5, 6, 0, false},
          {-5, 22, 6, 6, 9, -1, false},
          {6, 16, 5, 5, 6, 0, true},
          {16, 24, 5, 6, 7, 0, false}},
         {},
         0,
         {-40, 60, 140},
         42,
         0.30f,
         {0.50f, 0.55f, 0.38f, 1}},
        {{"پالایشگاه", "The refinery", "المصفاة"},
         {{-18, 12, 5, 5, 7, 0, false},
          {-8, 24, 7, 6, 10, -1, true},
          {2, 14, 5, 5, 6, 0, false},
          {12, 26, 6, 6, 11, -2, false},
          {20, 12, 4, 4, 5, 0, true}},
         {},
         0,
         {40, 60, 140},
         40,
         0.32f,
         {0.58f, 0.50f, 0.38f, 1}},
        {{"بندر", "The harbour", "الميناء"},
         {{-20, 16, 5, 5, 6, 0, false},
          {-10, 28, 7, 7, 12, -2, false},
          {0, 14, 6, 5, 7, 0, true},
          {10, 28, 7, 7, 12, -2, false},
          {20, 16, 5, 5, 6, -1, false}},
         {},
         0,
         {0, 70, 150},
         34,
         0.34f,
         {0.45f, 0.50f, 0.48f, 1}},
        {{"پایگاه هوایی", "The air base", "القاعدة الجوية"},
         {{-21, 12, 5, 5, 5, 0, false},
          {-12, 24, 8, 6, 8, -1, false},
          {-2, 14, 5, 5, 6, -1, true},
          {7, 26, 8, 6, 8, -2, false},
          {15, 12, 5, 5, 6, 0, false},
          {22, 24, 5, 5, 9, -1, true}},
         {},
         0,
         {-50, 70, 150},
         32,
         0.35f,
         {0.52f, 0.52f, 0.46f, 1}},
        {{"کوهستان", "The mountains", "الجبال"},
         {{-20, 14, 5, 5, 7, -1, false},
          {-10, 26, 7, 6, 10, -2, false},
          {0, 16, 5, 5, 6, 0, true},
          {10, 28, 7, 6, 11, -2, false},
          {20, 14, 5, 5, 7, -1, false}},
         {{-60, 22, 21, 1.0f, 42}},
         0,
         {50, 70, 150},
         30,
         0.36f,
         {0.48f, 0.46f, 0.40f, 1}},
        {{"پایتخت", "The capital", "العاصمة"},
         {{-22, 12, 5, 5, 8, -1, false},
          {-14, 26, 7, 6, 12, -2, false},
          {-5, 14, 5, 5, 7, -1, true},
          {4, 28, 8, 7, 14, -2, false},
          {12, 14, 5, 5, 7, -1, false},
          {21, 26, 6, 6, 10, -2, true}},
         {{-60, 22, 21, 1.1f, 42}},
         0,
         {0, 80, 160},
         28,
         0.38f,
         {0.50f, 0.48f, 0.46f, 1}},
        {{"ستاد فرماندهی", "The command centre", "مقر القيادة"},
         {{-24, 12, 5, 5, 8, -1, false},
          {-16, 26, 7, 6, 12, -2, false},
          {-7, 14, 5, 5, 7, -2, true},
          {2, 28, 8, 7, 15, -2, false},
          {10, 14, 5, 5, 7, -1, false},
          {18, 26, 6, 6, 11, -2, true},
          {25, 14, 4, 4, 6, -1, false},
          {-7, 38, 9, 7, 16, -2, false}},
         {{-60, 22, 21, 1.0f, 42}, {62, 27, 24, 1.0f, -42}},
         0,
         {-60, 80, 160},
         25,
         0.40f,
         {0.46f, 0.44f, 0.42f, 1}},
    };
    return maps;
}

// Valid map numbers run from 0 to this count less one.
int MapCount() {
    return static_cast<int>(Maps().size());
}

// Replays the damage steps until the state reaches 2, which is destroyed. From -2, heavy hits go
// -2, 0, 2 and need two, while light ones go -2, -1, 0, 1, 2 and need four. From -1 a heavy hit
// leaves 1, so a second is still needed. A state already at 2 or more gives 0.
int HitsToDestroy(int state, int warhead) {
    // A heavy hit adds 2 to an armoured state and destroys an intact or damaged building; a
    // light hit adds 1 at every step.
    int hits = 0;
    // The cap of 100 bounds the loop for a very low starting state; the result is then 100, though
    // the target would not be destroyed yet.
    while (state < 2 && hits < 100) {
        // Any warhead other than kHeavy counts as light.
        if (warhead == kHeavy)
            state = state < 0 ? state + 2 : 2;
        else
            state += 1;
        ++hits;
    }
    return hits;
}

// Half the height works because the body stands on the ground: a building 6 high is aimed at 3.
float TargetCentreHeight(const TargetRow& t) {
    return t.height / 2;
}

// Each threshold is the last map of its group, so the comparison includes it: maps 0 to 2 are
// group 0, 3 and 4 group 1, 5 and 6 group 2. Later maps fall through to group 3, so maps added at
// the end of the list join the last group.
int GroupOf(int map) {
    for (int g = 0; g < 3; ++g)
        if (map <= kGroupThresholds[g]) return g;
    return 3;
}

// The number is the map's index from 0, so the first map plays attack_win_0. The index is not
// checked against the map count, and a new map needs clips under both its win and loss names.
std::string WinClip(int map) {
    return "attack_win_" + std::to_string(map);
}
std::string LossClip(int map) {
    return "attack_loss_" + std::to_string(map);
}
// Two interchangeable names for a hit; the list is built anew on each call, and its length tells
// the caller how many there are.
std::vector<std::string> SuccessClips() {
    return {"attack_success_0", "attack_success_1"};
}
std::vector<std::string> FailClips() {
    return {"attack_fail_0", "attack_fail_1"};
}

namespace text {
// The wordings stand in the order Persian, English, Arabic, and swapping two would show the wrong
// language. Each constant also needs its extern declaration in the header, since a const at
// namespace scope is otherwise visible to its own source file only.
const Words kOperationsMap{"نقشهٔ عملیات", "Operations map", "خريطة العمليات"};
const Words kStore{"تجهیزات", "Armoury", "المستودع"};
const Words kStart{"شروع حمله", "Attack!", "ابدأ الهجوم"};
const Words kBack{"بازگشت", "Back", "رجوع"};
const Words kMenu{"منو", "Menu", "القائمة"};
const Words kWordGame{"داستان", "Story", "القصة"};
const Words kRegionMap{"نقشهٔ منطقه", "Region map", "خريطة المنطقة"};
const Words kCountryMap{"نقشهٔ کشور", "Country map", "خريطة البلد"};
const Words kClose{"بستن", "Close", "إغلاق"};
const Words kInterceptors{"پدافند", "Interceptors", "الدفاع الجوي"};
const Words kLine{"خط پرتاب", "Launch line", "خط الإطلاق"};
const Words kBuy{"خرید", "Buy", "شراء"};
const Words kDestroyed{"منهدم", "Destroyed", "مدمر"};
const Words kTargets{"اهداف", "Targets", "الأهداف"};
const Words kWon{"پیروزی!", "Victory!", "النصر!"};
const Words kLost{"شکست", "Defeat", "الهزيمة"};
const Words kPrize{"جایزه", "Prize", "الجائزة"};
const Words kBackToList{"بازگشت به نقشه", "Back to the map", "العودة إلى الخريطة"};
const Words kHit{"اصابت!", "Hit!", "إصابة!"};
const Words kMissed{"از دست رفت", "Missed", "ضاع الصاروخ"};
const Words kHelp{"راهنما", "Help", "مساعدة"};
const Words kHelpBody{
    "موشک را از پایین صفحه روی ساختمان بکشید، یک ثانیه نگه دارید و وقتی نشانگر در ناحیهٔ سبز است رها کنید.",
    "Drag a missile from the bottom of the screen onto a building, hold for a second, and let "
    "go while the marker is in the green.",
    "اسحب صاروخًا من أسفل الشاشة إلى مبنى، وانتظر ثانية، ثم اتركه عندما يكون المؤشر في الأخضر."};
const Words kHint{"موشک را روی هدف بکشید", "Drag a missile onto a target", "اسحب صاروخًا إلى الهدف"};
const Words kStoreHint{"موشک بخرید و حمله را شروع کنید", "Buy missiles, then start the attack",
                       "اشترِ صواريخ ثم ابدأ الهجوم"};
// The league message around the number of targets destroyed in the mission.
const Words kLeagueBefore{" تعداد  ", " ", " "};
// The spaces at the inner ends belong to the message, as the number is put between the two parts:
// 5 targets read as "5 added to your league points" in English.
const Words kLeagueAfter{"  به امتیاز لیگ شما اضافه شد", " added to your league points",
                         " أضيفت إلى نقاط الدوري"};
// clang-format off
const Words kLeaveCampaign{"شکست به حساب می‌آید و موشک‌های باقی‌مانده از دست می‌روند.",
                           "It counts as a loss: the missiles left are spent.",
                           "تُحسب خسارة وتضيع الصواريخ المتبقية."};
// Begins with a space in every language because it continues kLeaveCampaign as a further sentence.
const Words kLeaveKeepsDamage{" هدف‌هایی که نابود کردید برای بار بعد نابود می‌مانند.",
                              " The targets you destroyed stay destroyed for your next try.",
                              " وتبقى الأهداف التي دمّرتها مدمّرة في محاولتك التالية."};
// Unlike the campaign's text it also names the glory paid to enter, which a lost operation does
// not give back.
const Words kLeaveOperation{"شکست به حساب می‌آید و موشک‌های باقی‌مانده و افتخاری که برای عملیات پرداختید از دست می‌روند.",
                            "It counts as a loss: the missiles left and the glory paid for the operation are spent.",
                            "تُحسب خسارة وتضيع الصواريخ المتبقية والمجد الذي دفعته للعملية."};
// clang-format on
const Words kGroup{"جبهه", "Front", "الجبهة"};
const Words kPosition{"عملیات", "Operation", "العملية"};
const Words kOlderGame{"نسخهٔ قدیمی", "Older game", "النسخة القديمة"};
const Words kPlayed{"انجام شد", "Done", "تم"};
// The warning around the seconds left before an enemy jet reaches its bomb.
const Words kJetWarningBefore{"جنگندهٔ دشمن تا ", "Enemy jet drops its bomb in ",
                              "الطائرة المعادية تلقي قنبلتها بعد "};
// Follows the seconds directly, so with 15 left the English reads "Enemy jet drops its bomb in 15
// s: shoot it down!".
const Words kJetWarningAfter{" ثانیه دیگر بمب را می‌اندازد؛ آن را بزنید!",
                             " s: shoot it down!", " ثانية: أسقطها!"};
}  // namespace text

}  // namespace attackdata
