/*
 * Opens the store's details page for the application id in androidPackage.
 */
#include "services/UpdateGames.hpp"

#include "engine/Application.hpp"

namespace starlock {

void UpdateGames::OnPressMoreGameButton() {
    engine::Application::OpenURL("market://details?id=" + androidPackage);
}

}  // namespace starlock
