/*
 * Hands the hazard component types to the engine's registry in one function. Each type is passed
 * as a template argument, so its header is included above, and a new component needs both an
 * include and a line in the function. ProjectileHit and ProjectileFlight have no line because they
 * are plain helpers used by behaviours, not behaviours themselves.
 */
#include "hazards/RegisterHazards.hpp"

#include "engine/Registry.hpp"
#include "hazards/Arrow.hpp"
#include "hazards/AutoLaser.hpp"
#include "hazards/Bomb_Count_Down.hpp"
#include "hazards/Bomb_Trigger.hpp"
#include "hazards/BulletUp.hpp"
#include "hazards/Cloud.hpp"
#include "hazards/CloudMovement.hpp"
#include "hazards/ContentMgr.hpp"
#include "hazards/DamageSounds.hpp"
#include "hazards/Destroy.hpp"
#include "hazards/DestroyFinishedParticles.hpp"
#include "hazards/DestroyObjectOverTime.hpp"
#include "hazards/EnemyHealthManager.hpp"
#include "hazards/EnemyMovement.hpp"
#include "hazards/EventPointForHammer.hpp"
#include "hazards/HurtEnemy.hpp"
#include "hazards/LaseTweenning.hpp"
#include "hazards/LaserDetect.hpp"
#include "hazards/RedGreen.hpp"
#include "hazards/RoudEnemy_Hurt.hpp"
#include "hazards/RoundEnemyMove.hpp"
#include "hazards/Screaming.hpp"
#include "hazards/SpawnObj.hpp"
#include "hazards/SpawnStone.hpp"
#include "hazards/SpiderClimb.hpp"
#include "hazards/StoneFly.hpp"
#include "hazards/Tess.hpp"
#include "hazards/TessLaze.hpp"
#include "hazards/TopHammer.hpp"
#include "hazards/Water.hpp"
#include "hazards/WoodSpikes.hpp"
#include "hazards/tia.hpp"

namespace starlock {

void RegisterHazards(engine::Registry& registry) {
    // ProjectileHit::FindPool searches the scene for this type; where there is none, spent
    // projectiles are destroyed instead of given back.
    registry.Register<ContentMgr>();
    registry.Register<LaserDetect>();
    registry.Register<AutoLaser>();
    registry.Register<LaseTweenning>();
    registry.Register<tia>();
    registry.Register<Tess>();
    registry.Register<TessLaze>();
    registry.Register<Water>();
    registry.Register<Cloud>();
    registry.Register<CloudMovement>();
    registry.Register<EventPointForHammer>();
    registry.Register<TopHammer>();
    registry.Register<Screaming>();
    registry.Register<SpawnObj>();
    registry.Register<Arrow>();
    registry.Register<BulletUp>();
    registry.Register<SpawnStone>();
    registry.Register<StoneFly>();
    registry.Register<WoodSpikes>();
    // Qualified because this type lives in the nested namespace cleanup.
    registry.Register<cleanup::Destroy>();
    registry.Register<DestroyObjectOverTime>();
    registry.Register<DestroyFinishedParticles>();
    registry.Register<DamageSounds>();
    // RoundEnemyMove looks for this type on its own object and enables it during a chase when
    // IsaBomb is set.
    registry.Register<Bomb_Count_Down>();
    registry.Register<Bomb_Trigger>();
    // HurtEnemy looks for this type on the object that entered it, RoudEnemy_Hurt on its own
    // object; both log a warning when it is absent.
    registry.Register<EnemyHealthManager>();
    registry.Register<RoundEnemyMove>();
    registry.Register<RoudEnemy_Hurt>();
    registry.Register<HurtEnemy>();
    registry.Register<EnemyMovement>();
    registry.Register<SpiderClimb>();
    registry.Register<RedGreen>();
}

}  // namespace starlock
