#pragma once
#include <cstdint>
#include <exception>

#include "platform/base/Std20.h"

namespace sg {

class Scene;

// A timed sequence: a coroutine that waits in game time between its steps.
//   Sequence Blink() { img->SetActive(true); co_await Wait(0.5f); img->SetActive(false); }
//   StartSequence(Blink());
// The scene owns a started sequence and steps it in the delayed-call phase of the frame.
class Sequence {
  public:
    struct promise_type {
        Scene* scene = nullptr;
        uint64_t id = 0;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

  private:
    Handle h_;
};

// co_await Wait(s): resume after s seconds of game time (Wait(0): at the next delayed-call phase).
struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace sg
