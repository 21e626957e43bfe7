#include "hazards/RegisterHazards.hpp"

#include "engine/Registry.hpp"
#include "hazards/Bomb_Count_Down.hpp"
#include "hazards/Bomb_Trigger.hpp"
#include "hazards/ContentMgr.hpp"
#include "hazards/EnemyHealthManager.hpp"
#include "hazards/EnemyMovement.hpp"
#include "hazards/HurtEnemy.hpp"
#include "hazards/RedGreen.hpp"
#include "hazards/RoudEnemy_Hurt.hpp"
#include "hazards/RoundEnemyMove.hpp"
#include "hazards/SpiderClimb.hpp"

namespace starlock {

void RegisterHazards(engine::Registry& registry) {
    registry.Register<ContentMgr>("ContentMgr");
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
