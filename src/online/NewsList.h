#pragma once
#include <vector>

#include "online/News3.h"
#include "platform/core/Engine.h"

// What a tap on a row of the hub's lists (OnItemClickListenerNews) asks of the list that made
// the row (ListNewsController): the records it shows.
class NewsList : public sg::Component {
  public:
    virtual const std::vector<News3>& Items() const = 0;
};
