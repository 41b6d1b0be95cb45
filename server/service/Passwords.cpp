/*
 * Hashes and checks passwords with libsodium, and makes session tokens. Hash and Verify each take
 * one slot of a shared semaphore before the costly work, wait for it no longer than wait_, and
 * report busy if none came free. The token functions take no slot. The constructor starts
 * libsodium, so build a Passwords before calling them.
 */
#include "service/Passwords.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace server {

namespace {
// The high half of each byte comes first: 0x3a becomes "3a".
std::string Hex(const unsigned char* bytes, size_t n) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = kHex[bytes[i] >> 4];
        out[2 * i + 1] = kHex[bytes[i] & 15];
    }
    return out;
}
}  // namespace

// Holds one hashing slot for the length of a hash.
struct Passwords::Slot {
    explicit Slot(Passwords& p) : p_(p), held_(p.slots_->try_acquire_for(p.wait_)) {}
    ~Slot() {
        // Releasing a slot that was never taken would let more hashes run at once than configured.
        if (held_) p_.slots_->release();
    }
    Passwords& p_;
    bool held_;
};

// Limits below libsodium's minimum are raised to it, since hashing would fail with them. 64 KiB
// becomes 65536 bytes.
Passwords::Passwords(uint64_t opsLimit, uint64_t memKib, int workers, int waitMs)
    : ops_(std::max<uint64_t>(opsLimit, crypto_pwhash_OPSLIMIT_MIN)),
      memBytes_(std::max<size_t>(static_cast<size_t>(memKib) * 1024, crypto_pwhash_MEMLIMIT_MIN)),
      wait_(waitMs) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
    // 0 workers means one per hardware thread; hardware_concurrency may itself return 0 when it
    // cannot tell, hence the floor of 1.
    const int n = workers > 0 ? workers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The count must not exceed the semaphore's template maximum of 4096.
    slots_ = std::make_unique<std::counting_semaphore<4096>>(std::min(n, 4096));
}

std::optional<std::string> Passwords::Hash(std::string_view password, bool& busy) {
    busy = false;
    Slot slot(*this);
    if (!slot.held_) {
        busy = true;
        return std::nullopt;
    }
    char out[crypto_pwhash_STRBYTES];
    // A failure here leaves `busy` false, which tells the caller that a lack of slots was not the
    // cause.
    if (crypto_pwhash_str(out, password.data(), password.size(), ops_, memBytes_) != 0) return std::nullopt;
    return std::string(out);
}

Passwords::Check Passwords::Verify(std::string_view storedHash, std::string_view password) {
    Slot slot(*this);
    if (!slot.held_) return Check::Busy;
    const std::string stored(storedHash);  // needs its terminating zero
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0 ? Check::Match
                                                                                           : Check::Mismatch;
}

bool Passwords::NeedsRehash(std::string_view storedHash) const {
    const std::string stored(storedHash);
    // The call returns 1 for other limits and -1 for a string it cannot read; both count as
    // needing a new hash.
    return crypto_pwhash_str_needs_rehash(stored.c_str(), ops_, memBytes_) != 0;
}

std::string Passwords::NewToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return Hex(bytes, sizeof bytes);
}

// The digest has no salt, so the same token gives the same text each time and a session can be
// found by it. A fast hash is enough because the token is 32 random bytes, not a chosen password.
std::string Passwords::TokenHash(std::string_view token) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return Hex(digest, sizeof digest);
}

}  // namespace server
