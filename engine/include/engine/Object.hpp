#pragma once
/// Base of everything that lives in a scene, and the handles that read as null once it is gone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

/// Base of GameObject and Component. Each object takes a slot in one process-wide table;
/// the slot's generation changes when the object is freed, which is how `Ref` knows.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Index and generation of this object's slot; stable for its lifetime.
    std::uint32_t SlotIndex() const { return _slot; }
    std::uint32_t SlotGeneration() const { return _generation; }

    /// The live object in a slot, or null when the slot has moved on to another generation.
    /// Inline: every `Ref` read goes through it.
    static Object* FromSlot(std::uint32_t index, std::uint32_t generation);

private:
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;  // starts at 1 so that a default Ref (0) never matches
};
/// The process-wide slot table as `Ref` reads it (Object.cpp owns the storage and keeps this view
/// current). Constant-initialised, so objects made during static initialisation find it ready.
struct ObjectSlotView {
    const ObjectSlot* slots = nullptr;
    std::uint32_t size = 0;
};
extern ObjectSlotView g_objectSlots;
}  // namespace detail

inline Object* Object::FromSlot(std::uint32_t index, std::uint32_t generation) {
    const detail::ObjectSlotView& t = detail::g_objectSlots;
    if (index >= t.size) return nullptr;
    const detail::ObjectSlot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

/// A reference to an object or component that may be destroyed. Reads as null once the target
/// has been freed (at the end of the frame in which it was destroyed). Copyable, trivially small.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) {             // NOLINT: a Ref is made from a plain pointer everywhere
        if (p) {
            const Object* o = p;
            _index = o->SlotIndex();
            _generation = o->SlotGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const { return _generation ? static_cast<T*>(Object::FromSlot(_index, _generation)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { _index = _generation = 0; }

private:
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;  // 0 = never set
};

}  // namespace engine
