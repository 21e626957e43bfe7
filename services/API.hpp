#pragma once
/// The one doorway from the game to its outside services: advertisements, remote configuration,
/// analytics and the store. A scene singleton meant to live for the whole run: the first facade
/// keeps its object across scene loads and later copies remove themselves.
///
/// At start it sets the remote-configuration defaults (the built-in service-info document and
/// whatever the OnSetDefault handlers add) and fetches once. When the fetch has ended it runs the
/// OnFetchCompleted handlers, reads the service-info document, checks this build against it
/// ("OUT OF DATE" and "UPDATE" dialogs) and starts the ad adapter. Until then every
/// advertisement request is answered at once with failure.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/RemoteConfig.hpp"
#include "framework/SingletonBehaviour.hpp"
#include "services/AdsAdapter.hpp"
#include "services/ApiInfor.hpp"

#ifndef STARLOCK_VERSION_CODE
#define STARLOCK_VERSION_CODE 0
#endif

namespace starlock {

class API final : public SingletonBehaviour<API> {
public:
    static void Describe(engine::Fields<API>& f) {
        f("loadingObj", &API::loadingObj)
            .Doc("the loading overlay (a full-screen waiting panel); hidden at start");
        f("Prefix", &API::Prefix).Doc("prefix of the service-info key in remote configuration");
        f("versionCode", &API::versionCode)
            .Unit("none")
            .Doc("version number of this build (major*10000 + minor*100 + patch)");
        f("IsEnableDebug", &API::IsEnableDebug).Doc("write the facade's diagnostic log lines");
        f("IsUseRemoteData", &API::IsUseRemoteData)
            .Doc("fetch remote configuration at start; without it no advertisements run");
        f("IsTest", &API::IsTest).Doc("use the network's test ad units instead of the document's ids");
        f("AndroidSheetId", &API::AndroidSheetId).Doc("spreadsheet of LoadAdsIDFromSheet (maintenance only)");
        f("AndroidGridId", &API::AndroidGridId).Doc("grid of the Android sheet");
        f("IOSSheetId", &API::IOSSheetId).Doc("spreadsheet of the iOS ad ids (maintenance only)");
        f("IOSGridId", &API::IOSGridId).Doc("grid of the iOS sheet");
        f("rowIndex", &API::rowIndex)
            .Unit("none")
            .Range(0, 100000)
            .Doc("row of the sheet the ad ids are read from");
        f("IsRemoteInitCompleted", &API::IsRemoteInitCompleted)
            .State()
            .Doc("the remote configuration has answered");
        f("IsRemoteInitSuccess", &API::IsRemoteInitSuccess)
            .State()
            .Doc("the remote configuration answered with success");
        f("IsRemoteFetchCompleted", &API::IsRemoteFetchCompleted)
            .State()
            .Doc("the remote fetch has completed");
        f("showGiftCount", &API::showGiftCount)
            .Unit("count")
            .State()
            .Doc("rewarded videos completed in this run");
        f.Method("ShowBanner", &API::ShowBanner);
        f.Method("HideBanner", &API::HideBanner);
        f.Method("GotoGame", &API::GotoGame);
        f.Method("GotoStore", &API::GotoStore);
    }

    // ---- Settings ----
    /// The loading overlay (a full-screen waiting panel); hidden at start.
    engine::Ref<engine::GameObject> loadingObj;
    /// Prefix of the service-info key in remote configuration.
    std::string Prefix;
    /// Version number of this build (from the project version: major*10000 + minor*100 + patch).
    int versionCode = STARLOCK_VERSION_CODE;
    /// Write the facade's diagnostic log lines.
    bool IsEnableDebug = false;
    /// Fetch remote configuration at start; without it no advertisements run.
    bool IsUseRemoteData = true;
    /// Use the network's test ad units instead of the document's ids.
    bool IsTest = false;
    /// The spreadsheet of LoadAdsIDFromSheet (maintenance only).
    std::string AndroidSheetId = "1000000001";
    std::string AndroidGridId = "0";
    std::string IOSSheetId = "1";
    std::string IOSGridId = "0";
    int rowIndex = 1;

    /// This application's id.
    static constexpr const char* kBundleId = "com.quorvant.starlock";
    /// The store host every store address is built on.
    static constexpr const char* kStoreHost = "play.google.com";
    /// The built-in service-info document (the remote-configuration default).
    static ApiInfor AndroidApiInfor();
    static ApiInfor IosApiInfor() { return AndroidApiInfor(); }
    /// The network's published test units (IsTest).
    static constexpr const char* kTestBannerId = "ca-app-pub-0000000000000000/1000000001";
    static constexpr const char* kTestInterstitialId = "ca-app-pub-0000000000000000/1000000002";
    static constexpr const char* kTestRewardId = "ca-app-pub-0000000000000000/1000000003";

    // ---- State ----
    /// The active service-info document (the built-in one until the fetch has been read).
    ApiInfor apiInfor = AndroidApiInfor();
    /// The ad adapter; null until the document has passed its check.
    std::unique_ptr<AdsAdapter> adapter;
    bool IsRemoteInitCompleted = false;
    bool IsRemoteInitSuccess = false;
    bool IsRemoteFetchCompleted = false;
    /// Rewarded videos completed in this run.
    int showGiftCount = 0;
    /// Called by the adapter when an interstitial has loaded or failed to load (optional).
    std::function<void()> InterstitialLoaded;
    std::function<void()> InterstitialAdLoadFailed;

    // ---- Shared ----
    /// Whether the banner should be visible (initially true).
    static inline bool IsBannerShowing = true;
    /// Handlers that may add entries to the remote-configuration defaults while they are built.
    static inline std::vector<std::function<void(std::map<std::string, std::string>&)>> OnSetDefault;
    /// Handlers called once the remote fetch has ended.
    static inline std::vector<std::function<void()>> OnFetchCompleted;
    /// Developer and test switch standing for the development environment: while set, a
    /// rewarded video counts as ready and ShowReward reports this value at once. Never set in a
    /// shipped build.
    static inline std::optional<bool> testRewardResult;
    /// Back to the start-of-run shared state (tests).
    static void ResetShared();

    // ---- Advertisements ----
    void ShowBanner();
    void HideBanner();
    /// An interstitial if the pacing allows: `onClosed(true)` after it closes, or
    /// `onClosed(false)` at once when nothing is shown.
    void ShowFull(const std::function<void(bool)>& onClosed);
    /// A rewarded video: `callBack(true)` only when the reward was earned, exactly once per
    /// request. A request while another ad is open or awaited gets `false` at once.
    void ShowReward(const std::function<void(bool)>& callBack);
    /// A rewarded video can be shown now; asking also starts a load when none is ready.
    bool IsRewardLoaded();
    /// A rewarded video is ready and showGiftCount is a multiple of 3.
    bool IsShowGift();
    /// The loading overlay for TimeLoading seconds of real time, then `onClosed`.
    void ShowLoading(const std::function<void()>& onClosed);
    /// Shows or hides the loading overlay.
    void ShowLoadingObj(bool visible);
    /// The adapter's result of a rewarded video.
    void OnRewardResult(bool success);

    // ---- Store and device ----
    /// Opens this game's page in the store.
    void GotoGame();
    /// Opens the makers' developer page in the store.
    void GotoStore();
    /// The store address GotoGame opens for `bundleId`.
    static std::string GameAddress(const std::string& bundleId);
    /// The store address GotoStore opens for `storeLink`.
    static std::string StoreAddress(const std::string& storeLink);
    /// Whether an application with that id is installed (false on any error).
    bool IsAppInstalled(const std::string& bundleID) const;
    /// Erases the whole preference store.
    void DeleteAllPlayerPref();
    /// Running in the development environment instead of on a device (never in this build).
    bool IsEditor() const { return false; }
    bool IsAndroid() const { return true; }
    bool IsIOS() const { return false; }
    /// Logs `content` when IsEnableDebug is set.
    void ApiDebug(const std::string& content) const;

    // ---- Maintenance ----
    /// The spreadsheet's CSV export address for the Android or iOS sheet.
    std::string SheetAddress(bool isAnroid) const;
    /// Fills `apiInfor`'s ad ids from the CSV text of the spreadsheet, row `row` (1 = the first
    /// row after the header). False with `error` when the row is missing.
    static bool FillAdsIDFromCsv(const std::string& csv, int row, ApiInfor& apiInfor, std::string& error);
    /// The CSV cells: carriage returns removed, lines at line feeds, cells at commas, ending at
    /// the first line whose first cell is empty.
    static std::vector<std::vector<std::string>> ParseSheet(const std::string& csv);
    /// The maintenance command `starlock --load-ads-ids URL|FILE [--row N]`: fills the built-in
    /// document's ad ids from the CSV at URL (http, https, file://) or in FILE and prints the
    /// document as JSON. -1 when the arguments are not this command, else the exit code.
    static int RunLoadAdsIdsCommand(int argc, char** argv);
    /// Downloads the sheet (blocking) and fills `apiInfor` from row rowIndex.
    bool LoadAdsIDFromSheet(ApiInfor& apiInfor, bool isAnroid, std::string& error);

    /// The key of the service-info document in remote configuration.
    std::string InforKey() const { return Prefix + "apiInfor" + "_android"; }

    // ---- Hooks ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartRemote();
    void OnFetched(const engine::RemoteFetchResult& result);
    engine::Coroutine WaitForFetch();
    void ApplyServiceInfo();
    bool CheckServiceInfo();
    engine::Coroutine LoadingThen(float seconds, std::function<void()> then);
    std::function<void(bool)> _onRewardSuccess;
    bool _started = false;
};

/// Shows a short message (through the toast handler, when one is set; always logged).
void ShowToast(const std::string& message);
/// Where ShowToast sends its messages: the game's toast panel (meta's registration list sets
/// ToastMgr::ShowIfPresent). Null shows nothing but the log line.
void SetToastHandler(void (*handler)(const std::string& message));

}  // namespace starlock
