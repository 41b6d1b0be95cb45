/*
 * Supplies the fixed content of the colour reward game and the tunnel game: tables handed out as
 * spans, and texts in three languages. BuildColourGame copies the colours and pictures into its
 * game object, places an item at each board position and registers the clips before it builds the
 * sounds. Each table is a function-local static, so its span stays valid after the call returns.
 * Texts that quote a rule number hold "{}" marks, which Filled replaces with the numbers its
 * caller passes.
 */
#include "city/smallgames_colour_data.h"

#include <cmath>
#include <string>

#include "scenekit/SceneStyle.h"

namespace smallgames {

std::span<const sg::Color> ItemColours() {
    // Red, yellow, green and blue: apart in hue and in brightness, so they read apart on the
    // dark board and for most eyes.
    static constexpr sg::Color kColours[] = {
        {0.90f, 0.22f, 0.18f, 1},
        {0.98f, 0.84f, 0.20f, 1},
        {0.25f, 0.78f, 0.32f, 1},
        {0.22f, 0.48f, 0.95f, 1},
    };
    return kColours;
}

// Columns stand 2.8 apart and rows 3.1, so items of size 2.2 with frames 1.12 times as large
// (about 2.46) don't touch. If kItemCount grows without new rows here, the code still compiles and
// the extra items land on the board's centre.
std::span<const sg::Vec3, kItemCount> ItemPlaces() {
    static constexpr std::array<sg::Vec3, kItemCount> kPlaces{{
        {-4.2f, 0.2f, 0},
        {-1.4f, 0.2f, 0},
        {1.4f, 0.2f, 0},
        {4.2f, 0.2f, 0},
        {-4.2f, -2.9f, 0},
        {-1.4f, -2.9f, 0},
        {1.4f, -2.9f, 0},
        {4.2f, -2.9f, 0},
    }};
    return kPlaces;
}

// Prize kinds start at 1, so a kind's picture is at kind - 1: gold, kind 2, is entry 1, the star.
std::span<const char* const, 3> PrizePictures() {
    static constexpr std::array<const char*, 3> kPictures{"circle", "star", "ring"};
    return kPictures;
}

std::span<const citydata::ClipRow> ColourClips() {
    static constexpr citydata::ClipRow kRows[] = {
        {kStartClip, 0.38f}, {kTurnClip, 0.62f}, {kLightingClip, 0.12f}};
    return kRows;
}

std::span<const PathStep, kPathSteps> TunnelPath() {
    // A winding way from the entrance (west) to the far end (east): the x of each step grows
    // evenly and the path swings to either side of the tunnel's middle.
    static const std::array<PathStep, kPathSteps> kPath = [] {
        std::array<PathStep, kPathSteps> path{};
        for (int i = 0; i < kPathSteps; ++i) {
            // The cast keeps the division from truncating to 0, and dividing by kPathSteps - 1
            // puts the last step exactly at t = 1. Step 5 has t = 1/6, so x = -18 and z = 7; step
            // 15 has x = 0 and z = -7.
            const float t = static_cast<float>(i) / (kPathSteps - 1);
            path[i].place = {-27.0f + 54.0f * t, 0.05f, 7.0f * std::sin(t * 3.0f * 3.14159265f)};
            path[i].milestone = i > 0 && i % 5 == 0;
        }
        return path;
    }();
    return kPath;
}

std::string Filled(const Words& words, int language, std::initializer_list<long long> numbers) {
    std::string out = words.In(language);
    for (long long n : numbers) {
        const size_t at = out.find("{}");
        // Surplus numbers are dropped; surplus marks stay in the text as "{}".
        if (at == std::string::npos) break;
        out.replace(at, 2, style::Digits(std::to_string(n), language));
    }
    return out;
}

sg::Vec3 CityViewOfEntrance(sg::Vec3 entrance) {
    return citydata::ViewFrom(entrance, citydata::kAreaViewHeight);
}

// clang-format off
namespace text {
const Words kColourButton{"بازی رنگ‌ها", "Colour game", "لعبة الألوان"};
const Words kColourTitle{"شکار رنگ", "Colour catch", "صيد الألوان"};
const Words kColourHow{
    "وقتی خانه‌ای هم‌رنگ نشانهٔ بالا روشن شد، زود روی آن بزنید و جایزه را بگیرید.",
    "When a tile lights up in the colour of the sign above, tap it quickly to win the prize.",
    "عندما تضيء خانة بلون العلامة في الأعلى، اضغط عليها بسرعة لتربح الجائزة."};
// Marks are filled by position, so every language must name the seconds before the gold.
const Words kColourPrice{"هر بازی {} ثانیه: {} طلا", "One game of {} seconds: {} gold",
                         "لعبة واحدة لمدة {} ثانية: {} ذهب"};
// The signs match PrizePictures: circle, star, ring.
const Words kColourPrizes{"● پول   ★ طلا   ◯ زمان", "● money   ★ gold   ◯ time",
                          "● مال   ★ ذهب   ◯ وقت"};
const Words kColourStart{"شروع", "Start", "ابدأ"};
const Words kColourTimeLeft{"زمان", "Time", "الوقت"};
const Words kColourOver{"وقت تمام شد!", "Time is up!", "انتهى الوقت!"};
const Words kColourWon{"جایزه‌های این بازی:", "This game won you:", "ربحت في هذه اللعبة:"};
const Words kColourAgain{"دوباره", "Play again", "مرة أخرى"};
const Words kMoneyWord{"پول", "money", "مال"};
const Words kGoldWord{"طلا", "gold", "ذهب"};
const Words kSecondsWord{"ثانیه", "seconds", "ثانية"};
const Words kEnergyWord{"انرژی", "energy", "طاقة"};
const Words kGloryWord{"افتخار", "glory", "مجد"};
const Words kTunnelEnter{"ورود به تونل", "Enter the tunnel", "ادخل النفق"};
const Words kTunnelTitle{"تونل زیر شهر", "The tunnel under the city", "النفق تحت المدينة"};
const Words kTunnelHow{
    "هر قدم در تونل طلا و {} انرژی می‌خواهد و {} افتخار می‌دهد. هر قدم از قبلی گران‌تر است.",
    "Each step along the tunnel costs gold and {} energy, and pays {} glory. Every step costs more than the last.",
    "كل خطوة في النفق تكلف ذهبًا و{} طاقة، وتمنح {} مجد. كل خطوة أغلى من التي قبلها."};
const Words kTunnelSteps{"قدم‌های رفته:", "Steps taken:", "الخطوات:"};
const Words kTunnelNextStep{"قدم بعدی:", "Next step:", "الخطوة التالية:"};
const Words kTunnelAdvance{"پیش بروید", "Advance", "تقدّم"};
const Words kTunnelStepDone{"یک قدم جلوتر! +{} افتخار", "One step further! +{} glory",
                            "خطوة إلى الأمام! +{} مجد"};
const Words kTunnelLeave{"بازگشت به شهر", "Back to the city", "العودة إلى المدينة"};
}  // namespace text
// clang-format on

}  // namespace smallgames
