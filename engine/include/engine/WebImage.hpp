#pragma once
/// Images from the web for the services (cross-promotion icons and pictures).
///
/// An http(s) or file address is downloaded on a worker thread under the download limits (3 s
/// to connect, 10 s in all, 3 redirects, 1 MiB counted as it arrives), must be a PNG within the
/// engine's size gate (signature checked, at most 8192 pixels a side, at most kMaxPixels in all),
/// and must decode in full on the worker; only then is it kept in the cache
/// folder (PlayerPrefs::CacheFolder(), icons/<hash of the address>.png, a safe write) so the next start needs
/// no network. A cached copy that no longer decodes is removed. An address without a scheme names an image
/// bundled with the game (an asset path).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/DrawList.hpp"
#include "engine/Http.hpp"

namespace engine {

class WebImage final {
public:
    WebImage() = delete;

    using Done = std::function<void(std::shared_ptr<Texture> texture, const std::string& error)>;

    /// Loads `url`; `done` runs on the main thread at a later hand-over (never inside this call),
    /// with the texture, or with null and the reason (also logged as one warning).
    static void Load(const std::string& url, Done done);
    /// The cache file name of an address: 16 hex digits of its 64-bit FNV-1a hash, ".png".
    static std::string CacheName(const std::string& url);
    /// The download limits (tests shorten them).
    static void SetLimits(const HttpLimits& limits);

    /// Checks and decodes a downloaded image in full (safe on a worker thread): the texture with
    /// its pixels, or null with `why` set when it is no PNG, is too large, or does not decode.
    static std::shared_ptr<Texture> Decode(const std::string& bytes, std::string& why);

    /// The most pixels a downloaded image may have (2048 x 2048: 16 MiB once decoded).
    static constexpr std::uint64_t kMaxPixels = 2048 * 2048;
};

}  // namespace engine
