/*
 * Defines the on-screen words of the community task, forest and advert panels, each entry giving
 * the same phrase in Persian, English and Arabic, in that order. The header must stay included:
 * its extern declarations give these const objects external linkage, and without them each would
 * be private to this file and other users would fail to link.
 */
#include "online/task_data.h"

namespace taskdata::text {

const Words kTaskButton{"مأموریت همگانی", "Community task", "المهمة الجماعية"};
const Words kForestButton{"جنگل همگانی", "Community forest", "الغابة الجماعية"};
const Words kAdvertButton{"تبلیغ و جایزه", "Advert and prize", "إعلان وجائزة"};
// Same three phrases as kTaskButton, as kForestTitle repeats kForestButton; they are separate
// objects, so a rewording has to be made in both places to keep button and title alike.
const Words kTaskTitle{"مأموریت همگانی", "Community task", "المهمة الجماعية"};
// The Persian word holds an invisible zero-width non-joiner, as several below do; retyping without
// it joins the letters and changes how the word is drawn.
const Words kParticipants{"شرکت‌کنندگان", "Players taking part", "المشاركون"};
const Words kCount{"انجام‌شده", "Done so far", "المنجز"};
const Words kReward{"جایزه (طلا)", "Reward (gold)", "الجائزة (ذهب)"};
const Words kPacksNeeded{"بسته‌های لازم", "Packs needed", "الحزم المطلوبة"};
const Words kPacksMade{"بسته‌های ساخته‌شده", "Packs made", "الحزم المنجزة"};
const Words kMyPacks{"بسته‌های من", "My packs", "حزمي"};
const Words kMyViews{"بازدیدهای من", "My views", "مشاهداتي"};
const Words kTimeLeft{"زمان باقی‌مانده", "Time left", "الوقت المتبقي"};
const Words kAddView{"یک بازدید", "Add a view", "أضف مشاهدة"};
const Words kReloadPicture{"تصویر", "Picture", "الصورة"};
const Words kNews{"اخبار", "News", "الأخبار"};
const Words kClose{"بستن", "Close", "إغلاق"};
const Words kRewardTitle{"مأموریت انجام شد!", "Task complete!", "اكتملت المهمة!"};
const Words kCollect{"دریافت", "Collect", "استلام"};
const Words kNoInternet{"اتصال اینترنت برقرار نیست", "No internet connection", "لا يوجد اتصال بالإنترنت"};
const Words kForestTitle{"جنگل همگانی", "Community forest", "الغابة الجماعية"};
const Words kIncome{"درآمد", "Income", "الدخل"};
const Words kHelp{"راهنما", "Help", "مساعدة"};
// The layout tool splits this Persian line differently on each pass, so it is left as written.
// clang-format off
const Words kForestHelp{
    "هر بازدید شما یک نهال به جنگل شهر اضافه می‌کند؛ با هر بسته درخت تازه‌ای می‌روید.",
    "Every view you add plants a sapling in the city's forest; each pack grows a new tree.",
    "كل مشاهدة تضيفها تزرع شتلة في غابة المدينة؛ وكل حزمة تنبت شجرة جديدة."};
// clang-format on
const Words kOpenAdvert{"مشاهده", "Open", "فتح"};
const Words kAdvertAbout{"با مشاهدهٔ تبلیغ جایزه بگیرید", "Open the advert to earn a prize",
                         "افتح الإعلان لتربح جائزة"};

}  // namespace taskdata::text
