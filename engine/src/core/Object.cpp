#include "engine/Object.hpp"

#include <vector>

namespace engine {
namespace detail {
ObjectSlotView g_objectSlots;
}  // namespace detail

namespace {
// One table for the whole process.
struct SlotTable {
    std::vector<detail::ObjectSlot> slots;
    std::vector<std::uint32_t> free;
};
SlotTable& Table() {
    static SlotTable t;
    return t;
}
void Publish(const SlotTable& t) {
    detail::g_objectSlots.slots = t.slots.data();
    detail::g_objectSlots.size = static_cast<std::uint32_t>(t.slots.size());
}
}  // namespace

Object::Object() {
    SlotTable& t = Table();
    if (!t.free.empty()) {
        _slot = t.free.back();
        t.free.pop_back();
    } else {
        _slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
        // Every slot can come back free: room for them all now, so that destroying objects in
        // play never grows the free list.
        if (t.free.capacity() < t.slots.capacity()) t.free.reserve(t.slots.capacity());
        Publish(t);
    }
    t.slots[_slot].object = this;
    _generation = t.slots[_slot].generation;
}

Object::~Object() {
    SlotTable& t = Table();
    detail::ObjectSlot& s = t.slots[_slot];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(_slot);
}

}  // namespace engine
