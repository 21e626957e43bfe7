#include "framework/EffectPool.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Objects.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

namespace {

struct Pool {
    std::shared_ptr<const Prefab> prefab;
    std::vector<Ref<GameObject>> made;     // every live copy, resting or shown
    std::vector<Ref<GameObject>> resting;  // those waiting for a Show, the last rested on top
};

std::map<std::string, Pool, std::less<>>& Pools() {
    static std::map<std::string, Pool, std::less<>> pools;
    return pools;
}

// Drops copies destroyed since (by a scene load, or by anyone).
void Forget(Pool& pool) {
    std::erase_if(pool.made, [](const Ref<GameObject>& r) { return !r; });
    std::erase_if(pool.resting, [](const Ref<GameObject>& r) { return !r; });
}

std::shared_ptr<const Prefab> Template(Pool& pool, const std::string& path) {
    if (!pool.prefab) pool.prefab = Prefab::Load(path);
    return pool.prefab;
}

// A new copy, made under an inactive holder so that it does not wake, then left at the root
// inactive.
GameObject* MakeResting(const Prefab& prefab) {
    GameObject* holder = GameObject::Create("EffectPool");
    holder->SetActive(false);
    GameObject* copy = SceneLoader::Instantiate(prefab, holder->transform());
    if (copy) {
        copy->SetActive(false);
        copy->transform()->SetParent(nullptr, false);
        // Particle storage is made now, not on the first burst in play.
        for (ParticleSystem* ps : copy->GetComponentsInChildren<ParticleSystem>(true)) ps->Reserve();
    }
    Destroy(holder);
    return copy;
}

void Keep(Pool& pool, GameObject* copy) {
    pool.made.emplace_back(copy);
    // Every copy can rest at once: room for all of them now.
    if (pool.resting.capacity() < pool.made.size()) pool.resting.reserve(pool.made.capacity());
}

}  // namespace

void EffectPool::Warm(const std::string& path, int count) {
    if (path.empty() || count <= 0) return;
    Pool& pool = Pools()[path];
    Forget(pool);
    const auto prefab = Template(pool, path);
    if (!prefab) {
        Log::Error("EffectPool: cannot load the effect template '" + path + "'");
        return;
    }
    for (int i = 0; i < count; ++i) {
        GameObject* copy = MakeResting(*prefab);
        if (!copy) return;
        Keep(pool, copy);
        pool.resting.emplace_back(copy);
    }
}

GameObject* EffectPool::Show(const std::string& path, Vector3 position, Quaternion rotation) {
    auto& pools = Pools();
    auto it = pools.find(path);
    if (it == pools.end()) it = pools.emplace(path, Pool{}).first;
    Pool& pool = it->second;
    GameObject* copy = nullptr;
    while (!copy && !pool.resting.empty()) {
        copy = pool.resting.back().Get();
        pool.resting.pop_back();
    }
    if (copy) {
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
        copy->SetActive(true);
        return copy;
    }
    // None resting: a new copy, shown at once, kept for later.
    Forget(pool);
    const auto prefab = Template(pool, path);
    if (!prefab) return nullptr;
    copy = Instantiate(*prefab, position, rotation);
    if (copy) Keep(pool, copy);
    return copy;
}

bool EffectPool::Rest(GameObject* effect) {
    if (!effect) return false;
    const Ref<GameObject> ref(effect);
    for (auto& [path, pool] : Pools()) {
        if (std::find(pool.made.begin(), pool.made.end(), ref) == pool.made.end()) continue;
        if (std::find(pool.resting.begin(), pool.resting.end(), ref) != pool.resting.end()) return false;
        effect->SetActive(false);
        pool.resting.push_back(ref);
        return true;
    }
    return false;
}

int EffectPool::Resting(const std::string& path) {
    auto& pools = Pools();
    auto it = pools.find(path);
    if (it == pools.end()) return 0;
    return static_cast<int>(std::count_if(it->second.resting.begin(), it->second.resting.end(),
                                          [](const auto& r) { return !!r; }));
}

void EffectPool::Reset() {
    Pools().clear();
}

}  // namespace starlock
