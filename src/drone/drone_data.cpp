/*
 * Holds the drone game's positions and wording that are too bulky for constants in the header. The
 * four list functions build their vector on the first call and return the same one by const
 * reference from then on, so callers may keep references to its elements. The scene builder walks
 * the lists to place objects and feeds the tanks and obstacles to the navigation mesh as well. The
 * wording lists Persian, English and Arabic, in that order.
 */
#include "drone/drone_data.h"

namespace dronedata {

// Each height is half the 1.6 tall collision box, so the box rests on the ground at 0.
const std::vector<sg::Vec3>& Tanks() {
    static const std::vector<sg::Vec3> tanks = {{-6, 0.8f, 0}, {5, 0.8f, 8}, {-2, 0.8f, 18}, {12, 0.8f, -6}};
    return tanks;
}

// Heights are half the piece's size: the Depot is 5 tall and centred at 2.5. A name starting with
// "Rock" keeps the scene builder from adding a roof, door and windows.
const std::vector<Piece>& Obstacles() {
    static const std::vector<Piece> pieces = {
        {"Barracks", {-22, 2, 14}, {8, 4, 5}, {0.55f, 0.50f, 0.42f, 1}, 0},
        {"Depot", {20, 2.5f, 12}, {6, 5, 6}, {0.50f, 0.46f, 0.40f, 1}, 20},
        {"Rock1", {-4, 1, 30}, {3, 2, 3}, {0.45f, 0.44f, 0.42f, 1}, 35},
        {"Rock2", {8, 1.2f, 34}, {4, 2.4f, 3}, {0.42f, 0.41f, 0.40f, 1}, 0},
    };
    return pieces;
}

// Flak1 spans heights 2 to 6 around x 0, straight ahead of the launch point at height 4.
const std::vector<Piece>& DamageZones() {
    static const std::vector<Piece> zones = {
        {"Flak1", {0, 4, -10}, {6, 4, 2}, {0.9f, 0.3f, 0.2f, 0.30f}, 0},
        {"Flak2", {-10, 5, 6}, {6, 4, 2}, {0.9f, 0.3f, 0.2f, 0.30f}, 0},
    };
    return zones;
}

// List order is riding order. The first leg from kRailStart is 10 units, about 3.3 seconds at
// speed 3.
const std::vector<sg::Vec3>& RailStops() {
    static const std::vector<sg::Vec3> stops = {{-14, 3, -22}, {-14, 4, -10}, {-4, 4, -4}, {6, 3, 2}};
    return stops;
}

namespace text {
const Words kHubTitle{"پهپاد", "Drone", "الطائرة المسيّرة"};
const Words kHubAbout{
    "با پهپاد بر فراز میدان پرواز کنید و تانک‌ها را بزنید.",
    "Fly a drone over the field and strike the tanks.", "حلّق بالطائرة فوق الميدان واضرب الدبابات."};
const Words kFly{"پرواز", "Fly", "طيران"};
const Words kRailRide{"گشت ریلی", "Rail ride", "جولة السكة"};
const Words kWatchAdvert{"تبلیغ و افتخار", "Advert for glory", "إعلان مقابل المجد"};
// The 3 and the two a day repeat kAdGlory and kAdsPerDay by hand, so change them together.
const Words kOfferAbout{"با دیدن یک تبلیغ ۳ افتخار بگیرید (روزی دو بار).",
                        "Watch an advert for 3 glory (twice a day).",
                        "شاهد إعلانًا واحصل على ٣ مجد (مرتين في اليوم)."};
const Words kWatch{"دیدن", "Watch", "مشاهدة"};
const Words kNotNow{"بعداً", "Not now", "لاحقًا"};
const Words kLimitReached{
    "امروز دو تبلیغ دیده‌اید؛ فردا دوباره بیایید.",
    "Two adverts today already; come back tomorrow.", "شاهدت إعلانين اليوم؛ عد غدًا."};
const Words kOk{"تأیید", "OK", "حسنًا"};
const Words kToWordGame{"بازی کلمات", "Word game", "لعبة الكلمات"};
const Words kToHub{"اخبار و عملیات", "News and operations", "الأخبار والعمليات"};
const Words kToMenu{"منو", "Menu", "القائمة"};
// Ends in a colon because the count is a separate caption beside it.
const Words kDronesLeft{"پهپاد:", "Drones:", "الطائرات:"};
const Words kNextDrone{"پهپاد بعدی", "Next drone", "الطائرة التالية"};
const Words kCrashed{"پهپاد از دست رفت", "Drone lost", "فُقدت الطائرة"};
const Words kLaunching{"پرتاب", "Launching", "إطلاق"};
const Words kHealth{"سلامت", "Health", "السلامة"};
const Words kDropBomb{"بمب", "Bomb", "قنبلة"};
const Words kReload{"پر کردن", "Reload", "تلقيم"};
const Words kBackToHub{"بازگشت", "Back", "رجوع"};
const Words kAdvert{"تبلیغ", "Advert", "إعلان"};
const Words kRailAbout{"وقتی نشانگر در پنجرهٔ سبز است شلیک کنید.",
                       "Fire while the marker is in the green window.",
                       "أطلق حين يكون المؤشر في النافذة الخضراء."};
const Words kFire{"شلیک", "Fire", "أطلق"};
const Words kHit{"زدید!", "Hit!", "إصابة!"};
const Words kMiss{"خطا رفت", "Missed", "أخطأت"};
const Words kRideOver{"گشت تمام شد", "Ride over", "انتهت الجولة"};
const Words kGlory{"افتخار", "Glory", "المجد"};
const Words kToAttack{"حمله", "Attack", "هجوم"};
const Words kNeedGlory{"برای حمله ۵۰ افتخار لازم است", "50 glory opens the attack", "٥٠ مجدًا تفتح الهجوم"};
const Words kClose{"بستن", "Close", "إغلاق"};
}  // namespace text

}  // namespace dronedata
