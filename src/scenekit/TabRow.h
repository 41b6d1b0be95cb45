#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"

// A row of tabs over one view: the tab whose page is open shows in the main buttons' brass, the
// others in the quiet olive, and a press on a tab opens it (its own bindings still show the page).
class TabRow : public sg::Component {
    SG_COMPONENT(TabRow)
  public:
    std::vector<sg::ObjectRef> tabs;  // buttons made by kit::Layout::Press, in reading order
    int open = 0;

    void Start() override;
    // Shows tab `index` as the open one; an index outside the row is ignored with a log line.
    void Open(int index);

  private:
    void Paint();
};

namespace kit {
// Makes `tabs` one row of tabs (a TabRow on `owner`), the first one open.
TabRow& Tabs(sg::GameObject& owner, std::vector<sg::GameObject*> tabs);
}  // namespace kit
