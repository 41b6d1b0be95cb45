/*
 * Keeps the game's pooled texts in one constant table, a row per id and a column per language, and
 * hands them out as one list per language. The row's position is the id, so the same id finds the
 * same text in each list. A list is built from its column at the first request and shared by
 * reference afterwards. FixedLabels is the other half: it pairs a scene's label numbers with pool
 * ids, which are then looked up in the list for the current language.
 */
#include "scenekit/TextPool.h"

#include <array>

namespace TextPool {
namespace {

// The table is sized by kSize, so the two have to grow together: a row too many does not compile,
// and a row too few would leave null pointers where Column expects texts. A new row belongs at the
// end, because inserting one shifts the ids after it and with them the offsets in FixedLabels.
struct Row {
    const char* fa;
    const char* en;
    const char* ar;
};

// One row per pool id, in id order. Persian uses ی and ک and the zero-width non-joiner where the
// spelling needs it (می‌کند); Arabic uses ي, ك and ى.
constexpr std::array<Row, kSize> kRows{{
    /* 0 */ {"پول کافی ندارید.", "Not enough money.", "ليس لديك مال كافٍ."},
    /* 1 */
    {"سطح شهر برای این ساختمان کافی نیست.", "Your city level is too low for this building.",
     "مستوى المدينة غير كافٍ لهذا المبنى."},
    /* 2 */ {"تأیید", "OK", "موافق"},
    /* 3 */ {"بازگشت", "Back", "رجوع"},
    /* 4 */ {"طلای کافی ندارید.", "Not enough gold.", "ليس لديك ذهب كافٍ."},
    /* 5 */ {"سطح شهر", "City level", "مستوى المدينة"},
    /* 6 */ {"پول", "Money", "المال"},
    /* 7 */ {"طلا", "Gold", "الذهب"},
    /* 8 */ {"انرژی", "Energy", "الطاقة"},
    /* 9 */ {"افتخار", "Glory", "المجد"},
    /* 10 */ {"بستن", "Close", "إغلاق"},
    /* 11 */ {"تجربه", "Experience", "الخبرة"},
    /* 12 */ {"ارتقای ساختمان", "Upgrade building", "تطوير المبنى"},
    /* 13 */ {"ساختمان", "Building", "المبنى"},
    /* 14 */ {"سطح", "Level", "المستوى"},
    /* 15 */ {"انرژی کافی ندارید.", "Not enough energy.", "ليس لديك طاقة كافية."},
    /* 16 */ {"هزینه", "Cost", "التكلفة"},
    /* 17 */ {"درآمد در دقیقه", "Income per minute", "الدخل في الدقيقة"},
    /* 18 */ {"سطح شهر مورد نیاز", "Required city level", "مستوى المدينة المطلوب"},
    /* 19 */ {"جایزه", "Reward", "المكافأة"},
    /* 20 */ {"منوی اصلی", "Main menu", "القائمة الرئيسية"},
    /* 21 */ {"قرارگاه", "Headquarters", "مقر القيادة"},
    /* 22 */ {"ساخت / ارتقا", "Build / Upgrade", "بناء / تطوير"},
    /* 23 */ {"دوباره خوش آمدید", "Welcome back", "مرحبًا بعودتك"},
    /* 24 */ {"درآمد در غیاب شما", "Income while you were away", "الدخل أثناء غيابك"},
    /* 25 */ {"دریافت", "Collect", "استلام"},
    /* 26 */ {"افتخار شما", "Your glory", "مجدك"},
    /* 27 */ {"حمله", "Attack", "هجوم"},
    /* 28 */ {"هنوز زود است: ۵۰ افتخار جمع کنید", "Not yet: gather 50 glory", "ليس بعد: اجمع ٥٠ نقطة مجد"},
    /* 29 */ {"حملهٔ هوایی", "Air strike", "غارة جوية"},
    /* 30 */ {"دفاع", "Defence", "الدفاع"},
    /* 31 */ {"داستان", "Story", "القصة"},
    /* 32 */ {"جایزهٔ روزانه", "Daily prize", "الجائزة اليومية"},
    /* 33 */ {"آمادگی دفاعی", "Readiness", "الجاهزية الدفاعية"},
    /* 34 */ {"سطح شهر بالا رفت!", "City level up!", "ارتفع مستوى المدينة!"},
    /* 35 */
    {"روی یک ساختمان ویران بزنید تا بازسازی شود.", "Tap a ruined building to rebuild it.",
     "اضغط على مبنى مدمر لإعادة بنائه."},
    /* 36 */ {"حداکثر سطح", "Max level", "أعلى مستوى"},
    /* 37 */
    {"ساختمان‌های بازسازی‌شده", "Rebuilt buildings", "المباني المعاد بناؤها"},
    /* 38 */
    {"انگشتتان را روی حروف بکشید تا کلمه‌های جدول را بسازید. "
     "هر کلمه‌ای که پیدا کنید، ردیف خودش را پر می‌کند.",
     "Drag your finger across the letter keys to make the words on the board. "
     "Each word you find fills its row.",
     "اسحب إصبعك على الحروف لتكوين كلمات اللوحة. كل كلمة تجدها تملأ صفها."},
    /* 39 */ {"مرحله‌ها", "Levels", "المراحل"},
    /* 40 */ {"نمایش یک کلمه", "Reveal a word", "اكشف كلمة"},
    /* 41 */ {"برنده شدید!", "You won!", "لقد فزت!"},
    /* 42 */ {"مرحلهٔ بعد", "Next level", "المرحلة التالية"},
    /* 43 */ {"بازی کلمات", "Word game", "لعبة الكلمات"},
    /* 44 */ {"شهر من", "My city", "مدينتي"},
    /* 45 */ {"اخبار و عملیات", "News & operations", "الأخبار والعمليات"},
    /* 46 */ {"پدافند هوایی", "Air defence", "الدفاع الجوي"},
    /* 47 */ {"لغو", "Cancel", "إلغاء"},
    /* 48 */ {"موشک‌ها", "Missiles", "الصواريخ"},
    /* 49 */ {"شلیک", "Launch", "إطلاق"},
    /* 50 */ {"افتخار کافی ندارید.", "Not enough glory.", "ليس لديك مجد كافٍ."},
    /* 51 */
    {"موشکی از این نوع باقی نمانده است.", "No missiles of this type left.", "لم يتبق أي صاروخ من هذا النوع."},
    /* 52 */ {"این نقشه هنوز قفل است.", "This campaign map is still locked.", "هذه الخريطة لا تزال مقفلة."},
    // Texts the scene builders set themselves (not fixed labels of a scene's text manager).
    /* 53 */ {"فروشگاه", "Store", "المتجر"},
    /* 54 */ {"لیگ", "League", "الدوري"},
    /* 55 */
    {"هر ساختمانی که می‌سازید و هر نبردی "
     "که می‌برید، امتیاز لیگ برایتان می‌آورد.",
     "Every building you put up and every battle you win earns you league points.",
     "كل مبنى تشيّده وكل معركة تكسبها يمنحانك نقاطًا في الدوري."},
    /* 56 */ {"حمایت از ما", "Support us", "ادعمنا"},
    /* 57 */
    {"این بازی با حمایت شما زنده می‌ماند و بهتر می‌شود.",
     "Your support keeps this game alive and makes it better.", "دعمك يبقي هذه اللعبة حية ويجعلها أفضل."},
    /* 58 */ {"صفحهٔ حمایت", "Donation page", "صفحة التبرع"},
    /* 59 */ {"کانال", "Channel", "القناة"},
    /* 60 */ {"کانال پشتیبانی", "Support channel", "قناة الدعم"},
    /* 61 */ {"گروه", "Group", "المجموعة"},
    /* 62 */ {"به بازی امتیاز بدهید", "Rate the game", "قيّم اللعبة"},
    /* 63 */ {"صفحهٔ بازی", "Game page", "صفحة اللعبة"},
    /* 64 */ {"بازی‌های دیگر ما", "Our other games", "ألعابنا الأخرى"},
    /* 65 */ {"در حال بارگذاری…", "Loading…", "جارٍ التحميل…"},
    /* 66 */
    {"از شهر خودتان شروع کنید: ویرانه‌ها را دوباره بسازید!",
     "Start with your city: rebuild the ruins!", "ابدأ بمدينتك: أعد إعمار ما تهدّم!"},
    /* 67 */
    {"به اخبار و عملیات سر بزنید؛ عملیات تازه در انتظار شماست.",
     "Visit news & operations: new operations are waiting for you.",
     "زر الأخبار والعمليات: عمليات جديدة بانتظارك."},
    /* 68 */
    {"از بازی لذت می‌برید؟ با حمایت خود کمک کنید بهتر شود.",
     "Enjoying the game? Your support helps make it better.", "هل أعجبتك اللعبة؟ دعمك يساعد على تحسينها."},
    /* 69 */ {"بازگشت به منو", "Back to menu", "العودة إلى القائمة"},
    /* 70 */
    {"این بخش به‌زودی فعال می‌شود.", "This section is coming soon.",
     "سيتوفر هذا القسم قريبًا."},
    /* 71 */ {"منو", "Menu", "القائمة"},
    /* 72 */ {"به ما بپیوندید", "Join us", "انضم إلينا"},
    /* 73 */ {"سنگر", "Sangar", "سنكر"},
    /* 74 */
    {"پیشرفت شما ذخیره نمی‌شود: "
     "فضای دستگاه پر است یا اجازهٔ نوشتن ندارد.",
     "Your progress cannot be saved: the device is full or refuses to write.",
     "لا يمكن حفظ تقدمك: الجهاز ممتلئ أو يرفض الكتابة."},
}};

// The member pointer picks the language, so one loop serves all three columns. The texts are
// copied into strings in row order, which keeps index and id equal.
std::vector<std::string> Column(const char* Row::*field) {
    std::vector<std::string> out;
    out.reserve(kRows.size());
    for (const Row& row : kRows) out.emplace_back(row.*field);
    return out;
}

}  // namespace

// The static list is filled on the first call and lives until the program ends, so callers may
// keep the reference. Its initialization runs once even if threads arrive together. The other two
// languages work the same way.
const std::vector<std::string>& Persian() {
    static const std::vector<std::string> texts = Column(&Row::fa);
    return texts;
}

const std::vector<std::string>& English() {
    static const std::vector<std::string> texts = Column(&Row::en);
    return texts;
}

const std::vector<std::string>& Arabic() {
    static const std::vector<std::string> texts = Column(&Row::ar);
    return texts;
}

// An unknown language gets an empty list instead of a fallback language, so a caller has to check
// the size before indexing. That list is static because the function returns a reference.
const std::vector<std::string>& ForLanguage(int lang) {
    static const std::vector<std::string> none;
    switch (lang) {
        case kPersian:
            return Persian();
        case kEnglish:
            return English();
        case kArabic:
            return Arabic();
        default:
            return none;
    }
}

// Each slot pairs a label's number in the scene with a pool id. The runs rely on neighbouring
// labels having neighbouring ids; moving a row in the table means checking the offsets here. A
// scene number without a case gets an empty list.
std::vector<LabelSlot> FixedLabels(int sceneNumber) {
    std::vector<LabelSlot> slots;
    switch (sceneNumber) {
        case kCityTexts:
            // Pool 15 is a message, so the second run starts one id later.
            for (int a = 1; a <= 10; ++a) slots.push_back({a, a + 4});
            // Label 11 takes id 16 (Cost) and label 32 takes id 37 (Rebuilt buildings). The run
            // before it ended with label 10 on id 14 (Level).
            for (int a = 11; a <= 32; ++a) slots.push_back({a, a + 5});
            break;
        case kWordTexts:
            // Labels 0 to 4 take ids 6 to 10, from Money to Close.
            for (int a = 0; a <= 4; ++a) slots.push_back({a, a + 6});
            // Labels 5 and 6 break the run, so they are given by named ids.
            slots.push_back({5, kLabelMainMenu});
            slots.push_back({6, kLabelHeadquarters});
            // The numbering picks up again further on: labels 7 to 10 take ids 39 to 42, from
            // Levels to Next level. Id 38, the long instruction, is not among the fixed labels.
            for (int a = 7; a <= 10; ++a) slots.push_back({a, a + 32});
            break;
        case kMenuTexts:
            // Labels 0 to 3 take ids 43 to 46: Word game, My city, News & operations and Air
            // defence.
            for (int a = 0; a <= 3; ++a) slots.push_back({a, a + 43});
            break;
        case kAttackStoreTexts:
            slots.push_back({0, kLabelMissiles});
            slots.push_back({1, kLabelLaunch});
            break;
        default:
            break;
    }
    return slots;
}

}  // namespace TextPool
