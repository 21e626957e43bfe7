#pragma once
/// Timed sequences: C++20 coroutines owned by a behaviour and stepped by the engine once per
/// frame, after Update and before LateUpdate.
///
///     Coroutine Blink() {
///         co_await WaitForSeconds{0.5f};          // game time: stands still at time scale 0
///         co_await WaitForSecondsRealtime{1.0f};  // real time: runs on while paused
///         co_await NextFrame{};
///         co_await WaitUntil{[this] { return ready; }};
///         co_await OtherSequence();               // runs it to its end, then goes on
///     }
///
/// Every wait lasts at least until the next frame's resume point.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// Waits `seconds` of game time.
struct WaitForSeconds {
    float seconds = 0;
};
/// Waits `seconds` of real (unscaled) time.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
/// Waits one frame.
struct NextFrame {};
/// Waits until `condition` is true; it is checked once per frame at the resume point.
struct WaitUntil {
    std::function<bool()> condition;
};
/// Waits while `condition` is true.
struct WaitWhile {
    std::function<bool()> condition;
};

class Coroutine;

namespace detail {
enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Until, While, Child };
struct WaitState {
    WaitKind kind = WaitKind::None;
    float seconds = 0;    // duration as asked for
    double deadline = 0;  // filled in by the scheduler when the sequence suspends
    bool armed = false;   // deadline and frame recorded
    std::uint64_t frame = 0;
    std::function<bool()> condition;
};
}  // namespace detail

/// The return type of a timed sequence. Move-only; hand it to Behaviour::StartCoroutine.
class Coroutine {
public:
    struct promise_type {
        detail::WaitState wait;
        std::coroutine_handle<promise_type> child;  // a nested sequence being awaited
        std::exception_ptr error;

        /// Frames come from a pool of reused blocks: starting a sequence allocates nothing once
        /// a block of its size has been freed before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        /// Puts blocks in the pool ahead of need, so that the first sequences of a level allocate
        /// nothing either: at least `count` free blocks for frames of every size up to `bytes`.
        static void Reserve(std::size_t bytes, int count);

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w) {
            return Set(detail::WaitKind::GameSeconds, w.seconds);
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            return Set(detail::WaitKind::RealSeconds, w.seconds);
        }
        std::suspend_always await_transform(NextFrame) { return Set(detail::WaitKind::Frame, 0); }
        std::suspend_always await_transform(WaitUntil w) {
            wait = {};
            wait.kind = detail::WaitKind::Until;
            wait.condition = std::move(w.condition);
            return {};
        }
        std::suspend_always await_transform(WaitWhile w) {
            wait = {};
            wait.kind = detail::WaitKind::While;
            wait.condition = std::move(w.condition);
            return {};
        }
        std::suspend_always await_transform(Coroutine&& nested);

    private:
        std::suspend_always Set(detail::WaitKind kind, float seconds) {
            wait = {};
            wait.kind = kind;
            wait.seconds = seconds;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : _handle(h) {}
    Coroutine(Coroutine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (_handle) _handle.destroy();
    }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    Handle _handle;
};

inline std::suspend_always Coroutine::promise_type::await_transform(Coroutine&& nested) {
    wait = {};
    wait.kind = detail::WaitKind::Child;
    child = nested.Release();
    return {};
}

/// Identifies one running sequence; stays safe to use after it ends.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

}  // namespace engine
