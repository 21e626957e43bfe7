#include "services/API.hpp"

#include "engine/Log.hpp"

namespace starlock {

void API::ShowBanner() {
    IsBannerShowing = true;
    ApiDebug("ShowBanner: no ad adapter");
}

void API::HideBanner() {
    IsBannerShowing = false;
}

void API::ShowFull(const std::function<void(bool)>& onClosed) {
    ApiDebug("ShowFull: no ad adapter");
    if (onClosed) onClosed(false);
}

void API::ShowReward(const std::function<void(bool)>& callBack) {
    bool success = false;
    if (testRewardResult) {
        success = *testRewardResult;
    } else {
        ApiDebug("ShowReward: no ad adapter");
    }
    if (success) ++showGiftCount;
    if (callBack) callBack(success);
}

bool API::IsRewardLoaded() {
    return testRewardResult.has_value();
}

void API::ApiDebug(const std::string& content) const {
    if (IsEnableDebug) engine::Log::Info(content);
}

}  // namespace starlock
