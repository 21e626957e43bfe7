/*
 * Ties the component types of services/ to the registry, through which a scene's "type" string
 * such as "UpdateGames" finds its C++ class.
 */
#include "services/RegisterServices.hpp"

#include "engine/Registry.hpp"
#include "services/ADSManager.hpp"
#include "services/API.hpp"
#include "services/LevelLoadAD.hpp"
#include "services/MoreGameButton.hpp"
#include "services/MoreGameFullManager.hpp"
#include "services/More_games_button.hpp"
#include "services/MoregameItemUi.hpp"
#include "services/MoregameManager.hpp"
#include "services/UpdateGames.hpp"
#include "services/splControl.hpp"

namespace starlock {

void RegisterServices(engine::Registry& registry) {
    // The address of ResetShared is only handed over here, not called; MoregameManager does the
    // same, and the other types register without such a function.
    registry.Register<API>(&API::ResetShared);
    registry.Register<splControl>();
    registry.Register<ADSManager>();
    registry.Register<LevelLoadAD>();
    registry.Register<MoregameManager>(&MoregameManager::ResetShared);
    registry.Register<MoregameItemUi>();
    registry.Register<MoreGameFullManager>();
    // A separate class from MoreGameButton despite the similar name, so both lines are needed;
    // GameTypesTest fails if two types claim one name.
    registry.Register<More_games_button>();
    registry.Register<MoreGameButton>();
    registry.Register<UpdateGames>();
}

}  // namespace starlock
