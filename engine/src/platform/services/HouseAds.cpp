/*
 * Stands in for an ad service by playing the game's own ads from a JSON script, with no server
 * involved. Load starts a timer that Update counts down; the script then picks the outcome. Show
 * opens an ad, BeginFrame turns taps and keys into requests, and StepOpen carries them out during
 * Update. Events wait in a queue until Flush, the last step of Update, hands them to the listener,
 * so the listener is not called from inside Load or Show. Draw paints the current state through a
 * draw source registered in the constructor.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <regex>

#include "engine/AdNetwork.hpp"
#include "engine/Application.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/RemoteConfig.hpp"
#include "engine/Runner.hpp"
#include "engine/Sprite.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {

constexpr float kInterstitialCloseAfter = 3.0f;  // real seconds before the X appears
constexpr float kRewardLength = 5.0f;            // real seconds of the rewarded video
constexpr int kScreenW = DrawList::kReferenceWidth, kScreenH = DrawList::kReferenceHeight;
constexpr int kDpi = 320;                         // 2 pixels per density-independent unit
constexpr int kBannerWdp = 320, kBannerHdp = 50;  // the standard banner
constexpr int kLayer = 150;                       // above the user interface, below the debug view

enum class LoadOutcome { Filled, NoFill, Error };
enum class ShowOutcome { Watched, ClosedEarly, Clicked };

// Each finished load and each full-screen show uses up one list entry, and the last entry repeats
// once the list runs out. Neither list may be empty, because the lookup clamps to size() - 1.
struct KindScript {
    std::vector<LoadOutcome> loads;
    std::vector<ShowOutcome> shows;
    float latency = 0.5f;
    float closeAfter = 2.0f;  // real seconds at which "closed_early" closes
};

// The array is indexed by int(AdKind), so the order banner, interstitial, reward must match the
// indices ParseScript assigns.
struct Script {
    KindScript kinds[3];
    bool scriptedShows = false;  // headless: shows end as the script says, not by a tap
};

std::optional<LoadOutcome> LoadFromName(const std::string& s) {
    if (s == "filled") return LoadOutcome::Filled;
    if (s == "no_fill") return LoadOutcome::NoFill;
    if (s == "error") return LoadOutcome::Error;
    return std::nullopt;
}
std::optional<ShowOutcome> ShowFromName(const std::string& s) {
    if (s == "watched") return ShowOutcome::Watched;
    if (s == "closed_early") return ShowOutcome::ClosedEarly;
    if (s == "clicked") return ShowOutcome::Clicked;
    return std::nullopt;
}

// Both bounds are accepted, and `out` keeps its old value on failure. NaN would pass the two range
// comparisons, so the finite test has to stay.
bool ReadSeconds(const Json& j, const std::string& where, float& out, std::string* error) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0 || j.get<double>() > 60) {
        *error = where + ": expected seconds between 0 and 60";
        return false;
    }
    out = j.get<float>();
    return true;
}

// Fills in defaults first, so an empty text already gives a playable script. On failure `out` may
// be half filled and must be thrown away. `error` must not be null: the failure branches assign
// through it and then return false by way of the comma operator.
bool ParseScript(const std::string& text, bool headless, Script& out, std::string* error) {
    out = Script{};
    out.scriptedShows = headless;
    for (auto& k : out.kinds) {
        // Without a script, headless runs get no ads at all, while a run with a window always gets
        // one.
        k.loads = {headless ? LoadOutcome::NoFill : LoadOutcome::Filled};
        k.shows = {ShowOutcome::Watched};
    }
    if (text.empty()) return true;
    if (!RemoteConfig::DepthWithin(text, 8)) return *error = "ad script: nested too deep", false;
    std::string why;
    auto parsed = ParseJson(text, &why, 8);
    if (!parsed) return *error = "ad script: " + why, false;
    Json& doc = *parsed;
    if (!doc.is_object()) return *error = "ad script: expected a JSON object", false;
    // The shared latency is read before the kinds, so a kind's own value wins whatever the key
    // order. With {"banner": {"latency": 1}, "latency": 2} the banner waits 1 second and the other
    // two wait 2.
    float latency = 0.5f;
    if (doc.contains("latency") && !ReadSeconds(doc["latency"], "ad script: latency", latency, error))
        return false;
    for (auto& k : out.kinds) k.latency = latency;
    for (auto& [key, value] : doc.items()) {
        if (key == "latency") continue;
        int index = key == "banner" ? 0 : key == "interstitial" ? 1 : key == "reward" ? 2 : -1;
        if (index < 0)
            return *error = "ad script: unknown key '" + key + "' (banner, interstitial, reward, latency)",
                   false;
        if (!value.is_object()) return *error = "ad script: " + key + ": expected an object", false;
        KindScript& k = out.kinds[index];
        for (auto& [field, v] : value.items()) {
            const std::string where = "ad script: " + key + "." + field;
            if (field == "latency") {
                if (!ReadSeconds(v, where, k.latency, error)) return false;
            } else if (field == "closeAfter") {
                if (!ReadSeconds(v, where, k.closeAfter, error)) return false;
            } else if (field == "load" || field == "show") {
                // An empty list has to be refused here: size() - 1 would wrap round to a huge
                // number and the later lookup would read out of bounds.
                if (!v.is_array() || v.empty() || v.size() > 1000)
                    return *error = where + ": expected a list of 1 to 1000 outcomes", false;
                // Drops the default entry, so that only the outcomes named in the script are
                // played.
                if (field == "load")
                    k.loads.clear();
                else
                    k.shows.clear();
                for (auto& item : v) {
                    // A value that is not a string becomes "?", which matches no outcome and so
                    // ends in the same error as a misspelt name.
                    const std::string name = item.is_string() ? item.get<std::string>() : std::string("?");
                    if (field == "load") {
                        auto o = LoadFromName(name);
                        if (!o)
                            return *error =
                                       where + ": unknown outcome '" + name + "' (filled, no_fill, error)",
                                   false;
                        k.loads.push_back(*o);
                    } else {
                        auto o = ShowFromName(name);
                        if (!o)
                            return *error = where + ": unknown outcome '" + name +
                                            "' (watched, closed_early, clicked)",
                                   false;
                        k.shows.push_back(*o);
                    }
                }
            } else {
                return *error = where + ": unknown field (load, show, latency, closeAfter)", false;
            }
        }
    }
    return true;
}

class HouseAdNetwork final : public EngineModule, public AdNetwork {
public:
    explicit HouseAdNetwork(Script script) : _script(std::move(script)) {
        // Room for a frame's answers, so that answering in play allocates nothing.
        _events.reserve(16);
        _batch.reserve(16);
        // The callback holds a bare `this`, so the destructor must remove the source before the
        // object goes away.
        _drawSource = Graphics::AddDrawSource([this](DrawList& out) { Draw(out); });
        s_current = this;
    }
    ~HouseAdNetwork() override {
        Graphics::RemoveDrawSource(_drawSource);
        // Cleared only if it still points here, so destroying an older network does not unregister
        // a newer one.
        if (s_current == this) s_current = nullptr;
    }
    static inline HouseAdNetwork* s_current = nullptr;

    // ---- AdNetwork ----
    void Initialize(const std::string& appId) override {
        // A badly shaped id is only logged. Loading and showing work the same with it.
        const std::string reason = CheckAdIdShape(appId, true);
        if (!reason.empty())
            Log::Warning("ads: application id '" + appId + "' " + reason);
        else
            Log::Info("ads: house-ad network started" + (appId.empty() ? std::string() : " for " + appId));
    }
    void SetListener(Listener listener) override { _listener = std::move(listener); }
    // Calling this again during a load restarts the timer, so the two calls get one answer. An ad
    // that was already loaded is dropped. The script entry is taken when the timer ends, so a
    // restarted load does not use one up.
    void Load(AdKind kind, const AdRequest& request) override {
        Slot& s = _slots[int(kind)];
        const std::string reason = CheckAdIdShape(request.unitId, false);
        if (!reason.empty())
            Log::Warning(std::string("ads: ") + AdKindName(kind) + " unit id '" + request.unitId + "' " +
                         reason);
        if (kind == AdKind::Banner) _bannerVisible = false;
        s.loaded = false;
        s.loading = true;
        s.timer = _script.kinds[int(kind)].latency;
        ++s.requests;
    }
    bool IsLoaded(AdKind kind) const override { return _slots[int(kind)].loaded; }
    // Fails when nothing is loaded or, for full-screen kinds, when another ad is open. A banner
    // stays loaded after being shown, and showing a visible one again succeeds without a second
    // Opening event.
    bool Show(AdKind kind) override {
        Slot& s = _slots[int(kind)];
        if (!s.loaded) return false;
        if (kind == AdKind::Banner) {
            if (!_bannerVisible) {
                _bannerVisible = true;
                Queue(kind, AdEvent::Opening, "");
            }
            return true;
        }
        if (_open) return false;
        s.loaded = false;  // a full-screen ad is shown once
        ++s.shows;
        const auto& shows = _script.kinds[int(kind)].shows;
        Open open;
        open.kind = kind;
        // The index keeps growing and is clamped on use. With the list clicked, watched, the first
        // show is clicked and the second, third and later ones are watched.
        open.outcome = shows[std::min<size_t>(s.showIndex++, shows.size() - 1)];
        open.ad = _nextAd++;
        _open = open;
        // A key press remembered from the previous ad must not close this one on its first frame.
        _closeByKey = false;
        Queue(kind, AdEvent::Opening, "");
        return true;
    }
    void Hide(AdKind kind) override {
        if (kind == AdKind::Banner) _bannerVisible = false;
    }
    // Cancels a running load without any event. A full-screen ad that is already open is not
    // touched and runs to its own end.
    void Destroy(AdKind kind) override {
        Slot& s = _slots[int(kind)];
        s.loaded = s.loading = false;
        if (kind == AdKind::Banner) _bannerVisible = false;
    }
    bool IsShowingFullScreen() const override { return _open.has_value(); }
    // Both flags are needed: Hide clears only the wish to show, so a later Show brings the same
    // banner back without a new load.
    bool IsBannerVisible() const override { return _bannerVisible && _slots[0].loaded; }
    int ScreenWidth() const override { return kScreenW; }
    int ScreenHeight() const override { return kScreenH; }
    // 320 units at 320 dpi give 320 * 320 / 160 = 640 pixels, and the height of 50 gives 100.
    int BannerWidth() const override { return kBannerWdp * kDpi / 160; }
    int BannerHeight() const override { return kBannerHdp * kDpi / 160; }
    int Dpi() const override { return kDpi; }
    // Kept in density-independent units; BannerRect turns them into pixels.
    void SetBannerPosition(int x, int y) override { _bannerX = x, _bannerY = y; }
    void SetHouseAds(std::vector<HouseAd> ads) override { _ads = std::move(ads); }

    Json DumpJson() const override {
        Json j = Json::object();
        for (int k = 0; k < 3; ++k) {
            const Slot& s = _slots[k];
            j[AdKindName(AdKind(k))] = {
                {"loaded", s.loaded}, {"loading", s.loading}, {"requests", s.requests}, {"shows", s.shows}};
        }
        // Must come after the loop, which assigns each kind's object as a whole and would wipe out
        // these two fields.
        j["banner"]["visible"] = IsBannerVisible();
        j["banner"]["position"] = Json::array({_bannerX, _bannerY});
        j["showing"] = _open ? Json(AdKindName(_open->kind)) : Json(nullptr);
        return j;
    }

    // ---- EngineModule ----
    void BeginFrame() override {
        if (_open) {
            // The open ad keeps every tap to itself.
            // Only `this` is captured, so the handler fits in the function object (no allocation).
            Input::TakePointerActions([this](const PointerAction& a) {
                // Other pointer actions are swallowed without effect. Raising a flag twice changes
                // nothing, so an Up and a Click in the same frame count as one.
                if (a.kind == PointerAction::Kind::Up || a.kind == PointerAction::Kind::Click) {
                    // The close area begins where the picture ends (360 + 1200 = 1560), so a tap
                    // inside it before closing is allowed does not turn into a click on the ad.
                    if (CloseRect().Contains(a.screen) && CanClose())
                        _closeRequested = true;
                    else if (ArtRect().Contains(a.screen))
                        _clickRequested = true;
                }
                return true;
            });
            // Keyboard and gamepad players close it too: back (Escape, east) whenever the
            // pointer's X would, confirm (Return, south) once there is nothing left to lose.
            const bool back =
                Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::JoystickButton1);
            const bool confirm =
                Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::JoystickButton0);
            // It closes on the next frame, so that no page under it reads the same press.
            if (_closeByKey) _closeRequested = true;
            // Before the reward is earned, confirm is ignored, so that a stray press cannot throw
            // the reward away. Back still closes.
            const bool done = _open->kind != AdKind::Rewarded || _open->earned;
            // Assigned afresh every frame, so a key request lasts exactly until the next
            // BeginFrame.
            _closeByKey = CanClose() && (back || (confirm && done));
        } else if (IsBannerVisible()) {
            const Rect banner = BannerRect();
            Input::TakePointerActions([&](const PointerAction& a) {
                // An action that already carries a uiPath is passed on, even when it lies within
                // the banner.
                if (a.uiPath.empty() && banner.Contains(a.screen)) {
                    // Ad 0 is the one Draw puts in the banner, so the address opened belongs to
                    // the ad on screen.
                    if (a.kind == PointerAction::Kind::Up || a.kind == PointerAction::Kind::Click)
                        ClickAd(AdKind::Banner, 0);
                    return true;
                }
                return false;
            });
        }
    }

    // The order matters: load answers first, then the open ad, and Flush last, so that everything
    // queued this frame goes out in the same frame. The unscaled delta keeps ads running when game
    // time is slowed or stopped.
    void Update() override {
        const float dt = Time::unscaledDeltaTime;
        for (int k = 0; k < 3; ++k) {
            Slot& s = _slots[k];
            if (!s.loading) continue;
            // Even a latency of 0 is answered here and not inside Load, so callers always get the
            // result as an event.
            s.timer -= dt;
            if (s.timer > 1e-6f) continue;
            s.loading = false;
            const auto& loads = _script.kinds[k].loads;
            const LoadOutcome o = loads[std::min<size_t>(s.loadIndex++, loads.size() - 1)];
            if (o == LoadOutcome::Filled) {
                s.loaded = true;
                Queue(AdKind(k), AdEvent::Loaded, "");
            } else {
                Queue(AdKind(k), AdEvent::FailedToLoad,
                      o == LoadOutcome::NoFill ? "no fill" : "network error");
            }
        }
        if (_open) StepOpen(dt);
        Flush();
    }

private:
    // `loaded` and `loading` are never both true. `requests` counts calls to Load while
    // `loadIndex` counts answers, so the two drift apart when a load is restarted or destroyed.
    struct Slot {
        bool loaded = false, loading = false;
        float timer = 0;
        size_t loadIndex = 0, showIndex = 0;
        int requests = 0, shows = 0;
    };
    // The outcome is fixed when the ad opens, but is followed only in scripted runs. `earned`
    // makes sure the reward is given once per show, and `clicked` does the same for the scripted
    // click.
    struct Open {
        AdKind kind = AdKind::Interstitial;
        ShowOutcome outcome = ShowOutcome::Watched;
        float elapsed = 0;
        bool earned = false, clicked = false;
        size_t ad = 0;
    };

    // A rewarded ad can be closed from the start, at the price of the reward. An interstitial
    // holds the player for its first 3 seconds.
    bool CanClose() const {
        return _open && (_open->kind == AdKind::Rewarded || _open->elapsed >= kInterstitialCloseAfter);
    }

    // Call only while `_open` holds a value. The reward is settled before closing, so an ad closed
    // on the very frame that completes it still sends EarnedReward, followed by Closed.
    void StepOpen(float dt) {
        Open& o = *_open;
        o.elapsed += dt;
        if (o.kind == AdKind::Rewarded && !o.earned && o.elapsed >= kRewardLength - 1e-4f) {
            o.earned = true;
            Queue(o.kind, AdEvent::EarnedReward, "");
        }
        // Read and cleared together, so one request closes one ad and cannot carry over to the
        // next.
        bool close = _closeRequested;
        _closeRequested = false;
        if (_clickRequested) {
            _clickRequested = false;
            ClickAd(o.kind, o.ad);
        }
        if (_script.scriptedShows) {
            // A rewarded show scripted as clicked sends LeftApplication at about 1 second, then
            // EarnedReward and Closed in the same step at about 5 seconds.
            const float end = o.kind == AdKind::Rewarded ? kRewardLength : kInterstitialCloseAfter;
            if (o.outcome == ShowOutcome::Clicked && !o.clicked && o.elapsed >= 1.0f - 1e-4f) {
                o.clicked = true;
                ClickAd(o.kind, o.ad);
            }
            // With the default closeAfter of 2, a rewarded ad closes at 2 seconds without a
            // reward. With 10 it earns the reward at 5 and closes at 10. An interstitial has no
            // early close and ends at 3 seconds like a watched one.
            if (o.outcome == ShowOutcome::ClosedEarly && o.kind == AdKind::Rewarded)
                close = close || o.elapsed >= _script.kinds[int(o.kind)].closeAfter - 1e-4f;
            else
                close = close || o.elapsed >= end - 1e-4f;
        }
        if (close) {
            // `o` refers into `_open`, so the kind must be copied before the reset. By the time
            // the listener hears Closed nothing is open, and it can show the next ad from that
            // call.
            const AdKind kind = o.kind;
            _open.reset();
            Queue(kind, AdEvent::Closed, "");
        }
    }

    // The event is queued even when there are no house ads; only opening the address needs one.
    // The address opens at once, before the listener is told.
    void ClickAd(AdKind kind, size_t ad) {
        Queue(kind, AdEvent::LeftApplication, "");
        if (!_ads.empty()) Application::OpenURL(_ads[ad % _ads.size()].url);
    }

    void Queue(AdKind kind, AdEvent event, std::string detail) {
        _events.push_back({kind, event, std::move(detail)});
    }
    void Flush() {
        // The listener may load or show again; it sees the events of this frame in order.
        // The two lists trade places and keep their room, so handing out events allocates
        // nothing; events a listener queues meanwhile wait in the other list for the next round.
        if (_flushing) return;
        _flushing = true;
        // Runs until no new events appear, so a Show made from a Loaded event delivers its Opening
        // in this same frame. A Load made by the listener adds nothing here, since its answer
        // needs a later Update, so retrying after a failure cannot keep the loop going.
        while (!_events.empty()) {
            _batch.clear();
            // The batch was just cleared, so `_events` receives an empty list, and anything the
            // listener queues leaves the list being walked untouched.
            std::swap(_batch, _events);
            for (auto& e : _batch)
                if (_listener) _listener(e.kind, e.event, e.detail);
        }
        _batch.clear();
        _flushing = false;
    }

    // ---- Drawing (reference pixels) ----
    Rect BannerRect() const override {
        // One unit is 2 pixels here: position (10, 20) gives a rectangle at (20, 40), 640 wide and
        // 100 high.
        const float px = float(kDpi) / 160.0f;
        return {_bannerX * px, _bannerY * px, float(BannerWidth()), float(BannerHeight())};
    }
    static Rect PanelRect() { return {260, 120, 1400, 840}; }
    // This and CloseRect serve both Draw and the tap test in BeginFrame, so changing one moves the
    // picture and its touch area together.
    static Rect ArtRect() { return {360, 200, 1200, 560}; }
    static Rect CloseRect() { return {1560, 130, 90, 90}; }

    // Null when there are no house ads. The running number wraps round: with 3 ads, number 3 is
    // the first one again. The pointer goes stale when SetHouseAds replaces the list, so it is
    // looked up anew for each drawing.
    const HouseAd* AdAt(size_t i) const { return _ads.empty() ? nullptr : &_ads[i % _ads.size()]; }

    static void AddRect(DrawList& out, Rect r, Color c, int order) {
        DrawCommand d;
        d.kind = DrawCommand::Kind::Rect;
        d.layer = kLayer;
        d.order = order;
        d.dst = r;
        d.color = c;
        out.Add(d);
    }
    static void AddText(DrawList& out, Rect r, const std::string& text, int size, Color c, int order,
                        TextAlign align = TextAlign::MiddleCenter) {
        DrawCommand d;
        d.kind = DrawCommand::Kind::Text;
        d.layer = kLayer;
        d.order = order;
        d.dst = r;
        d.text = text;
        d.fontSize = size;
        d.color = c;
        d.align = align;
        out.Add(d);
    }
    static void AddImage(DrawList& out, const std::shared_ptr<Texture>& t, Rect box, int order) {
        // A missing texture is simply not drawn, and the size check keeps the scale below from
        // dividing by zero.
        if (!t || t->width <= 0 || t->height <= 0) return;
        // Fits the whole image into the box and centres it. A 600x400 image in the 1200x560
        // picture area gets min(2, 1.4) = 1.4, so it is drawn 840x560 with 180 pixels free on each
        // side.
        const float scale = std::min(box.w / t->width, box.h / t->height);
        const float w = t->width * scale, h = t->height * scale;
        DrawCommand d;
        d.kind = DrawCommand::Kind::Texture;
        d.layer = kLayer;
        d.order = order;
        d.texture = t;
        d.dst = {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
        d.color = Color::white();
        out.Add(d);
    }

    // Only reads state. The banner gives way to an open ad, just as BeginFrame gives the open ad
    // all input. Banner parts use orders 0 to 3 and the full-screen ad 10 to 17, backgrounds below
    // what lies on them.
    void Draw(DrawList& out) {
        if (IsBannerVisible() && !_open) {
            const Rect b = BannerRect();
            const HouseAd* ad = AdAt(0);
            AddRect(out, b, {0.10f, 0.12f, 0.20f, 0.96f}, 0);
            AddRect(out, {b.x, b.y, b.w, 4}, {1.0f, 0.78f, 0.25f, 1}, 1);
            if (ad) AddImage(out, ad->icon, {b.x + 10, b.y + 10, b.h - 20, b.h - 20}, 2);
            // The text starts after a square as wide as the banner is high, which holds the icon,
            // and gives up 130 pixels on the right: 120 for the button and 10 as a gap.
            AddText(out, {b.x + b.h, b.y + 8, b.w - b.h - 130, 50}, ad ? ad->title : "Quorvant games", 30,
                    Color::white(), 3, TextAlign::MiddleLeft);
            AddText(out, {b.x + b.h, b.y + 52, b.w - b.h - 130, 40}, "Play free now", 22, {0.8f, 0.85f, 1, 1},
                    3, TextAlign::MiddleLeft);
            AddRect(out, {b.x + b.w - 120, b.y + 25, 105, 50}, {0.25f, 0.7f, 0.35f, 1}, 2);
            AddText(out, {b.x + b.w - 120, b.y + 25, 105, 50}, "GET", 26, Color::white(), 3);
            AddText(out, {b.x + 4, b.y + 4, 40, 20}, "Ad", 16, {1, 0.9f, 0.5f, 1}, 3, TextAlign::UpperLeft);
        }
        if (!_open) return;
        const Open& o = *_open;
        const HouseAd* ad = AdAt(o.ad);
        AddRect(out, {0, 0, float(kScreenW), float(kScreenH)}, {0, 0, 0, 0.9f}, 10);
        const Rect panel = PanelRect();
        AddRect(out, panel, {0.12f, 0.14f, 0.24f, 1}, 11);
        AddRect(out, ArtRect(), {0.2f, 0.24f, 0.38f, 1}, 12);
        if (ad) AddImage(out, ad->art ? ad->art : ad->icon, ArtRect(), 13);
        AddText(out, {panel.x, 770, panel.w, 80}, ad ? ad->title : "Quorvant games", 52, Color::white(), 14);
        AddText(out, {panel.x, 850, panel.w, 60}, "Tap the picture to see it in the store", 28,
                {0.75f, 0.8f, 1, 1}, 14);
        AddText(out, {panel.x + 20, panel.y + 20, 300, 50},
                o.kind == AdKind::Rewarded ? "Rewarded video" : "Advertisement", 26, {1, 0.85f, 0.4f, 1}, 14,
                TextAlign::MiddleLeft);
        if (o.kind == AdKind::Rewarded) {
            // Rounded up, so the count starts at 5 and still reads 1 during the last second. The
            // floor of 0 is for an ad left open beyond its length.
            const int left = int(std::ceil(std::max(0.0f, kRewardLength - o.elapsed)));
            AddText(
                out, {panel.x, panel.y + 10, panel.w, 70},
                o.earned ? "Reward earned! Close to collect it" : "Reward in " + std::to_string(left) + " s",
                40, o.earned ? Color{0.5f, 1, 0.55f, 1} : Color::white(), 14);
            // The countdown bar.
            const float fill = std::min(1.0f, o.elapsed / kRewardLength);
            // The fill is capped at 1, so the bar stops at the panel's edge while the finished ad
            // waits to be closed. At 2.5 seconds it covers 700 of 1400 pixels.
            AddRect(out, {panel.x, panel.y + panel.h - 12, panel.w, 12}, {0.3f, 0.3f, 0.35f, 1}, 14);
            AddRect(out, {panel.x, panel.y + panel.h - 12, panel.w * fill, 12}, {1, 0.78f, 0.25f, 1}, 15);
        }
        const Rect x = CloseRect();
        if (CanClose()) {
            AddRect(out, x, {0.85f, 0.25f, 0.25f, 1}, 16);
            AddText(out, x, "X", 48, Color::white(), 17);
            // In the panel's lower right corner, clear of the picture (under the X it ran over it).
            AddText(out, {panel.x + panel.w - 360, panel.y + panel.h - 52, 340, 36}, "Esc / B to close", 24,
                    {0.8f, 0.8f, 0.8f, 1}, 17, TextAlign::MiddleRight);
            if (o.kind == AdKind::Rewarded && !o.earned)
                AddText(out, {x.x - 330, x.y, 320, 60}, "close: no reward", 24, {1, 0.7f, 0.7f, 1}, 17,
                        TextAlign::MiddleRight);
        } else {
            // Only an interstitial younger than 3 seconds gets here, so the difference is positive
            // and needs no floor. At 1.4 seconds it shows 2.
            const int left = int(std::ceil(kInterstitialCloseAfter - o.elapsed));
            AddText(out, {x.x - 200, x.y, 290, x.h}, "Close in " + std::to_string(left), 28,
                    {0.8f, 0.8f, 0.8f, 1}, 17, TextAlign::MiddleRight);
        }
    }

    struct Pending {
        AdKind kind;
        AdEvent event;
        std::string detail;
    };

    Script _script;
    Listener _listener;
    // Indexed by int(AdKind), like Script::kinds.
    Slot _slots[3];
    std::optional<Open> _open;
    bool _bannerVisible = false;
    // Raised by BeginFrame and used up by StepOpen in the same frame's Update.
    bool _closeRequested = false, _clickRequested = false;
    bool _closeByKey = false;  // a key asked to close the open ad last frame
    int _bannerX = 0, _bannerY = 0;
    // Shared by interstitials and rewarded ads, so consecutive full-screen shows step through the
    // list whatever their kind.
    size_t _nextAd = 0;
    std::vector<HouseAd> _ads;
    std::vector<Pending> _events;
    std::vector<Pending> _batch;  // the events being handed out by Flush
    bool _flushing = false;
    int _drawSource = 0;
};

}  // namespace

// The names serve as keys in DumpJson and match the kind keys of the ad script.
const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "reward";
    }
    return "?";
}

// Null until a network has been constructed, and again once the current one is destroyed.
AdNetwork* AdNetwork::Current() {
    return HouseAdNetwork::s_current;
}

// Returns an empty string when the id is acceptable, otherwise a phrase meant to follow the id in
// a log line. An empty id counts as acceptable.
std::string CheckAdIdShape(const std::string& id, bool applicationId) {
    if (id.empty()) return {};
    static const std::regex app("ca-app-pub-[0-9]{16}~[0-9]{10}");
    static const std::regex unit("ca-app-pub-[0-9]{16}/[0-9]{10}");
    // A matching id has 11 + 16 + 1 + 10 = 38 characters. The length test runs first, so the
    // expression is never run on very long text.
    if (id.size() > 64 || !std::regex_match(id, applicationId ? app : unit))
        return applicationId ? "does not have the shape ca-app-pub-<16 digits>~<10 digits>"
                             : "does not have the shape ca-app-pub-<16 digits>/<10 digits>";
    return {};
}

// A faulty script adds no module at all. `error` may be null here, which is why the parser writes
// to a local string.
bool AddHouseAdNetwork(Engine& engine, const std::string& scriptText, std::string* error) {
    Script script;
    std::string e;
    if (!ParseScript(scriptText, engine.headless(), script, &e)) {
        if (error) *error = e;
        return false;
    }
    HouseAdNetwork* network = engine.AddModule<HouseAdNetwork>(std::move(script));
    // The section can be asked for after the network is gone, so the pointer is compared with the
    // current one before it is used.
    AddDumpSection("ads", [network] {
        return HouseAdNetwork::s_current == network ? network->DumpJson() : Json(nullptr);
    });
    return true;
}

}  // namespace engine
