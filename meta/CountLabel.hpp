#pragma once
/// A label of one count that the whole program shares (the level score, the level coins).

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Object.hpp"
#include "engine/Text.hpp"

namespace starlock {

/// Each `Count` class has its own `score`, shown on the Text of the label's own object every
/// frame, in decimal and never below 0 (a negative count is raised to 0). With `kClearOnStart`
/// each label clears the count when it starts (when its scene does).
template <class Count, bool kClearOnStart>
class CountLabel : public engine::Behaviour {
public:
    /// The count (shared; survives scene changes).
    static inline int score = 0;

    /// Adds `points` to the count.
    static void AddPoints(int points) { score += points; }
    /// Clears the count.
    static void Reset() { score = 0; }

    void Start() override {
        _text = GetComponent<engine::Text>();
        if (kClearOnStart) score = 0;
    }
    void Update() override {
        if (score < 0) score = 0;
        if (_text) _text->SetText(std::to_string(score));
    }

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace starlock
