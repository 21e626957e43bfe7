#pragma once
/// Game time and real time. Values are set by the engine each frame; game code reads them.
/// In headless runs "real" time is the sum of the fixed frame times, so runs repeat exactly.

#include <cstdint>

namespace engine {

struct Time final {
    /// Game seconds of the current frame (fixedDeltaTime inside FixedUpdate); 0 at time scale 0.
    static inline float deltaTime = 0;
    /// Real seconds of the current frame, whatever the time scale.
    static inline float unscaledDeltaTime = 0;
    /// deltaTime smoothed over recent frames.
    static inline float smoothDeltaTime = 0;
    /// Seconds per physics step (default 0.02).
    static inline float fixedDeltaTime = 0.02f;
    /// Longest game-time step one frame may take (default 1/3 s); longer frames are cut.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    /// Game seconds since start (frame start; inside FixedUpdate the fixed step's time).
    static inline double time = 0;
    /// Game seconds at the current fixed step.
    static inline double fixedTime = 0;
    /// Real seconds since start.
    static inline double realtimeSinceStartup = 0;
    /// Real seconds since start, at the start of this frame.
    static inline double unscaledTime = 0;
    /// 1 = normal speed, 0 = stopped. Negative values are treated as 0.
    static inline float timeScale = 1;
    /// A second factor on game time, apart from timeScale (which pauses and resumes set): the
    /// game's assist mode slows play with it. 1 = normal; values outside (0, 1] are treated as 1.
    /// Real-time waits and unscaled tweens (the pages) are not affected.
    static inline float gameSpeed = 1;
    /// Frames since start.
    static inline std::uint64_t frameCount = 0;
    /// True while the engine runs fixed steps.
    static inline bool inFixedTimeStep = false;
    /// Game time past the last fixed step, as a fraction of fixedDeltaTime (0 up to 1), set after
    /// the frame's fixed steps. Drawing blends interpolated bodies by it.
    static inline float fixedStepFraction = 0;

    /// Back to start-up values (tests and the runner call it).
    static void Reset() {
        deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        time = fixedTime = realtimeSinceStartup = unscaledTime = 0;
        timeScale = 1;
        gameSpeed = 1;
        frameCount = 0;
        inFixedTimeStep = false;
        fixedStepFraction = 0;
    }
};

}  // namespace engine
