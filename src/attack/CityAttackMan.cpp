/*
 * Turns the saved campaign level into one of four list groups, once at Start. A level that is
 * unset, 0, -1 or unreadable leaves the list as the scene has it.
 */
#include "attack/CityAttackMan.h"

#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/ValueCodec.h"

SG_REGISTER(CityAttackMan) {
    r.Field("levelIdReset", &CityAttackMan::levelIdReset);
    r.Field("gg_cityItem", &CityAttackMan::gg_cityItem);
    r.Field("scrollItems", &CityAttackMan::scrollItems);
    r.Field("color", &CityAttackMan::color);
}

void CityAttackMan::Start() {
    SaveAndLoad::LoadAttLevel();
    const std::string level = SaveAndLoad::AttLevel.value_or("");
    if (level.empty() || level == "0" || level == "-1") return;
    const std::optional<int> parsed = ValueCodec::ParseInt(level);
    if (!parsed) {
        sg::Log::Write("AttLevel is not a number; the campaign list stays as it is");
        return;
    }
    if (levelIdReset.size() < 3 || gg_cityItem.size() < 4) {
        sg::Log::Write("the campaign list needs three thresholds and four groups");
        return;
    }
    const int n = *parsed;
    // Thresholds are inclusive, and the last group is the default when none fits. With thresholds
    // 10, 20 and 30, level 20 shows group 1 and level 31 shows group 3.
    int shown = 3;
    for (int g = 0; g < 3; ++g)
        if (n <= levelIdReset[g]) {
            shown = g;
            break;
        }
    for (auto& group : gg_cityItem) kit::Show(group, false);
    kit::Show(gg_cityItem[shown], true);
    for (int g = 0; g < shown; ++g) {
        sg::GameObject* group = gg_cityItem[g].Get();
        // The background belongs to the group's parent, so it stays visible while the group itself
        // is hidden.
        sg::GameObject* back = group ? group->Parent() : nullptr;
        if (auto* image = back ? back->GetComponent<sg::Image>() : nullptr) image->color = color;
    }
    // Group 0 needs no scrolling, and it would index kScrollToGroup at -1.
    if (shown == 0) return;
    if (auto* rect = scrollItems ? scrollItems->GetComponent<sg::UIRect>() : nullptr)
        rect->anchoredPosition = {0, kScrollToGroup[shown - 1]};
}
