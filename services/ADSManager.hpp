#pragma once
/// Advertisement buttons of a scene: shows the banner when the scene starts, a rewarded video
/// for a button, and the way back to the menu.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class ADSManager final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ADSManager>& f) {
        f.Method("ShowRewardBasedVideo", &ADSManager::ShowRewardBasedVideo);
        f.Method("BackToHome", &ADSManager::BackToHome);
    }

    /// Asks for a rewarded video; a video watched to the end posts UpdateData so that labels
    /// refresh.
    void ShowRewardBasedVideo();
    /// Loads "Main_Menu" in the background.
    void BackToHome();

    void Start() override;
};

}  // namespace starlock
