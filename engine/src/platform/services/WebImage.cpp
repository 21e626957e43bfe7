#include "engine/WebImage.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/Asset.hpp"
#include "engine/Background.hpp"
#include "engine/FileReader.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/SafeFile.hpp"
#include "engine/Sprite.hpp"
#include "platform/render/AssetLoaders.hpp"

namespace engine {
namespace {

HttpLimits& Limits() {
    static HttpLimits limits = [] {
        HttpLimits l;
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
    return bytes.size() >= 8 && bytes.compare(0, 8, std::string(kSignature, 8)) == 0;
}

// Keeps a download for the next start; empty, or what went wrong.
std::string SaveCache(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string why;
    return WriteFileSafely(file, bytes, &why) ? std::string() : why;
}

}  // namespace

std::string WebImage::CacheName(const std::string& url) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx.png", static_cast<unsigned long long>(h));
    return buf;
}

std::shared_ptr<Texture> WebImage::Decode(const std::string& bytes, std::string& why) {
    if (!LooksLikePng(bytes)) return why = "not a PNG image", nullptr;
    std::shared_ptr<Texture> texture = render::DecodePngBytes(bytes, &why);
    if (!texture) return nullptr;
    const auto pixels =
        static_cast<std::uint64_t>(texture->width) * static_cast<std::uint64_t>(texture->height);
    if (pixels > WebImage::kMaxPixels)
        return why = "image of " + std::to_string(texture->width) + "x" + std::to_string(texture->height) +
                     " pixels is larger than the " + std::to_string(WebImage::kMaxPixels) + " allowed",
               nullptr;
    why = render::DecodePixelsOrSayWhy(*texture);
    return why.empty() ? texture : nullptr;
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
        std::string bytes, why;
        bool fromCache = false;
        if (!cache.empty() && ReadFile(cache, bytes, nullptr, limits.maxBody) == ReadStatus::Ok &&
            LooksLikePng(bytes)) {
            fromCache = true;
        } else {
            HttpResponse r = HttpGet(url, limits);
            if (r.ok())
                bytes = std::move(r.body);
            else
                why = r.error;
        }
        // Decoded here, in full, before anything is kept: a PNG whose pixels do not decode, or
        // that would take more memory than an icon may, is refused and never cached.
        std::shared_ptr<Texture> texture;
        if (why.empty()) texture = Decode(bytes, why);
        if (!texture && fromCache) {
            // A cached copy that no longer decodes is dropped so the next start downloads again.
            std::error_code ec;
            std::filesystem::remove(cache, ec);
        }
        std::string cacheProblem;
        if (texture && !fromCache && !cache.empty()) cacheProblem = SaveCache(cache, bytes);
        return [url, texture, why, cacheProblem, done]() {
            if (!cacheProblem.empty()) Log::Warning("image cache: " + cacheProblem);
            if (!texture) {
                Log::Warning("image " + url + ": " + why);
                if (done) done(nullptr, why);
                return;
            }
            texture->path = url;
            if (done) done(texture, "");
        };
    });
}

}  // namespace engine
