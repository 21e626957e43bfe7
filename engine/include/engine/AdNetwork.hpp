#pragma once
/// The advertising network the game's ad adapter drives. The desktop network shows "house ads":
/// the makers' own games (the creatives the game hands in) inside the game window, above the
/// user interface:
///
/// - a banner strip, placed where the adapter says (density-independent units);
/// - an interstitial that can be closed (the X button or Escape) after 3 s of real time;
/// - a rewarded video with a visible 5 s real-time countdown; the reward is earned only when
///   the countdown ends, closing before that earns nothing.
///
/// Loads take a latency (real time) and can fail. Windowed runs use a script in which every load
/// fills after 0.5 s; headless runs read the script given with --ads FILE (docs/headless.md),
/// and with none every load ends in "no fill". Everything the network reports reaches the
/// listener on the main thread, during the frame's module update.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.hpp"
#include "engine/Json.hpp"

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };
/// What the network reports about one kind.
enum class AdEvent {
    Loaded,           // the requested ad is ready
    FailedToLoad,     // no fill or error; `detail` says which
    Opening,          // a full-screen ad or the banner was shown
    EarnedReward,     // the rewarded video was watched to its end
    Closed,           // a full-screen ad closed
    LeftApplication,  // the player tapped the ad and its store page was opened
};

const char* AdKindName(AdKind kind);  // "banner", "interstitial", "reward"

/// One ad request.
struct AdRequest {
    std::string unitId;
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    /// Extra request values, for example {"max_ad_content_rating", "G"}.
    std::vector<std::pair<std::string, std::string>> extras;
};

/// One of the makers' games, as a house ad shows it.
struct HouseAd {
    std::string title;
    std::shared_ptr<Texture> icon;  // may be null
    std::shared_ptr<Texture> art;   // full-screen picture, may be null
    std::string url;                // opened (through Application::OpenURL) when tapped
};

class AdNetwork {
public:
    using Listener = std::function<void(AdKind kind, AdEvent event, const std::string& detail)>;

    virtual ~AdNetwork() = default;
    /// The network of the running engine, or null.
    static AdNetwork* Current();

    /// Starts the network with the application id (logged and checked for shape only).
    virtual void Initialize(const std::string& appId) = 0;
    virtual void SetListener(Listener listener) = 0;
    /// Requests an ad of `kind`; Loaded or FailedToLoad follows after the latency. A new request
    /// replaces the kind's previous ad.
    virtual void Load(AdKind kind, const AdRequest& request) = 0;
    virtual bool IsLoaded(AdKind kind) const = 0;
    /// Shows a loaded ad. False (and nothing shown) when none is loaded or a full-screen ad is
    /// already open. The banner stays until hidden; full-screen ads close by themselves.
    virtual bool Show(AdKind kind) = 0;
    /// Hides the banner (full-screen kinds: nothing).
    virtual void Hide(AdKind kind) = 0;
    /// Drops the kind's ad (loaded or not).
    virtual void Destroy(AdKind kind) = 0;
    /// Whether a full-screen ad is open now.
    virtual bool IsShowingFullScreen() const = 0;
    virtual bool IsBannerVisible() const = 0;

    /// Screen size in pixels, banner size in pixels and the screen density (dots per inch)
    /// that banner placement works with.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual int BannerWidth() const = 0;
    virtual int BannerHeight() const = 0;
    virtual int Dpi() const = 0;
    /// Puts the banner's top-left corner at (x, y) in density-independent units.
    virtual void SetBannerPosition(int x, int y) = 0;
    /// Where the banner is drawn when shown: reference pixels, top-left origin, y down.
    virtual Rect BannerRect() const = 0;

    /// What the ads show.
    virtual void SetHouseAds(std::vector<HouseAd> ads) = 0;

    /// The state for the headless dump ("ads").
    virtual Json DumpJson() const = 0;
};

/// Checks an ad unit or application id for shape ("ca-app-pub-" + 16 digits, then "/" or "~"
/// and 10 digits); an empty id passes. Returns the reason it fails, or empty.
std::string CheckAdIdShape(const std::string& id, bool applicationId);

/// Adds the desktop house-ad network to an engine. `scriptText` is the ad script (JSON, see
/// docs/headless.md); empty = the engine's default (fills in a window, no fill headless).
/// False with `error` when the script is invalid.
bool AddHouseAdNetwork(class Engine& engine, const std::string& scriptText, std::string* error);

}  // namespace engine
