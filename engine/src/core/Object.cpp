#include "engine/Object.hpp"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// One table for the whole process. Generations start at 1 so a default Ref (0) never matches.
struct SlotTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};
SlotTable& Table() {
    static SlotTable t;
    return t;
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
    }
    t.slots[_slot].object = this;
    _generation = t.slots[_slot].generation;
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[_slot];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(_slot);
}

Object* Object::FromSlot(std::uint32_t index, std::uint32_t generation) {
    SlotTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
