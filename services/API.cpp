/*
 * Runs the game's service facade: start-up, advertisements, store links and the reading of ad ids
 * from a sheet. Start leads to StartRemote, which registers defaults, begins the fetch and leaves
 * WaitForFetch polling a flag that OnFetched sets. ApplyServiceInfo then reads the document and
 * creates the adapter only if CheckServiceInfo accepts it; until then the null adapter makes ad
 * requests fail. A rewarded video goes out through ShowReward and comes back through
 * OnRewardResult, with _onRewardSuccess marking the request in progress. The command-line route
 * through the sheet parser is static and needs no facade.
 */
#include "services/API.hpp"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/AdNetwork.hpp"
#include "engine/Application.hpp"
#include "engine/FileReader.hpp"
#include "engine/Http.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Time.hpp"
#include "engine/WallClock.hpp"
#include "framework/Dialog.hpp"
#include "services/APIExtention.hpp"

namespace starlock {

using namespace engine;
namespace {

// Drops the fraction and formats in UTC: 86400.9 gives "1970-01-02 00:00:00", 19 characters plus
// the terminator.
std::string UtcText(double seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// A query value as the address carries it: letters, digits and -._~ stay, every other byte
// becomes %XX ("Quorvant Games" -> "Quorvant%20Games").
std::string EncodeQueryValue(const std::string& value) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a negative char is outside what isalnum accepts and would give a
    // negative index into kHex. Byte 0xC3 splits into 12 and 3, hence "%C3".
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A full address from the document: the bytes no address may hold as they are (spaces, controls,
// quotes, non-ASCII) are encoded; everything else, '%' escapes included, is kept.
std::string EncodeUnsafe(const std::string& address) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : address) {
        // '%' is not in the list, so "a%20b c" becomes "a%20b%20c" and existing escapes are not
        // encoded twice.
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool AllDigits(const std::string& s) {
    // Without this test an empty link would pass the loop, and StoreAddress would build a numeric
    // address with no id.
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

}  // namespace

namespace {
void (*g_toastHandler)(const std::string&) = nullptr;
}  // namespace

void SetToastHandler(void (*handler)(const std::string& message)) {
    g_toastHandler = handler;
}

void ShowToast(const std::string& message) {
    Log::Info("Toast: " + message);
    if (g_toastHandler) g_toastHandler(message);
}

// Serves as the remote default, as the first apiInfor and as the base that parsed values are
// written over. Its bundle id and version code are this build's own, so read back unchanged it
// passes CheckServiceInfo without a dialog while versionCode keeps its default.
ApiInfor API::AndroidApiInfor() {
    ApiInfor a;
    a.versionCode = STARLOCK_VERSION_CODE;
    a.whatNewVersion = "A new version of Starlock is out, with new levels and fixes.";
    a.BundleId = kBundleId;
    a.StoreLink = "Quorvant";
    a.IsUseBanner = true;
    a.IsUseInterstitial = false;
    a.IsUseReward = true;
    a.AppName = "Starlock";
    a.offsetBanner = 6;
    a.InterstitialInterval = 60;
    a.TimeLoading = 2;
    a.NumTryLoad = 1;
    a.maxAdContentRating = MaxAdContentRating::G;
    return a;
}

// These members are static and outlive any one facade, so handlers left by one test would run in
// the next. Per-object state such as showGiftCount is not touched.
void API::ResetShared() {
    IsBannerShowing = true;
    OnSetDefault.clear();
    OnFetchCompleted.clear();
    testRewardResult.reset();
    AdsAdapter::WaitingReward = false;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void API::Awake() {
    if (!CheckInstance()) return;
    // The facade serves the whole run: its object (with the loading overlay under it) leaves
    // the level's hierarchy so that only it survives the next scene load.
    if (transform()->parent()) transform()->SetParent(nullptr);
    DontDestroyOnLoad(gameObject());
}

void API::Start() {
    // The instance test keeps a surplus copy from fetching as well; _started limits the remote
    // set-up to once per object.
    if (Instance() != this || _started) return;
    _started = true;
    ShowLoadingObj(false);
    StartRemote();
}

void API::OnDestroy() {
    // The adapter was built with a reference to this facade, so it is released while the facade's
    // members still exist.
    adapter.reset();
}

void API::StartRemote() {
    // The desktop service has no dependencies to check: it always starts.
    std::map<std::string, std::string> defaults;
    defaults[InforKey()] = AndroidApiInfor().ToJson().dump();
    // The loop runs over a copy, so a handler that changes OnSetDefault cannot invalidate it.
    // Handlers run after the built-in entry is in place and before SetDefaults, so they can
    // replace that entry too.
    const auto handlers = OnSetDefault;
    for (const auto& h : handlers)
        if (h) h(defaults);
    RemoteConfig::SetDefaults(defaults);
    if (IsUseRemoteData) {
        ApiDebug("Fetching data...");
        Ref<API> self(this);
        RemoteConfig::Fetch([self](const RemoteFetchResult& r) {
            if (API* api = self.Get()) api->OnFetched(r);
        });
    }
    IsRemoteInitCompleted = true;
    IsRemoteInitSuccess = true;
    // Started even when no fetch was requested; nothing here then sets IsRemoteFetchCompleted, so
    // the coroutine keeps waiting and no adapter is created.
    StartCoroutine(WaitForFetch(), "WaitForFetch");
}

void API::OnFetched(const RemoteFetchResult& r) {
    switch (r.task) {
        case RemoteFetchTask::Canceled:
            ApiDebug("Fetch canceled.");
            break;
        case RemoteFetchTask::Faulted:
            ApiDebug("Fetch encountered an error.");
            break;
        case RemoteFetchTask::Completed:
            ApiDebug("Fetch completed successfully!");
            break;
    }
    switch (r.status) {
        case RemoteFetchStatus::Success:
            ApiDebug("Remote data loaded and ready (last fetch time " + UtcText(r.fetchTime) + ").");
            break;
        case RemoteFetchStatus::Pending:
            ApiDebug("Latest Fetch call still pending.");
            break;
        case RemoteFetchStatus::Throttled:
            ApiDebug("Fetch throttled until " + UtcText(r.throttledUntil));
            break;
        case RemoteFetchStatus::Failure:
            ApiDebug("Fetch failed for unknown reason");
            break;
    }
    // Set for every outcome, failure and cancellation included: it means that the fetch has ended,
    // not that it brought data. Otherwise WaitForFetch would hang after a failed fetch.
    IsRemoteFetchCompleted = true;
}

Coroutine API::WaitForFetch() {
    co_await WaitUntil{[this] { return IsRemoteFetchCompleted; }};
    // Handlers run before ApplyServiceInfo, so while they run the fetched document has not yet
    // been read into apiInfor.
    const auto handlers = OnFetchCompleted;
    for (const auto& h : handlers)
        if (h) h();
    ApplyServiceInfo();
}

void API::ApplyServiceInfo() {
    const std::string key = InforKey();
    const std::string text = APIExtention::CorrectText(RemoteConfig::GetString(key));
    ApiDebug(key + ": " + text);
    ApiInfor infor = AndroidApiInfor();
    std::vector<std::string> warnings;
    ApiInfor::FromJson(text, infor, warnings);
    for (const auto& w : warnings) Log::Warning(w);
    apiInfor = infor;
    if (apiInfor.AllowHttp) Log::Warning("service info: plain http addresses are allowed by the document");
    // Applied before the check, so the setting follows the document even when the check then
    // fails.
    Application::SetAllowHttp(apiInfor.AllowHttp);
    if (!CheckServiceInfo()) return;
    adapter = std::make_unique<AdsAdapter>(*this);
    adapter->Start(apiInfor);
}

// Only a different bundle id stops the advertisements. An older build is merely offered the
// update: versionCode 10203 against a document's 10300 opens the "UPDATE" dialog, yet the result
// is true whichever button is pressed.
bool API::CheckServiceInfo() {
    if (apiInfor.BundleId != kBundleId) {
        Log::Warning("service info is for '" + apiInfor.BundleId + "', not " + kBundleId +
                     ": no advertisements");
        Ref<API> self(this);
        Dialog::Open("OUT OF DATE", "This version of game is not support. Please download new version",
                     {{"DOWNLOAD", [self] {
                           // GotoGame takes the bundle id from the document, so the button opens
                           // the page of the application named there, not that of kBundleId.
                           if (API* api = self.Get()) api->GotoGame();
                       }}});
        return false;
    }
    if (versionCode >= apiInfor.versionCode) return true;
    Ref<API> self(this);
    Dialog::Open("UPDATE", apiInfor.whatNewVersion,
                 {{"YES",
                   [self] {
                       if (API* api = self.Get()) api->GotoGame();
                   }},
                  {"NO", nullptr}});
    return true;
}

// ---------------------------------------------------------------------------------------------
// Advertisements

void API::ShowBanner() {
    // Recorded even without an adapter, since a scene can ask for its banner before the fetch has
    // ended.
    IsBannerShowing = true;
    if (adapter) adapter->ShowBanner();
}

void API::HideBanner() {
    IsBannerShowing = false;
    if (adapter && adapter->HasBannerView()) adapter->HideBanner();
}

// Each refusal calls onClosed(false), so a caller that continues from the callback is not left
// waiting. After that the adapter has charge of the callback.
void API::ShowFull(const std::function<void(bool)>& onClosed) {
    if (IsEditor() || !adapter) {
        ApiDebug("ShowFull: no ad adapter");
        if (onClosed) onClosed(false);
        return;
    }
    if (adapter->IsBusy()) {
        if (onClosed) onClosed(false);
        return;
    }
    adapter->ShowFull(onClosed);
}

void API::ShowReward(const std::function<void(bool)>& callBack) {
    if (testRewardResult) {
        // The development environment: the video counts as watched (or not) at once.
        const bool success = *testRewardResult;
        if (success) ++showGiftCount;
        if (callBack) callBack(success);
        return;
    }
    if (!adapter) {
        ApiDebug("ShowReward: no ad adapter");
        if (callBack) callBack(false);
        return;
    }
    // _onRewardSuccess stays set from the request until OnRewardResult; overwriting it here would
    // lose the first caller's answer.
    if (_onRewardSuccess || adapter->IsBusy()) {
        // One request at a time: the one in progress keeps its callback.
        Log::Info("ShowReward: an advertisement is already in progress");
        if (callBack) callBack(false);
        return;
    }
    // A missing callback becomes a function that does nothing, because a non-empty
    // _onRewardSuccess marks the request in progress. It and the overlay are set before the
    // adapter is called, so a result delivered from inside that call finds the callback and hides
    // the overlay.
    _onRewardSuccess = callBack ? callBack : [](bool) {};
    ShowLoadingObj(true);
    adapter->ShowReward();
}

void API::OnRewardResult(bool success) {
    ShowLoadingObj(false);
    if (success) ++showGiftCount;
    // Moved out and cleared before the call, so the callback can itself request another video
    // without being refused. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    auto callback = std::move(_onRewardSuccess);
    _onRewardSuccess = nullptr;
    if (callback) callback(success);
}

bool API::IsRewardLoaded() {
    if (testRewardResult) return true;
    if (IsEditor()) return true;
    if (!adapter) return false;
    return adapter->IsRewardLoaded();
}

bool API::IsShowGift() {
    // IsRewardLoaded comes first, so it can start a load whatever the count. With a video ready,
    // counts 0, 3 and 6 give true; 1, 2, 4 and 5 give false.
    return IsRewardLoaded() && showGiftCount % 3 == 0;
}

void API::ShowLoading(const std::function<void()>& onClosed) {
    StartCoroutine(LoadingThen(static_cast<float>(apiInfor.TimeLoading), onClosed));
}

// Takes the function by value because the coroutine goes on after ShowLoading has returned, when
// the caller's argument may be gone.
Coroutine API::LoadingThen(float seconds, std::function<void()> then) {
    ShowLoadingObj(true);
    co_await WaitForSecondsRealtime{seconds};
    ShowLoadingObj(false);
    if (then) then();
}

void API::ShowLoadingObj(bool visible) {
    if (loadingObj) loadingObj->SetActive(visible);
}

// ---------------------------------------------------------------------------------------------
// Store and device

std::string API::GameAddress(const std::string& bundleId) {
    if (bundleId.find("/store/apps/details?id=") != std::string::npos) return EncodeUnsafe(bundleId);
    return std::string("https://") + kStoreHost + "/store/apps/details?id=" + EncodeQueryValue(bundleId);
}

std::string API::StoreAddress(const std::string& storeLink) {
    // The link is reduced to its id where it has a dev?id= prefix, and its form then picks the
    // page. Such an address ending in 123 becomes "123" and is rebuilt with https, while
    // "Quorvant" matches no address form and ends up as developer?id=Quorvant.
    std::string rest = storeLink;
    for (const std::string& prefix : {std::string("https://") + kStoreHost + "/store/apps/dev?id=",
                                      std::string("http://") + kStoreHost + "/store/apps/dev?id="})
        if (rest.rfind(prefix, 0) == 0) rest = rest.substr(prefix.size());
    if (AllDigits(rest)) return std::string("https://") + kStoreHost + "/store/apps/dev?id=" + rest;
    if (rest.find("/store/apps/developer?id=") != std::string::npos) return EncodeUnsafe(rest);
    return std::string("https://") + kStoreHost + "/store/apps/developer?id=" + EncodeQueryValue(rest);
}

void API::GotoGame() {
    Application::OpenURL(GameAddress(apiInfor.BundleId));
}

void API::GotoStore() {
    Application::OpenURL(StoreAddress(apiInfor.StoreLink));
}

bool API::IsAppInstalled(const std::string& bundleID) const {
    return Application::IsAppInstalled(bundleID);
}

void API::DeleteAllPlayerPref() {
    PlayerPrefs::DeleteAll();
}

void API::ApiDebug(const std::string& content) const {
    if (IsEnableDebug) engine::Log::Info(content);
}

// ---------------------------------------------------------------------------------------------
// Maintenance: ad ids from the spreadsheet

std::string API::SheetAddress(bool isAnroid) const {
    // Document keys are 44 characters long.
    const std::string key = isAnroid ? "1AndroidStarlockAdsSheetQuorvantKeyAAAAAAAAA"
                                     : "1IosStarlockAdsSheetQuorvantKeyBBBBBBBBBBBBB";
    const std::string id = isAnroid ? AndroidSheetId : IOSSheetId;
    return "https://docs.google.com/spreadsheet/ccc?key=" + key + "&usp=sharing&output=csv&id=" + key +
           "&gid=" + id;
}

// "App,Id\nFoo,7\n\nBar,8" gives two rows: the blank line has an empty first cell and ends the
// table, so "Bar" is not read. Empty text gives no rows.
std::vector<std::vector<std::string>> API::ParseSheet(const std::string& csv) {
    const std::string text = APIExtention::CorrectText(csv);
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        std::vector<std::string> cells;
        size_t c = 0;
        while (true) {
            size_t comma = line.find(',', c);
            cells.push_back(line.substr(c, comma == std::string::npos ? std::string::npos : comma - c));
            if (comma == std::string::npos) break;
            c = comma + 1;
        }
        if (cells.empty() || cells[0].empty()) break;
        rows.push_back(std::move(cells));
        if (end == text.size()) break;
        start = end + 1;
    }
    return rows;
}

bool API::FillAdsIDFromCsv(const std::string& csv, int row, ApiInfor& apiInfor, std::string& error) {
    const auto rows = ParseSheet(csv);
    // Row 0 is the header, so a sheet of three rows accepts 1 and 2. The test precedes the
    // assignments, so a missing row leaves apiInfor untouched.
    if (row < 1 || static_cast<size_t>(row) >= rows.size()) {
        error = "the sheet has no row " + std::to_string(row) + " (it has " +
                std::to_string(rows.empty() ? 0 : rows.size() - 1) + " after its header)";
        return false;
    }
    const auto& cells = rows[static_cast<size_t>(row)];
    // Short rows are accepted: a cell past the end reads as empty, and that empty text replaces
    // the field's earlier value.
    auto cell = [&](size_t i) { return i < cells.size() ? cells[i] : std::string(); };
    apiInfor.AppName = cell(0);
    apiInfor.BannerId = cell(2);
    apiInfor.InterstitialId = cell(3);
    apiInfor.RewardId = cell(4);
    apiInfor.AppId = cell(5);
    return true;
}

// Returns 2 for wrong arguments, 1 when the source or the row cannot be read, and 0 after
// printing. Unknown arguments are passed over until --load-ads-ids is seen and refused after it.
int API::RunLoadAdsIdsCommand(int argc, char** argv) {
    std::string source;
    int row = 1;
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--load-ads-ids") {
            asked = true;
            if (i + 1 >= argc)
                return std::fprintf(stderr, "starlock: --load-ads-ids needs a URL or FILE\n"), 2;
            source = argv[++i];
        } else if (a == "--row") {
            if (i + 1 >= argc) return std::fprintf(stderr, "starlock: --row needs a number\n"), 2;
            const std::string v = argv[++i];
            // The length and digit tests come before std::stoi so that it cannot throw: "999999"
            // passes, while "1000000" and "0" are refused.
            if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(v) < 1)
                return std::fprintf(stderr, "starlock: --row takes a whole number >= 1\n"), 2;
            row = std::stoi(v);
        } else if (asked) {
            return std::fprintf(stderr, "starlock: --load-ads-ids takes only --row, not '%s'\n", a.c_str()),
                   2;
        }
    }
    if (!asked) return -1;
    std::string csv, why;
    const std::string lower = source.substr(0, 8);
    if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || IsFileUrl(source)) {
        const HttpResponse r = HttpGet(source);
        if (!r.ok()) return std::fprintf(stderr, "starlock: %s: %s\n", source.c_str(), r.error.c_str()), 1;
        csv = r.body;
    } else if (ReadFile(source, csv, &why, 256 * 1024) != ReadStatus::Ok) {
        return std::fprintf(stderr, "starlock: %s: %s\n", source.c_str(), why.c_str()), 1;
    }
    // Starting from the built-in document keeps its other settings in the printed JSON; the sheet
    // supplies only the name and the ids.
    ApiInfor infor = AndroidApiInfor();
    std::string error;
    if (!FillAdsIDFromCsv(csv, row, infor, error))
        return std::fprintf(stderr, "starlock: %s: %s\n", source.c_str(), error.c_str()), 1;
    // An id of doubtful shape only causes a warning on stderr; stdout still carries just the JSON
    // and the exit code stays 0.
    for (const std::string* id : {&infor.BannerId, &infor.InterstitialId, &infor.RewardId})
        if (const std::string why2 = CheckAdIdShape(*id, false); !why2.empty())
            std::fprintf(stderr, "starlock: warning: ad unit id '%s' %s\n", id->c_str(), why2.c_str());
    if (const std::string why3 = CheckAdIdShape(infor.AppId, true); !why3.empty())
        std::fprintf(stderr, "starlock: warning: application id '%s' %s\n", infor.AppId.c_str(),
                     why3.c_str());
    std::printf("%s\n", infor.ToJson().dump(2).c_str());
    return 0;
}

bool API::LoadAdsIDFromSheet(ApiInfor& infor, bool isAnroid, std::string& error) {
    const HttpResponse r = HttpGet(SheetAddress(isAnroid));
    if (!r.ok()) return error = r.error, false;
    Log::Info(r.body);
    // rowIndex counts as --row does, so 0 means the header and is refused with an error.
    return FillAdsIDFromCsv(r.body, rowIndex, infor, error);
}

}  // namespace starlock
