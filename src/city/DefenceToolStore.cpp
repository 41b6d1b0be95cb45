#include "city/DefenceToolStore.h"

#include <algorithm>
#include <string>

#include "city/city_defence_data.h"
#include "platform/base/Log.h"
#include "platform/device/Prefs.h"
#include "platform/media/AudioSource.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

namespace city {

namespace {

// Part k of the items (a buy button, a price tag or an "in use" mark), if any.
sg::GameObject* ToolPart(const std::vector<sg::ObjectRef>& parts, int k) {
    return k < static_cast<int>(parts.size()) ? parts[k].Get() : nullptr;
}

}  // namespace

int DefenceToolStore::ToolInUse() const {
    if (!SaveAndLoad::DefToolNumber || SaveAndLoad::DefToolNumber->empty()) return 0;
    const int n = SavedNumbers::ReadInt(SaveAndLoad::DefToolNumber, "DefToolNumber");
    if (n < 0 || n >= static_cast<int>(gg_defToolsStore.size())) {
        sg::Log::Write("DefToolNumber " + *SaveAndLoad::DefToolNumber +
                       " is not a tool of the store; tool 0 is in use");
        return 0;
    }
    return n;
}

int DefenceToolStore::OwnedTool() const {
    const int tools = static_cast<int>(gg_defToolsStore.size());
    const int kept = sg::Prefs::GetInt(kOwnedToolKey, 0);
    if (kept < 0 || kept >= tools) {
        sg::Log::Write("the best defence tool kept, " + std::to_string(kept) +
                       ", is not a tool of the store");
        return ToolInUse();
    }
    // A save from before the tool bought was kept apart owns the tool in use.
    return std::max(kept, ToolInUse());
}

void DefenceToolStore::ShowTools() const {
    SaveAndLoad::LoadDefToolNumber();
    SavedNumbers::SetDefault(saved::DefToolNumber, "0");
    const int n = ToolInUse();
    const int owned = OwnedTool();
    const int lang = style::Language();
    for (int k = 0; k < static_cast<int>(gg_defToolsStore.size()); ++k) {
        const bool inUse = k == n;
        const bool retired = k >= 1 && k < owned && !inUse;
        const bool mine = k == 0 || k == owned;
        kit::Show(ToolPart(gg_defToolsMark, k), inUse);
        // The player's own tools are chosen ("Use"), the others bought ("Buy", with their price).
        sg::GameObject* buy = ToolPart(gg_defToolsBuy, k);
        kit::Show(buy, !inUse && !retired);
        kit::Show(ToolPart(gg_defToolsPrice, k), !inUse && !retired && (k == 0 || !mine));
        if (buy) kit::SetText(buy, (mine ? citydefence::text::kTake : citydefence::text::kBuy).In(lang));
    }
}

DefenceToolStore::Purchase DefenceToolStore::Buy(int i) {
    if (i < 0 || i >= static_cast<int>(gg_defToolsStore_Cost.size()) ||
        i >= static_cast<int>(gg_defToolsStore.size())) {
        sg::Log::Write("no defence tool " + std::to_string(i) + " in the store; nothing bought");
        return Purchase::NoSuchTool;
    }
    const int owned = OwnedTool();
    if (i >= 1 && i < owned) {
        sg::Log::Write("defence tool " + std::to_string(i) + " is retired by tool " + std::to_string(owned) +
                       "; nothing bought");
        return Purchase::Retired;
    }
    // The player's own tools cost nothing to choose again.
    const int cost = i == 0 || i == owned ? 0 : gg_defToolsStore_Cost[i];
    // Money is a decimal number: fractions from income and the exponent form of large amounts
    // both buy, and what is left keeps its fraction.
    SaveAndLoad::LoadMoney();
    const float money = cost > 0 ? SavedNumbers::ReadDecimal(SaveAndLoad::money, "money") : 0.0f;
    if (cost > 0 && static_cast<double>(money) < static_cast<double>(cost)) {
        sg::Log::Write("not enoghf money");
        return Purchase::NotEnoughMoney;
    }

    // A free tool takes nothing, so the money text is not rewritten (nor read: a balance below
    // zero still gets the free tool back).
    if (cost > 0) {
        SaveAndLoad::money = ValueCodec::FormatDecimal(money - static_cast<float>(cost));
        SaveAndLoad::SaveMoney();
    }
    SavedNumbers::StoreInt(saved::DefToolNumber, i);
    // The best tool bought is kept apart from the tool in use, which may now be another.
    const int best = std::max(owned, i);
    if (sg::Prefs::GetInt(kOwnedToolKey, 0) != best) {
        sg::Prefs::SetInt(kOwnedToolKey, best);
        sg::Prefs::Save();
    }
    return Purchase::Done;
}

void DefenceToolStore::PlayPurchaseSound() const {
    if (gg_defToolsStore.empty()) return;
    if (const sg::ObjectRef& first = gg_defToolsStore[0]) {
        if (auto* sound = first->GetComponent<sg::AudioSource>()) sound->Play();
    }
}

}  // namespace city
