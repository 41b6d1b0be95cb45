/*
 * Keeps reset callbacks sorted on insertion, so running them is a plain front-to-back walk.
 */
#include "platform/base/ProcessState.h"

#include <algorithm>
#include <vector>

namespace sg {
namespace {
// Built on first use, so static initializers elsewhere, like Log.cpp's, can register at any time.
std::vector<std::pair<int, std::function<void()>>>& Resets() {
    static std::vector<std::pair<int, std::function<void()>>> resets;
    return resets;
}
}  // namespace

void RegisterProcessReset(std::function<void()> reset, int order) {
    auto& rs = Resets();
    // Equal orders run in registration order: adding 0 to {-1, 0, 5} lands before 5.
    auto at = std::upper_bound(rs.begin(), rs.end(), order, [](int o, const auto& e) { return o < e.first; });
    rs.insert(at, {order, std::move(reset)});
}

void ResetProcessState() {
    for (auto& r : Resets()) r.second();
}

}  // namespace sg
