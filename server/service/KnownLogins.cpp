/*
 * Remembers when each name and address pair last logged in, in one map guarded by mutex_. Remember
 * makes room before adding a new pair to a full map; Contains does not refresh the time.
 */
#include "service/KnownLogins.h"

#include <algorithm>
#include <vector>

namespace server {

// The newline keeps pairs apart: without it "ab" with "c" and "a" with "bc" would share a key.
std::string KnownLogins::Key(std::string_view name, std::string_view address) {
    std::string key;
    key.reserve(name.size() + address.size() + 1);
    key.append(name).append(1, '\n').append(address);
    return key;
}

bool KnownLogins::Contains(std::string_view name, std::string_view address) const {
    std::lock_guard lock(mutex_);
    return lastUsed_.count(Key(name, address)) > 0;
}

void KnownLogins::Remember(std::string_view name, std::string_view address, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (lastUsed_.size() >= capacity_ && !lastUsed_.count(Key(name, address))) {
        // Rare: the oldest half goes, so this is not paid again for a long while.
        std::vector<int64_t> times;
        times.reserve(lastUsed_.size());
        for (const auto& [key, at] : lastUsed_) times.push_back(at);
        auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
        std::nth_element(times.begin(), middle, times.end());
        const int64_t cut = *middle;
        // With times 10, 20, 30 and 40 the cut is 30, so only 40 stays.
        std::erase_if(lastUsed_, [cut](const auto& entry) { return entry.second <= cut; });
    }
    lastUsed_[Key(name, address)] = nowMs;
}

std::size_t KnownLogins::Size() const {
    std::lock_guard lock(mutex_);
    return lastUsed_.size();
}

}  // namespace server
