#include "service/RateLimiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cmath>

namespace server {

namespace {
// Past this many buckets the full ones are dropped: a full bucket is the same as none.
constexpr size_t kPruneAt = 100000;
}  // namespace

std::string RateLimiter::Id(std::string_view bucketClass, std::string_view key) {
    std::string id;
    id.reserve(bucketClass.size() + key.size() + 1);
    id.append(bucketClass).append(1, '\n').append(key);
    return id;
}

void RateLimiter::Refund(std::string_view bucketClass, std::string_view key, const Limit& limit) {
    if (limit.count <= 0) return;
    std::lock_guard lock(mutex_);
    const auto it = buckets_.find(Id(bucketClass, key));
    if (it == buckets_.end()) return;  // pruned: it is full anyway
    it->second.tokens = std::min<double>(limit.count, it->second.tokens + 1.0);
}

std::string AddressKey(const std::string& ip) {
    in6_addr a{};
    if (ip.find(':') == std::string::npos || inet_pton(AF_INET6, ip.c_str(), &a) != 1) return ip;
    for (int i = 8; i < 16; ++i) a.s6_addr[i] = 0;
    char text[INET6_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET6, &a, text, sizeof text)) return ip;
    return std::string(text) + "/64";
}

int64_t RateLimiter::Take(std::string_view bucketClass, std::string_view key, const Limit& limit,
                          int64_t nowMs) {
    if (limit.count <= 0) return 0;
    const double perMs =
        static_cast<double>(limit.count) / (static_cast<double>(limit.windowSeconds) * 1000.0);
    const std::string id = Id(bucketClass, key);
    std::lock_guard lock(mutex_);
    // At most once a second, so a flood of distinct keys does not make every request walk them.
    if (buckets_.size() >= kPruneAt && nowMs - lastPruneMs_ >= 1000) {
        lastPruneMs_ = nowMs;
        // A bucket that has refilled by now under its own class's limit holds nothing worth
        // keeping: dropping it gives the same answer as keeping it.
        std::erase_if(buckets_, [&](const auto& entry) {
            const Bucket& b = entry.second;
            if (b.limit.windowSeconds <= 0) return true;
            const double rate = static_cast<double>(b.limit.count) / (b.limit.windowSeconds * 1000.0);
            return b.tokens + static_cast<double>(nowMs - b.at) * rate >= b.limit.count;
        });
    }
    auto [it, fresh] = buckets_.try_emplace(id, Bucket{static_cast<double>(limit.count), nowMs, limit});
    Bucket& b = it->second;
    if (!fresh && nowMs > b.at) {
        b.tokens = std::min<double>(limit.count, b.tokens + static_cast<double>(nowMs - b.at) * perMs);
        b.at = nowMs;
    }
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return 0;
    }
    const double waitMs = (1.0 - b.tokens) / perMs;
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(waitMs / 1000.0)));
}

}  // namespace server
