/*
 * Passes a scene's advertisement requests to the API singleton and skips them when there is none.
 */
#include "services/ADSManager.hpp"

#include "engine/Objects.hpp"
#include "engine/SceneManager.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "services/API.hpp"

namespace starlock {

using namespace engine;

void ADSManager::Start() {
    if (API* api = API::Instance()) api->ShowBanner();
}

void ADSManager::ShowRewardBasedVideo() {
    API* api = API::Instance();
    if (!api) return;
    // The result may arrive after this object is gone, so the callback holds a Ref and tests it
    // before posting.
    api->ShowReward([self = Ref<ADSManager>(this)](bool success) {
        if (ADSManager* me = self.Get(); me && success)
            EventDispatcherExtension::PostEvent(me, EventID::UpdateData);
    });
}

void ADSManager::BackToHome() {
    SceneManager::LoadSceneAsync("Main_Menu");
}

}  // namespace starlock
