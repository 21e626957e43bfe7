#pragma once
/// The number of the next level ("LEVEL n+1"), set once before the first frame.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Text.hpp"

namespace starlock {

class TextEnd final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TextEnd>& f) {
        f("text", &TextEnd::text).Doc("its own text (found on the object when not set)");
        f("level", &TextEnd::level).Doc("the scene name read before the first frame");
        f("end", &TextEnd::end)
            .Unit("none")
            .Doc("the level number parsed from the name (0 when it does not parse)");
    }

    /// Its own text (found on the object when not set).
    engine::Ref<engine::Text> text;
    /// The scene name read before the first frame.
    std::string level;
    /// The level number parsed from the name (0 when it does not parse).
    int end = 0;

    void Start() override;
};

}  // namespace starlock
