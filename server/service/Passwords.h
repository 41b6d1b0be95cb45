#pragma once
// Password hashes (Argon2id) and session tokens. Hashing is memory-hard on purpose, so only a
// fixed number of hashes run at once; a request that cannot get a slot in time is told the
// server is busy instead of piling up memory.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

namespace server {

class Passwords {
  public:
    Passwords(uint64_t opsLimit, uint64_t memKib, int workers, int waitMs);

    enum class Check { Match, Mismatch, Busy };
    // The stored form ("$argon2id$..."), or nothing when busy or out of memory (`busy` says which).
    std::optional<std::string> Hash(std::string_view password, bool& busy);
    Check Verify(std::string_view storedHash, std::string_view password);
    // True when the stored hash was made with other limits than the current ones.
    bool NeedsRehash(std::string_view storedHash) const;

    // 32 random bytes as 64 lowercase hex digits, and the hash under which it is stored.
    static std::string NewToken();
    static std::string TokenHash(std::string_view token);

  private:
    struct Slot;
    uint64_t ops_;
    size_t memBytes_;
    std::chrono::milliseconds wait_;
    std::unique_ptr<std::counting_semaphore<4096>> slots_;
};

}  // namespace server
