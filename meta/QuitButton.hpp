/*
 * Lets a scene's button end the program: Describe exposes QuitGame by name, and QuitGame asks the
 * engine to quit.
 */
#pragma once
/// Closes the game.

#include "engine/Behaviour.hpp"
#include "engine/Engine.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class QuitButton final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<QuitButton>& f) { f.Method("QuitGame", &QuitButton::QuitGame); }
    void QuitGame() { engine::Engine::Quit(); }
};

}  // namespace starlock
