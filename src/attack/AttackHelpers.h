#pragma once
#include <cstddef>
#include <string_view>

// Small pieces that the attack components share.
namespace attack {

// Whether `index` addresses one of `size` entries; an index from the server, a saved file or
// the scene that does not gets one log line naming `what`, and the caller skips its step.
bool InRange(long long index, std::size_t size, std::string_view what);

}  // namespace attack
