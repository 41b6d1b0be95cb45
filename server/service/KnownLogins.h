#pragma once
// The places each player logged in from: a name and an address that logged in before keep their
// way in when others send wrong passwords for that name, or exhaust the address's limit from
// behind the same carrier's shared address. Kept in memory, at most `capacity` places; when full,
// the places not used for longest make room.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class KnownLogins {
  public:
    explicit KnownLogins(std::size_t capacity = 1'000'000) : capacity_(capacity) {}

    bool Contains(std::string_view name, std::string_view address) const;
    void Remember(std::string_view name, std::string_view address, int64_t nowMs);
    std::size_t Size() const;

    // The key of one place, also the key of its own limit.
    static std::string Key(std::string_view name, std::string_view address);

  private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, int64_t> lastUsed_;
    std::size_t capacity_;
};

}  // namespace server
