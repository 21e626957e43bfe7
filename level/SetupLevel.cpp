#include "level/SetupLevel.hpp"

#include <algorithm>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/World.hpp"
#include "level/LevelManager.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

namespace {

constexpr const char* kPickupType = "CoinPickup";
constexpr const char* kPickupId = "CoinID";

/// Every star pickup with its declared id setting, in hierarchy order.
struct Pickup {
    Component* component;
    const FieldInfo* id;
};

std::vector<Pickup> FindPickups() {
    std::vector<Pickup> out;
    World* world = World::Current();
    const TypeInfo* type = Registry::Instance().Find(kPickupType);
    if (!world || !type) return out;
    const FieldInfo* id = type->FindField(kPickupId);
    if (!id) return out;
    world->ForEachObject(
        [&](GameObject* go) {
            for (auto& c : go->components())
                if (c->typeInfo() == type) out.push_back({c.get(), id});
        },
        true);
    return out;
}

int ReadId(const Pickup& p) {
    DocumentWriter writer;
    Json j = p.id->write(p.component->typeInfo()->self(p.component), writer);
    return j.is_number_integer() ? j.get<int>() : -1;
}

}  // namespace

void SetupLevel::ActiveStar() {
    const auto& collected = LevelManager::activeStar;
    for (const Pickup& p : FindPickups()) {
        if (std::find(collected.begin(), collected.end(), ReadId(p)) != collected.end())
            p.component->gameObject()->SetActive(false);
    }
}

void SetupLevel::CreateStarID() {
    int next = 0;
    for (const Pickup& p : FindPickups()) {
        DocumentReader reader;
        p.id->read(p.component->typeInfo()->self(p.component), Json(next), reader);
        ++next;
    }
    starInScenesCount = next;
}

void SetupLevel::OnEnable() {
    ActiveStar();
    if (PlayerController* player = FindObjectOfType<PlayerController>()) {
        Transform* t = player->transform();
        if (LevelManager::currentPos != Vector3{0, 0, 0}) {
            t->SetPosition(LevelManager::currentPos);
        } else if (GameObject* start = starPos.Get()) {
            t->SetPosition(start->transform()->position());
            LevelManager::currentPos = start->transform()->position();
        }
    }
    if (CameraBounds* bounds = boundCamera.Get()) {
        if (GameObject* left = leftLimiter.Get()) {
            Vector3 p = left->transform()->position();
            left->transform()->SetPosition({bounds->left, p.y, p.z});
        }
        if (GameObject* right = rightLimiter.Get()) {
            Vector3 p = right->transform()->position();
            right->transform()->SetPosition({bounds->right, p.y, p.z});
        }
    }
}

}  // namespace starlock
