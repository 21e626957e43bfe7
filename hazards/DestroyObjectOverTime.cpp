#include "hazards/DestroyObjectOverTime.hpp"

#include "engine/GameObject.hpp"
#include "engine/Time.hpp"
#include "hazards/ContentMgr.hpp"

namespace starlock {

using namespace engine;

void DestroyObjectOverTime::Awake() {
    _startLifetime = lifetime;
}

void DestroyObjectOverTime::OnEnable() {
    // A reused copy would otherwise arrive with its count already spent and go back at once.
    lifetime = _startLifetime;
}

void DestroyObjectOverTime::Update() {
    lifetime -= Time::deltaTime;
    if (lifetime < 0) ContentMgr::Instance()->Despaw(gameObject(), 0);
}

}  // namespace starlock
