/*
 * Keeps lists of made and waiting copies per key, and serves requests from the waiting ones before
 * building anything. The GetItem forms all go through Take, which wakes or instantiates a copy.
 * Despaw ends in GiveBack, at once or through a coroutine, and GiveBack puts the copy to sleep and
 * files it under the key recorded for its slot. A copy can call back into the pool while it wakes,
 * so Take looks at the free list again before returning it.
 */
#include "hazards/ContentMgr.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/Transform.hpp"

namespace starlock {

namespace {
std::uint64_t SlotKey(const engine::Object* o) {
    // Generation fills the high 32 bits and index the low ones: generation 2, index 5 gives
    // 0x200000005. The same index under another generation therefore never matches an older entry.
    return (static_cast<std::uint64_t>(o->SlotGeneration()) << 32) | o->SlotIndex();
}
}  // namespace

engine::GameObject* ContentMgr::GetItem(const std::string& itemType) {
    return Take(itemType, nullptr, nullptr);
}

engine::GameObject* ContentMgr::GetItem(const std::string& itemType, engine::Vector3 position) {
    engine::GameObject* go = Take(itemType, &position, nullptr);
    // A refused request leaves zObj on the copy from the earlier one.
    if (go) zObj = go;
    return go;
}

engine::GameObject* ContentMgr::GetItem(const std::string& itemType, engine::Vector3 position,
                                        engine::Quaternion rotation) {
    engine::GameObject* go = Take(itemType, &position, &rotation);
    if (go) zObj = go;
    return go;
}

engine::GameObject* ContentMgr::Take(const std::string& itemType, const engine::Vector3* position,
                                     const engine::Quaternion* rotation) {
    auto entry = std::find_if(contents.begin(), contents.end(),
                              [&](const ContentEntry& e) { return e.itemType == itemType; });
    if (entry == contents.end()) return nullptr;

    auto& free = _free[itemType];
    // Works from the back, so the copy given back last is reused first; entries destroyed while
    // waiting are dropped on the way.
    while (!free.empty()) {
        engine::GameObject* go = free.back().Get();
        free.pop_back();
        if (!go || go->IsDestroying()) continue;
        // Placed while still asleep so that its OnEnable already sees where it is.
        if (position) go->transform()->SetPosition(*position);
        if (rotation) go->transform()->SetRotation(*rotation);
        go->SetActive(true);
        // A copy that gave itself straight back while waking is in the free list again: handing
        // it out too would let two users share it.
        return IsFree(itemType, go) ? nullptr : go;
    }

    // Insertions into a std::map leave references to its elements valid, so `made` survives a
    // waking copy that calls the pool for another key.
    auto& made = _made[itemType];
    // Destroyed copies must leave the list before the size test, or they would use up the cap for
    // good. With maxCopies 64, 64 living copies refuse the next one.
    made.erase(std::remove_if(made.begin(), made.end(),
                              [](const engine::Ref<engine::GameObject>& r) {
                                  return !r.Get() || r.Get()->IsDestroying();
                              }),
               made.end());
    if (static_cast<int>(made.size()) >= maxCopies) {
        if (std::find(_capWarned.begin(), _capWarned.end(), itemType) == _capWarned.end()) {
            _capWarned.push_back(itemType);
            engine::Log::Warning("ContentMgr: '" + itemType + "' already has " + std::to_string(maxCopies) +
                                 " copies out (maxCopies); no more are made");
        }
        return nullptr;
    }

    auto prefab = engine::Prefab::Load(entry->go);
    if (!prefab) return nullptr;
    // The outer key is saved and put back because a waking copy may itself request an item, which
    // runs Take again inside Instantiate.
    const std::string* outer = _making;
    _making = &entry->itemType;
    engine::GameObject* go = engine::Instantiate(*prefab, position ? *position : engine::Vector3{},
                                                 rotation ? *rotation : engine::Quaternion::identity());
    _making = outer;
    if (!go) return nullptr;
    _keyOf[SlotKey(go)] = itemType;
    made.push_back(go);
    return IsFree(itemType, go) ? nullptr : go;
}

bool ContentMgr::IsFree(const std::string& itemType, const engine::GameObject* go) const {
    auto it = _free.find(itemType);
    if (it == _free.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [go](const auto& r) { return r.Get() == go; });
}

void ContentMgr::Despaw(engine::GameObject* go, float delay) {
    if (!go) return;
    if (delay <= 0) {
        GiveBack(go);
        return;
    }
    StartCoroutine(GiveBackLater(go, delay), "Despaw");
}

engine::Coroutine ContentMgr::GiveBackLater(engine::Ref<engine::GameObject> go, float delay) {
    co_await engine::WaitForSeconds{delay};
    // Tested after the wait, since the copy may have been destroyed in the meantime.
    if (go) GiveBack(go.Get());
}

void ContentMgr::GiveBack(engine::GameObject* go) {
    if (go->IsDestroying()) return;
    auto key = _keyOf.find(SlotKey(go));
    if (key == _keyOf.end() && _making) key = _keyOf.emplace(SlotKey(go), *_making).first;
    const std::string itemType = key != _keyOf.end() ? key->second : std::string();
    auto& free = _free[itemType];
    // This search makes a second return harmless, such as a delayed one that arrives while the
    // copy is already waiting.
    for (const auto& f : free)
        if (f.Get() == go) return;  // already back
    go->SetActive(false);
    free.push_back(go);
}

int ContentMgr::CopyCount(const std::string& itemType) const {
    auto it = _made.find(itemType);
    if (it == _made.end()) return 0;
    // Dead copies are filtered here because the list itself is pruned only when Take is about to
    // make a new copy.
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const auto& r) { return r.Get() && !r.Get()->IsDestroying(); }));
}

int ContentMgr::FreeCount(const std::string& itemType) const {
    auto it = _free.find(itemType);
    if (it == _free.end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return r.Get(); }));
}

}  // namespace starlock
