/*
 * Handles the settings button's press; sound and page are independent, so either manager may be
 * absent.
 */
#include "meta/HomeSetting.hpp"

#include "framework/AudioManager.hpp"
#include "framework/UIManager.hpp"

namespace starlock {

void HomeSetting::SettingClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
    if (UIManager* ui = UIManager::Instance()) ui->ShowPage("SettingPage");
}

}  // namespace starlock
