#pragma once
#include <array>
#include <string_view>

#include "scenekit/SceneStyle.h"

// The hub's numbers and texts, each named once: what an operation costs, how long the notices
// stay, the flag table, the account messages and the labels of the hub's panels.
namespace onlinedata {

using Words = style::Words;

// --- Rule numbers (seconds are game time) ---
constexpr int kMissionGlory = 30;               // glory (the hub's fuel) taken when a mission starts
constexpr float kInternetNoticeSeconds = 5.0f;  // the no-internet notice hides after this
constexpr float kDefenceAfterMonitor = 3.0f;    // a defence mission starts this long after the monitor
constexpr int kMinLoginChars = 3;               // name and password, in characters

// The flag table: the first of these texts that occurs in a row's actor text picks its flag;
// a row with none of them gets the last flag.
constexpr std::array<std::string_view, 6> kFlagTexts = {"لبنان", "ایران", "عراق", "یمن", "سوریه", "حماس"};
constexpr int kFlagCount = static_cast<int>(kFlagTexts.size()) + 1;
int FlagOf(std::string_view taskDo);

// --- Account messages ---
const Words kFillInputs{"هر دو خانه را پر کنید!", "Please fill in both fields!", "يرجى ملء الحقلين بالكامل!"};
const Words kServerError{"خطایی پیش آمد؛ دوباره امتحان کنید.", "Something went wrong; please try again.",
                         "حدث خطأ؛ حاول مرة أخرى."};
const Words kWrongPassword{"رمز عبور اشتباه است!", "The password is wrong!", "كلمة المرور غير صحيحة!"};
const Words kNameTaken{"این نام کاربری قبلاً گرفته شده است!", "That user name is taken!",
                       "اسم المستخدم مستخدم بالفعل!"};

// --- Labels ---
namespace text {
const Words kHubTitle{"اخبار و عملیات", "News and operations", "الأخبار والعمليات"};
const Words kMissions{"عملیات‌ها", "Operations", "العمليات"};
const Words kLinks{"اخبار", "News", "الأخبار"};
const Words kFuel{"سوخت", "Fuel", "الوقود"};
const Words kVows{"نذرها", "Vows", "النذور"};
const Words kLeague{"لیگ", "League", "الدوري"};
const Words kMenu{"منو", "Menu", "القائمة"};
const Words kLoading{"در حال دریافت…", "Loading…", "جارٍ التحميل…"};
const Words kNoInternet{"اتصال اینترنت برقرار نیست", "No internet connection", "لا يوجد اتصال بالإنترنت"};
const Words kServerDown{"ارتباط با سرور برقرار نشد", "The server cannot be reached", "تعذر الاتصال بالخادم"};
const Words kPleaseUpdate{"لطفاً بازی را به‌روز کنید", "Please update the game",
                          "يرجى تحديث اللعبة"};
const Words kUpdate{"به‌روزرسانی", "Update", "تحديث"};
const Words kDestination{"مقصد", "Destination", "الوجهة"};
const Words kActor{"عامل", "By", "المنفّذ"};
const Words kMonitor{"نمایش روی نقشه", "Show on the map", "اعرض على الخريطة"};
const Words kStart{"شروع عملیات", "Start the operation", "ابدأ العملية"};
const Words kBack{"بازگشت", "Back", "رجوع"};
const Words kDefenceSoon{"پدافند آماده می‌شود…", "Air defence getting ready…",
                         "الدفاع الجوي يستعد…"};
const Words kLocked{"قفل", "Locked", "مقفل"};
const Words kRanking{"رتبه‌بندی", "Ranking", "الترتيب"};
const Words kLogin{"ورود / ثبت‌نام", "Log in / sign up", "دخول / تسجيل"};
const Words kUserName{"نام کاربری", "User name", "اسم المستخدم"};
const Words kPassword{"رمز عبور", "Password", "كلمة المرور"};
// The hint in an empty login field; N stands for kMinLoginChars.
const Words kAtLeastChars{"دست‌کم N حرف", "At least N characters", "N أحرف على الأقل"};
const Words kConfirm{"تأیید", "Confirm", "تأكيد"};
const Words kClose{"بستن", "Close", "إغلاق"};
const Words kScores{"امتیاز لیگ", "League points", "نقاط الدوري"};
const Words kScoresAbout{
    "با ارتقای ساختمان‌ها و پیروزی در عملیات‌ها امتیاز لیگ "
    "بگیرید.",
    "Earn league points by upgrading buildings and winning operations.",
    "اكسب نقاط الدوري بتطوير المباني والفوز في العمليات."};
const Words kWhat{"؟", "?", "؟"};
}  // namespace text

}  // namespace onlinedata
