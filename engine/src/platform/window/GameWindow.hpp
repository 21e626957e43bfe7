#pragma once
// The desktop window: SDL2 window and renderer, the frame loop, fullscreen, screenshots, the
// debug view toggle, focus handling and the --record input recorder.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/InputScript.hpp"

namespace engine {
class Engine;
struct RunnerOptions;
}  // namespace engine

namespace engine::window {

class GameWindow final {
public:
    /// Runs until the window is closed or the game quits; returns the exit code.
    static int Run(Engine& engine, const RunnerOptions& options);
};

}  // namespace engine::window
