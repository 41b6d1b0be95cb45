#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace city {

// The defence tools store, a part of the city manager (TopGameMan, which names these links for
// the scene and the runner): the bullets of the defence mission's gun, bought with money. Owning
// tool n retires tools 1 to n - 1; the tools above n stay for sale. The free tool 0 and the tool
// bought are the player's: either is chosen for nothing, and choosing tool 0 never gives the
// bought one back to the store.
class DefenceToolStore {
  public:
    // The tools panel's items: item i is tool i; item 0 carries the purchase sound. One price per
    // item, and each item's buy button, price tag and "in use" mark.
    std::vector<sg::ObjectRef> gg_defToolsStore;
    std::vector<int> gg_defToolsStore_Cost;
    std::vector<sg::ObjectRef> gg_defToolsBuy, gg_defToolsPrice, gg_defToolsMark;

    // Where the best tool bought is kept once another is in use (DefToolNumber holds the tool in
    // use only).
    static constexpr std::string_view kOwnedToolKey = "DefToolOwned";

    // The tool in use by the saved DefToolNumber: none saved is tool 0, and so is a number that
    // is not a tool of the store (with a log line); the saved text is left as it is.
    int ToolInUse() const;
    // The best tool the player has bought (0: none), within the store.
    int OwnedTool() const;
    // Marks the tool in use on the items, writing "0" when none was ever chosen; the player's own
    // tools offer "Use", the others "Buy" with their price, the retired ones nothing.
    void ShowTools() const;

    enum class Purchase {
        NoSuchTool,      // not a tool of the store (logged)
        Retired,         // retired by the tool bought (logged)
        NotEnoughMoney,  // the money does not reach the price (logged)
        Done,            // in use now, paid if it had a price
    };
    // Puts tool i in use, paying its price from the saved money unless it is the player's own.
    Purchase Buy(int i);
    // The purchase sound, on item 0.
    void PlayPurchaseSound() const;
};

}  // namespace city
