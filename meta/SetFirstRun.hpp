#pragma once
/// Marks the game as run once: stores 1 under "FirtGameRun" before its first frame.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/PlayerPrefs.hpp"

namespace starlock {

class SetFirstRun final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SetFirstRun>&) {}
    void Start() override { engine::PlayerPrefs::SetInt("FirtGameRun", 1); }
};

}  // namespace starlock
