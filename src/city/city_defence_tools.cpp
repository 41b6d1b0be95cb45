// The defence tool store: a row of tool cards, the first at the start of the line. Each card's
// buy button, price tag and "in use" mark are linked to the city manager, which shows and hides
// them; card 0 also carries the purchase sound.
#include "city/city_defence_tools.h"

#include <string>

#include "city/TopGameMan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"

using namespace sg;
using style::Say;

namespace {

namespace words = citydefence::text;

constexpr Color kCardBack = style::kInset;
constexpr Color kMoney = style::kGood;
constexpr Color kPipOn = style::kHint;
constexpr Color kPipOff = style::kEmptyBar;
// The rounds' colours, from plain brass to the heavy flak's red.
constexpr Color kRoundColors[] = {
    {0.80f, 0.66f, 0.36f, 1}, {0.95f, 0.80f, 0.30f, 1}, {0.95f, 0.50f, 0.18f, 1}, {0.85f, 0.22f, 0.16f, 1}};
constexpr float kItemWidth = 214, kItemGap = 224;

// One tool's card: the round, its name, what it does, its power, the buy button, the price and
// the "in use" mark (the last three linked to the city manager).
GameObject& ToolItem(GameObject& row, const kit::Layout& u, TopGameMan& top, int k, int count, float x) {
    const citydefence::ToolRow& tool = citydefence::Tools()[k];
    GameObject& item =
        ui::Picture(row, "Tool" + std::to_string(k), {u.X(x), 0}, {kItemWidth, 380}, kCardBack, "rounded")
            .gameObject();
    ui::Picture(item, "Round", {0, 150}, {64, 64}, kRoundColors[k % 4], "circle");
    u.Caption(item, "Name", Say(tool.name), {0, 95}, {kItemWidth - 12, 36}, 24, style::kText);
    u.Caption(item, "About", Say(tool.about), {0, 30}, {kItemWidth - 12, 90}, 22, style::kMutedText);
    GameObject& power = ui::Box(item, "Power", {0, -35}, {kItemWidth - 20, 30});
    u.Caption(power, "Caption", Say(words::kPower), {u.X(-62), 0}, {90, 30}, 22, style::kText, u.Lead());
    for (int p = 0; p < count; ++p)
        ui::Picture(power, "Pip" + std::to_string(p), {u.X(10.0f + 26 * p), 0}, {20, 20},
                    p <= k ? kPipOn : kPipOff, "circle");
    kit::PassPresses(item);

    // After PassPresses: the buy button takes presses.
    Button& buy = u.Press(item, "Buy", Say(tool.price > 0 ? words::kBuy : words::kTake), {0, -140}, {200, 84},
                          style::kAccent, 24, &top, "BuyDefenceTool", {std::to_string(k)});
    GameObject& price =
        ui::Picture(item, "Price", {0, -78}, {180, 36}, {0.06f, 0.08f, 0.07f, 1}, "rounded").gameObject();
    if (tool.price > 0) {
        ui::Picture(price, "Coin", {u.X(-66), 0}, {26, 26}, kMoney, "circle");
        u.Caption(price, "Amount", style::Digits(tool.price), {u.X(14), 0}, {130, 36}, 24, kMoney);
    } else {
        u.Caption(price, "Amount", Say(words::kFree), {0, 0}, {170, 36}, 22, kMoney);
    }
    kit::PassPresses(price);
    GameObject& mark =
        ui::Picture(item, "InUse", {0, -140}, {200, 84}, style::kSecondary, "rounded").gameObject();
    u.Caption(mark, "Text", "\u2713 " + Say(words::kInUse), {0, 0}, {190, 70}, 24, style::kText);
    kit::PassPresses(mark);
    mark.SetActive(false);
    top.gg_defToolsBuy.emplace_back(&buy.gameObject());
    top.gg_defToolsPrice.emplace_back(&price);
    top.gg_defToolsMark.emplace_back(&mark);
    return item;
}

}  // namespace

void BuildDefenceTools(GameObject& canvas, TopGameMan& top, GameObject& defenceCard) {
    const kit::Layout u;
    GameObject* card = nullptr;
    GameObject& panel = kit::Popup(canvas, "DefenceTools", {940, 600}, card);
    u.Caption(*card, "Title", Say(words::kTitle), {0, 258}, {800, 52}, 40, style::kAccent);
    u.Caption(*card, "Rule", Say(words::kRule), {0, 218}, {900, 32}, 22, style::kMutedText);

    GameObject& row = ui::Box(*card, "Tools", {0, 10}, {900, 380});
    const auto tools = citydefence::Tools();
    const int count = static_cast<int>(tools.size());
    top.gg_defToolsStore.clear();
    top.gg_defToolsStore_Cost.clear();
    top.gg_defToolsBuy.clear();
    top.gg_defToolsPrice.clear();
    top.gg_defToolsMark.clear();
    for (int k = 0; k < count; ++k) {
        GameObject& item =
            ToolItem(row, u, top, k, count, (static_cast<float>(k) - (count - 1) / 2.0f) * kItemGap);
        top.gg_defToolsStore.emplace_back(&item);
        top.gg_defToolsStore_Cost.push_back(tools[k].price);
    }
    if (!top.gg_defToolsStore.empty()) kit::Sound(*top.gg_defToolsStore[0], "coin");

    u.Press(*card, "Close", style::Text(TextPool::kLabelClose), {0, -245}, {240, 84}, style::kSecondary, 26,
            &top, "HideDefenceDet");
    top.gg_defDet = &panel;

    // The way in on the defence-mode card; the readiness box is the other (the city's panels).
    u.Press(defenceCard, "Tools", Say(words::kOpen), {u.X(-160), -40}, {240, style::kCardTap},
            style::kSecondary, 28, &top, "ShowDefenceDet");
}
