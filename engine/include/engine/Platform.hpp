#pragma once
/// The desktop platform: the window loop on SDL2 and the modules every run needs.

#include <string>

namespace engine {

class Engine;
class Registry;
struct RunnerOptions;

namespace platform {

/// Registers the engine's component types of every module (physics, drawing, UI, audio,
/// tweens and animators).
void RegisterEngineTypes(Registry& registry);
/// Adds physics, tweens, drawing, UI, audio and input modules (headless: no window, no device).
void InstallModules(Engine& engine, const RunnerOptions& options);
/// False with a message when an option the modules read was invalid (the --ads script).
bool CheckModules(Engine& engine, std::string& error);
/// A message box for the player (before any window exists); the log when there is no display.
void ShowAlert(const std::string& text);
/// Runs the window until the player quits. Returns the exit code.
int RunWindowed(Engine& engine, const RunnerOptions& options);
/// After a headless run: writes --screenshot if asked. False (with an error logged) when the
/// screenshot could not be written.
bool AfterHeadless(Engine& engine, const RunnerOptions& options);

}  // namespace platform
}  // namespace engine
