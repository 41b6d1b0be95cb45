/*
 * Holds the store's rows and wording as plain data, each text written three times: Persian,
 * English, Arabic. The panel builder makes one card per row and passes the row's position on as
 * the tool's number, so reordering rows changes what a number buys. A price of 0 turns the card's
 * button into "Use" and its tag into "Free".
 */
#include "city/city_defence_data.h"

namespace citydefence {

// clang-format off
std::span<const ToolRow> Tools() {
    // Static, because the returned span only points at these rows and they must outlive the call.
    // The card builder has four round colours and wraps round, so a fifth row would repeat the
    // first colour.
    static const ToolRow kTools[] = {
        {0, {"گلولهٔ معمولی", "Standard rounds", "طلقات عادية"},
            {"گلوله‌های خود توپ.", "The gun's own rounds.", "طلقات المدفع الأصلية."}},
        {2000, {"گلولهٔ رسام", "Tracer rounds", "طلقات كاشفة"},
               {"هر شلیک را بهتر به هدف می‌رساند.", "Every shot lands harder.", "كل طلقة تصيب بقوة أكبر."}},
        {5000, {"گلولهٔ انفجاری", "Explosive rounds", "طلقات متفجرة"},
               {"هواپیما با شلیک کمتری سقوط می‌کند.", "Aircraft fall with fewer hits.", "تسقط الطائرات بإصابات أقل."}},
        {12000, {"گلولهٔ سنگین", "Heavy flak", "قذائف ثقيلة"},
                {"قوی‌ترین گلولهٔ پدافند.", "The defence's strongest rounds.", "أقوى طلقات الدفاع."}},
    };
    return kTools;
}

namespace text {
const style::Words kTitle{"ابزار دفاعی", "Defence tools", "أدوات الدفاع"};
const style::Words kRule{"گلولهٔ در حال استفاده در توپ پدافند به کار می‌رود؛ گلوله‌ای که خریده‌اید از آن شما می‌ماند.",
                         "The rounds in use go into the gun of the air defence; rounds you have bought stay yours.",
                         "تُستعمل الطلقات المختارة في مدفع الدفاع الجوي، وتبقى الطلقات التي اشتريتها لك."};
const style::Words kOpen{"ابزار", "Tools", "الأدوات"};
const style::Words kBuy{"خرید", "Buy", "شراء"};
const style::Words kTake{"برگزیدن", "Use", "استعمال"};
const style::Words kFree{"رایگان", "Free", "مجاني"};
const style::Words kInUse{"در حال استفاده", "In use", "قيد الاستعمال"};
const style::Words kPower{"قدرت", "Power", "القوة"};
}  // namespace text
// clang-format on

}  // namespace citydefence
