/*
 * Picks a row's flag number by searching its actor text in table order.
 */
#include "online/online_data.h"

namespace onlinedata {

int FlagOf(std::string_view taskDo) {
    for (size_t i = 0; i < kFlagTexts.size(); ++i)
        if (taskDo.find(kFlagTexts[i]) != std::string_view::npos) return static_cast<int>(i);
    return kFlagCount - 1;
}

}  // namespace onlinedata
