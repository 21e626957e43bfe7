/*
 * Routes the lives store's recovery message to a toast. g_owner remembers the instance that passed
 * CheckInstance, so destroying a rejected duplicate does not unhook the callback while the owner
 * lives.
 */
#include "meta/OurLivesManager.hpp"

#include "engine/LivesStore.hpp"
#include "services/API.hpp"

namespace starlock {
namespace {
engine::Ref<OurLivesManager> g_owner;
}

void OurLivesManager::Awake() {
    if (!CheckInstance()) return;
    g_owner = this;
    engine::LivesStore::onAllLivesRecovered = [](const std::string& message) { ShowToast(message); };
}

void OurLivesManager::OnDestroy() {
    if (!g_owner || g_owner.Get() == this) engine::LivesStore::onAllLivesRecovered = nullptr;
}

}  // namespace starlock
