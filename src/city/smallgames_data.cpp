#include "city/smallgames_data.h"

#include <array>

namespace smalldata {

namespace {

// A week of prizes that rises toward the seventh day, so coming back every day is worth more
// than coming back now and then. The first prize is small beside a new city's 20 glory; the week
// together (180) is more than three times the 50 that opens the way to the attack.
constexpr std::array<int, 7> kDailyPrizes{10, 15, 20, 25, 30, 35, 45};

// The building of the daily prize: a watchtower raised one piece a day, from its footing to the
// flag on its roof. Bottom first, each piece standing on the one before.
constexpr sg::Color kFooting{0.45f, 0.42f, 0.36f, 1};
constexpr sg::Color kWall{0.78f, 0.70f, 0.52f, 1};
constexpr sg::Color kWallDark{0.66f, 0.58f, 0.42f, 1};
constexpr sg::Color kRoof{0.55f, 0.22f, 0.16f, 1};
constexpr sg::Color kFlagCloth{0.20f, 0.62f, 0.32f, 1};
constexpr std::array<BuildingPiece, 7> kPieces{{
    {"Footing", {0, -80}, {170, 20}, kFooting},
    {"Storey1", {0, -52}, {140, 36}, kWall},
    {"Storey2", {0, -16}, {140, 36}, kWallDark},
    {"Storey3", {0, 20}, {140, 36}, kWall},
    {"Battlements", {0, 48}, {160, 20}, kWallDark},
    {"Roof", {0, 72}, {110, 28}, kRoof},
    {"Flag", {22, 97}, {24, 16}, kFlagCloth},
}};
static_assert(kPieces.size() == kDailyPrizes.size(), "one building piece per day of prizes");

using G = Goal;
// The chain walks the player through the whole game: the city, the word tent, glory, the air
// strikes and headquarters, then asks for the same again at a larger scale. Rewards grow with
// the effort.
const ArchiveRow kChain[] = {
    {{"شهرتان را به سطح ۱ برسانید.", "Raise your city to level 1.", "ارفع مدينتك إلى المستوى ١."},
     G::CityLevel,
     1,
     2},
    {{"در چادر کلمات ۳ مرحله را حل کنید.", "Solve 3 levels in the word tent.", "حلّ ٣ مراحل في خيمة الكلمات."},
     G::WordLevels,
     3,
     2},
    {{"۱۰۰ افتخار جمع کنید.", "Gather 100 glory.", "اجمع ١٠٠ من المجد."}, G::Glory, 100, 3},
    {{"با ساختن و ارتقای ساختمان‌ها ۱۰ امتیاز لیگ به دست "
      "آورید.",
      "Earn 10 league points by building and upgrading.", "اكسب ١٠ نقاط في الدوري بالبناء والتطوير."},
     G::LeaguePoints,
     10,
     3},
    {{"در اولین حملهٔ هوایی پیروز شوید.", "Win your first air strike.", "انتصر في أول غارة جوية."},
     G::CampaignMaps,
     1,
     4},
    {{"۵۰۰۰ پول پس‌انداز کنید.", "Save up 5000 money.", "ادّخر ٥٠٠٠ من المال."},
     G::Money,
     5000,
     4},
    {{"یک عملیات قرارگاه را به پایان برسانید.", "Complete an operation from headquarters.",
      "أكمل عملية من مقر القيادة."},
     G::Operations,
     1,
     5},
    {{"یک ویدیو ببینید و از بازی حمایت کنید.", "Watch a video to support the game.",
      "شاهد فيديو لدعم اللعبة."},
     G::Videos,
     1,
     3},
    {{"شهرتان را به سطح ۵ برسانید.", "Raise your city to level 5.", "ارفع مدينتك إلى المستوى ٥."},
     G::CityLevel,
     5,
     6},
    {{"در چادر کلمات ۱۵ مرحله را حل کنید.", "Solve 15 levels in the word tent.",
      "حلّ ١٥ مرحلة في خيمة الكلمات."},
     G::WordLevels,
     15,
     6},
    {{"در ۵ حملهٔ هوایی پیروز شوید.", "Win 5 air strikes.", "انتصر في ٥ غارات جوية."}, G::CampaignMaps, 5, 8},
    {{"۵۰۰۰۰ پول پس‌انداز کنید.", "Save up 50000 money.", "ادّخر ٥٠٠٠٠ من المال."},
     G::Money,
     50000,
     10},
};

}  // namespace

std::span<const int> DailyPrizes() {
    return kDailyPrizes;
}

std::span<const BuildingPiece> DailyBuildingPieces() {
    return kPieces;
}

std::span<const ArchiveRow> ArchiveChain() {
    return kChain;
}

namespace text {
const Words kDay{"روز", "Day", "اليوم"};
const Words kClaim{"دریافت جایزه", "Claim the prize", "استلم الجائزة"};
const Words kTodaysPrize{"جایزهٔ امروز", "Today's prize", "جائزة اليوم"};
const Words kNextPrize{"جایزهٔ بعدی: روز", "Next prize: day", "الجائزة التالية: اليوم"};
const Words kDayPassed{"گذشته از امروز", "Of today gone by", "ما مضى من اليوم"};
const Words kComeBack{"جایزهٔ امروز را گرفته‌اید. فردا برگردید!",
                      "Today's prize is taken. Come back tomorrow!", "لقد أخذت جائزة اليوم. عد غدًا!"};
const Words kPrizeTaken{"جایزه را گرفتید!", "Prize taken!", "أخذت الجائزة!"};
const Words kYourGlory{"افتخار شما", "Your glory", "مجدك"};
// clang-format off
const Words kStreakRule{
    "هر روز پشت سر هم بیایید تا جایزه بزرگ‌تر شود؛ اگر یک روز نیایید، از روز ۱ شروع می‌شود.",
    "Come back day after day for bigger prizes; miss a day and you start again from day 1.",
    "عد يومًا بعد يوم لجوائز أكبر؛ إن غبت يومًا تبدأ من اليوم ١."};
// clang-format on
const Words kStore{"فروشگاه", "Store", "المتجر"};
const Words kArchiveButton{"بایگانی", "Archive", "الأرشيف"};
const Words kArchiveTitle{"بایگانی اهداف", "Archive of goals", "أرشيف الأهداف"};
const Words kNotYet{"هنوز نه", "Not yet", "ليس بعد"};
const Words kCollect{"دریافت", "Collect", "استلام"};
const Words kGoldCollected{"طلا دریافت شد!", "Gold collected!", "تم استلام الذهب!"};
const Words kGold{"طلا", "gold", "ذهب"};
const Words kChainFinished{"هدف‌های تازه در راه است…", "More goals are on the way...",
                           "أهداف جديدة في الطريق..."};
}  // namespace text

}  // namespace smalldata
