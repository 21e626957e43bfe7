#include "services/More_games_button.hpp"

#include "engine/Application.hpp"

namespace starlock {

void More_games_button::moregames() {
    engine::Application::OpenURL("market://search?q=pub:Quorvant");
}

}  // namespace starlock
