/*
 * Gives function-bound callbacks a fresh id that their copies carry, and compares callbacks by
 * that id first, otherwise by target slot, generation and method.
 */
#include "framework/EventCallback.hpp"

namespace starlock {

namespace {
std::uint64_t g_nextBindingId = 1;
}

EventCallback::EventCallback(engine::Object* target, Function function)
    : _function(function ? std::make_shared<const Function>(std::move(function)) : nullptr) {
    Bind(target);
    _bindingId = g_nextBindingId++;
}

bool EventCallback::operator==(const EventCallback& other) const {
    // Ids start at 1, so 0 marks a callback made without this constructor; a bound one with id 5
    // therefore never equals a method one.
    if (_bindingId != 0 || other._bindingId != 0) return _bindingId == other._bindingId;
    if (_methodType == nullptr || other._methodType == nullptr) {
        // Two empty callbacks are alike.
        return _methodType == other._methodType && empty() == other.empty();
    }
    return _targetSlot == other._targetSlot && _targetGeneration == other._targetGeneration &&
           *_methodType == *other._methodType && _method == other._method;
}

}  // namespace starlock
