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
#include "hazards/LaserDetect.hpp"
#include "hazards/LaseTweenning.hpp"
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
#include "hazards/tia.hpp"
#include "hazards/TopHammer.hpp"
#include "hazards/Water.hpp"
#include "hazards/WoodSpikes.hpp"

namespace starlock {

void RegisterHazards(engine::Registry& registry) {
    registry.Register<ContentMgr>("ContentMgr");
    registry.Register<LaserDetect>("LaserDetect");
    registry.Register<AutoLaser>("AutoLaser");
    registry.Register<LaseTweenning>("LaseTweenning");
    registry.Register<tia>("tia");
    registry.Register<Tess>("Tess");
    registry.Register<TessLaze>("TessLaze");
    registry.Register<Water>("Water");
    registry.Register<Cloud>("Cloud");
    registry.Register<CloudMovement>("CloudMovement");
    registry.Register<EventPointForHammer>("EventPointForHammer");
    registry.Register<TopHammer>("TopHammer");
    registry.Register<Screaming>("Screaming");
    registry.Register<SpawnObj>("SpawnObj");
    registry.Register<Arrow>("Arrow");
    registry.Register<BulletUp>("BulletUp");
    registry.Register<SpawnStone>("SpawnStone");
    registry.Register<StoneFly>("StoneFly");
    registry.Register<WoodSpikes>("WoodSpikes");
    registry.Register<cleanup::Destroy>("Destroy");
    registry.Register<DestroyObjectOverTime>("DestroyObjectOverTime");
    registry.Register<DestroyFinishedParticles>("DestroyFinishedParticles");
    registry.Register<DamageSounds>("DamageSounds");
    registry.Register<Bomb_Count_Down>("Bomb_Count_Down");
    registry.Register<Bomb_Trigger>("Bomb_Trigger");
    registry.Register<EnemyHealthManager>("EnemyHealthManager");
    registry.Register<RoundEnemyMove>("RoundEnemyMove");
    registry.Register<RoudEnemy_Hurt>("RoudEnemy_Hurt");
    registry.Register<HurtEnemy>("HurtEnemy");
    registry.Register<EnemyMovement>("EnemyMovement");
    registry.Register<SpiderClimb>("SpiderClimb");
    registry.Register<RedGreen>("RedGreen");
}

}  // namespace starlock
