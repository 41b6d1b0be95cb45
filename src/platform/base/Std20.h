#pragma once
// The pieces of C++20 the game uses that not every toolchain it is built with has in its library:
// the browser build's (clang 14 with its libc++) lacks <coroutine> and std::bit_cast. Both builds
// include this header instead of the standard ones. (Floating-point to_chars and from_chars, the
// third missing piece, are in NumberText.h.)
#include <cstring>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The same coroutine machinery under its earlier name, which this compiler also accepts: brought
// into std so that game code names it as the standard does.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace sg {

// The bits of `from` as a `To` of the same size (std::bit_cast where the library has it).
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace sg
