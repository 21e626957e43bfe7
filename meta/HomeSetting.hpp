#pragma once
/// The settings button: plays "button" and shows "SettingPage".

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class HomeSetting final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HomeSetting>& f) {
        f.Method("SettingClick", &HomeSetting::SettingClick);
    }
    void SettingClick();
};

}  // namespace starlock
