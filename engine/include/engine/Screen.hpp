#pragma once
/// What the game may ask about the screen it is drawn on.

namespace engine {

class Screen final {
public:
    Screen() = delete;

    /// The screen's reported density in dots per inch; 0 when it reports none (headless runs,
    /// displays that do not say). The window platform sets it when the window opens.
    static float dpi();
    /// Sets the reported density (the window platform; tests). Negative or non-finite values
    /// count as 0.
    static void SetDpi(float value);
};

}  // namespace engine
