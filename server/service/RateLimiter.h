#pragma once
// Token buckets kept in memory, one per (class, key): a bucket holds up to `count` requests and
// refills evenly over the window. The clock is the service's, so tests can move time.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "service/Settings.h"

namespace server {

class RateLimiter {
  public:
    // Takes one request from the bucket. 0 when allowed, otherwise the whole seconds until the
    // next request would be (at least 1), for the Retry-After header.
    int64_t Take(std::string_view bucketClass, std::string_view key, const Limit& limit, int64_t nowMs);
    // Gives back one request taken before, when what it was taken for did not count after all
    // (a login that turned out right).
    void Refund(std::string_view bucketClass, std::string_view key, const Limit& limit);

  private:
    static std::string Id(std::string_view bucketClass, std::string_view key);
    struct Bucket {
        double tokens = 0;
        int64_t at = 0;
        Limit limit;  // its own class's, so pruning judges it by its own refill
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    int64_t lastPruneMs_ = INT64_MIN / 2;
};

// The key a client address is limited under: an IPv4 address as it is, an IPv6 address by its
// /64 prefix (what one home or one phone is given, so rotating within it gains nothing).
std::string AddressKey(const std::string& ip);

}  // namespace server
