#pragma once
/// The lives store's face in a scene: while one exists, the store's full-lives announcement
/// ("All lives have been recovered!") shows as a toast in the game.

#include "engine/Fields.hpp"
#include "framework/SingletonBehaviour.hpp"

namespace starlock {

class OurLivesManager final : public SingletonBehaviour<OurLivesManager> {
public:
    static void Describe(engine::Fields<OurLivesManager>&) {}
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace starlock
