/*
 * Gives each tab's button a click callback that calls Open, which stores the index and repaints
 * the row. Paint derives every colour from `open`, the one piece of state. The list has to be
 * filled before Start, since callbacks are added only there.
 */
#include "scenekit/TabRow.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenekit/SceneStyle.h"

SG_REGISTER(TabRow) {
    r.Field("tabs", &TabRow::tabs);
    r.Field("open", &TabRow::open);
    r.Op("Open", &TabRow::Open);
}

// An entry that is empty or has no Button is skipped but keeps its index.
void TabRow::Start() {
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        auto* button = tabs[i] ? tabs[i]->GetComponent<sg::Button>() : nullptr;
        if (!button) continue;
        // The Ref is tested at the press, so a button that outlives the row does nothing.
        sg::Ref<TabRow> self(this);
        button->onClickFn.push_back([self, i] {
            if (self) self->Open(i);
        });
    }
    Paint();
}

void TabRow::Open(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) {
        sg::Log::Write("tabs " + gameObject().Path() + ": no tab " + std::to_string(index));
        return;
    }
    open = index;
    Paint();
}

void TabRow::Paint() {
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        sg::GameObject* tab = tabs[i].Get();
        if (!tab) continue;
        const bool isOpen = i == open;
        if (auto* face = tab->GetComponent<sg::Image>())
            face->color = isOpen ? style::kAccent : style::kSecondary;
        if (sg::GameObject* label = tab->FindChild("Label"))
            if (auto* text = label->GetComponent<sg::Text>())
                text->color = isOpen ? style::kDarkText : style::kText;
    }
}

namespace kit {
TabRow& Tabs(sg::GameObject& owner, std::vector<sg::GameObject*> tabs) {
    auto* row = owner.AddComponent<TabRow>();
    for (sg::GameObject* tab : tabs) row->tabs.emplace_back(tab);
    return *row;
}
}  // namespace kit
