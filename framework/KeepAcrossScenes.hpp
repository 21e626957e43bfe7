#pragma once
/// Keeps its scene object (the root of its hierarchy) alive across scene loads.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class KeepAcrossScenes final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<KeepAcrossScenes>&) {}
    void Awake() override;
};

}  // namespace starlock
