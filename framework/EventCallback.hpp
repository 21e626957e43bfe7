#pragma once
/// A listener of the event bus: a function with an identity, so that the callback a behaviour
/// registered can be found again and removed, and so that the bus can tell when the object it
/// calls into has been destroyed.

#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace starlock {

class EventCallback final {
public:
    /// What a listener receives: the posting component (may be null) and an optional value.
    using Function = std::function<void(engine::Component* sender, const std::any& param)>;

    /// An empty callback (the bus treats calling it as a failure of the listener).
    EventCallback() = default;

    /// Calls `method` on `target`. Two such callbacks are equal when they name the same method
    /// of the same object, however many times they were made.
    template <class T>
    requires std::is_base_of_v<engine::Object, T> EventCallback(T* target,
                                                                void (T::*method)(engine::Component*,
                                                                                  const std::any&))
        : _function(std::make_shared<const Function>(
              [target, method](engine::Component* s, const std::any& p) { (target->*method)(s, p); })) {
        SetTarget(target, method);
    }
    /// Calls `method` on `target`, ignoring sender and value.
    template <class T>
    requires std::is_base_of_v<engine::Object, T> EventCallback(T* target, void (T::*method)())
        : _function(std::make_shared<const Function>(
              [target, method](engine::Component*, const std::any&) { (target->*method)(); })) {
        SetTarget(target, method);
    }
    /// A function bound to `target` (may be null). Copies of it are equal to each other and to
    /// nothing else; the bus drops it once `target` has been destroyed.
    EventCallback(engine::Object* target, Function function);
    /// A function bound to no object; copies are equal to each other.
    explicit EventCallback(Function function) : EventCallback(nullptr, std::move(function)) {}

    /// No function to call.
    bool empty() const { return !_function || !*_function; }
    /// Made with an object that has since been destroyed.
    bool targetDestroyed() const { return _targetGeneration != 0 && !_target; }
    /// The object the callback calls into, or null (also once destroyed).
    engine::Object* target() const { return _target.Get(); }

    /// Calls the function. Throws std::bad_function_call when empty.
    void operator()(engine::Component* sender, const std::any& param) const {
        if (!_function) throw std::bad_function_call();
        (*_function)(sender, param);
    }

    /// Same object and same method (or copies of one bound function).
    bool operator==(const EventCallback& other) const;

private:
    template <class M>
    void SetTarget(engine::Object* target, M method) {
        static_assert(sizeof(M) <= sizeof(_method), "member function pointer too large");
        Bind(target);
        _methodType = &typeid(M);
        std::memcpy(_method.data(), &method, sizeof(M));
    }

    void Bind(engine::Object* target) {
        _target = target;
        if (target) {
            _targetSlot = target->SlotIndex();
            _targetGeneration = target->SlotGeneration();
        }
    }

    // Shared by copies: the bus copies its listeners for every post, which then allocates nothing.
    std::shared_ptr<const Function> _function;
    engine::Ref<engine::Object> _target;
    // The target's identity, kept after it is gone (a later object may reuse the slot).
    std::uint32_t _targetSlot = 0;
    std::uint32_t _targetGeneration = 0;
    const std::type_info* _methodType = nullptr;
    std::array<unsigned char, 32> _method{};
    std::uint64_t _bindingId = 0;  // for bound functions: shared by copies
};

}  // namespace starlock
