/*
 * Turns an image address into a texture, from the game's bundled assets or from the web through a
 * disk cache named after the address. Load chooses by whether the address has a scheme. For the
 * web, a background job reads the cache or downloads, and the function it returns decodes the
 * bytes on the main thread, stores a fresh download and reports. The callback gets a texture with
 * an empty message, or null with the reason.
 */
#include "engine/WebImage.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Asset.hpp"
#include "engine/Background.hpp"
#include "engine/FileReader.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Sprite.hpp"
#include "platform/render/AssetLoaders.hpp"

namespace engine {
namespace {

HttpLimits& Limits() {
    static HttpLimits limits = [] {
        HttpLimits l;
        // 1,048,576 bytes; Load passes the same limit when it reads a cached file.
        l.maxBody = 1024 * 1024;
        return l;
    }();
    return limits;
}

bool HasScheme(const std::string& url) {
    const auto colon = url.find("://");
    return colon != std::string::npos && colon > 0 && url.find('/') > colon;
}

bool LooksLikePng(const std::string& bytes) {
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // The array has no terminating zero, so its length has to be given.
    return bytes.size() >= 8 && bytes.compare(0, 8, std::string(kSignature, 8)) == 0;
}

// Failures stay silent: without a cached file the image is simply downloaded again next time.
void SaveCache(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        // The inner scope closes the stream, so that its buffered bytes are in the file before the
        // rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) return;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

}  // namespace

// The same address gives the same name in every run, 16 hex digits and ".png". Changing the hash
// would orphan the files already cached.
std::string WebImage::CacheName(const std::string& url) {
    std::uint64_t h = 1469598103934665603ull;
    // Unsigned, so that bytes above 127 are not sign-extended into the upper bits of the hash.
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx.png", static_cast<unsigned long long>(h));
    return buf;
}

void WebImage::SetLimits(const HttpLimits& limits) {
    Limits() = limits;
}

void WebImage::Load(const std::string& url, Done done) {
    if (!HasScheme(url)) {
        // Bundled with the game: decoded on the main thread at the next hand-over.
        Background::Run([url, done = std::move(done)]() -> std::function<void()> {
            return [url, done] {
                auto sprite = Assets::Load<Sprite>(url);
                if (!sprite || sprite->placeholder()) {
                    if (done) done(nullptr, "bundled image '" + url + "' is missing or unusable");
                    return;
                }
                if (done) done(sprite->texture, "");
            };
        });
        return;
    }
    const std::filesystem::path folder = PlayerPrefs::CacheFolder();
    const std::filesystem::path cache =
        folder.empty() ? std::filesystem::path() : folder / "icons" / CacheName(url);
    const HttpLimits limits = Limits();
    Background::Run([url, cache, limits, done = std::move(done)]() -> std::function<void()> {
        std::string bytes, error;
        bool fromCache = false;
        // A cached file has no expiry: while it starts as a PNG, the address is not asked again. A
        // damaged start leads to a new download.
        if (!cache.empty() && ReadFile(cache, bytes, nullptr, limits.maxBody) == ReadStatus::Ok &&
            LooksLikePng(bytes)) {
            fromCache = true;
        } else {
            HttpResponse r = HttpGet(url, limits);
            if (r.ok())
                bytes = std::move(r.body);
            else
                error = r.error;
        }
        return [url, cache, fromCache, bytes = std::move(bytes), error, done]() {
            std::string why = error;
            std::shared_ptr<Texture> texture;
            if (why.empty()) {
                if (!LooksLikePng(bytes))
                    why = "not a PNG image";
                else
                    texture = render::DecodePngBytes(bytes, &why);
            }
            if (!texture) {
                Log::Warning("image " + url + ": " + why);
                if (done) done(nullptr, why);
                return;
            }
            texture->path = url;
            // Saved only after decoding worked, so that bytes that cannot be decoded never enter
            // the cache.
            if (!fromCache && !cache.empty()) SaveCache(cache, bytes);
            if (done) done(texture, "");
        };
    });
}

}  // namespace engine
