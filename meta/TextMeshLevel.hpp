#pragma once
/// A level-number text ("LEVEL n") set once, before the first frame.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Text.hpp"

namespace starlock {

class TextMeshLevel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TextMeshLevel>& f) {
        f("text", &TextMeshLevel::text).Doc("its own text (found on the object when not set)");
        f("level", &TextMeshLevel::level).Doc("the scene name read before the first frame");
    }

    /// Its own text (found on the object when not set).
    engine::Ref<engine::Text> text;
    /// The scene name read before the first frame.
    std::string level;

    void Start() override;
};

}  // namespace starlock
