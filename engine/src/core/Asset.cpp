/*
 * Finds asset files under one process-wide root folder and keeps what was loaded in a cache keyed
 * by type and path. LoadErased looks up the type's loader, then the cache, and runs the loader
 * only on a miss. Keys hold the path as given, not the resolved one, so changing the root has to
 * empty the cache.
 */
#include "engine/Asset.hpp"

#include <unordered_map>

namespace engine {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "assets";
    return root;
}
struct CacheKey {
    std::type_index type;
    std::string path;
    bool operator==(const CacheKey&) const = default;
};
struct CacheHash {
    size_t operator()(const CacheKey& k) const {
        return k.type.hash_code() ^ std::hash<std::string>()(k.path);
    }
};
std::unordered_map<CacheKey, std::shared_ptr<void>, CacheHash>& Cache() {
    static std::unordered_map<CacheKey, std::shared_ptr<void>, CacheHash> c;
    return c;
}
}  // namespace

const std::filesystem::path& Assets::Root() {
    return RootPath();
}
void Assets::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
    ClearCache();
}

std::filesystem::path Assets::Resolve(const std::string& path) {
    std::filesystem::path p(path);
    // With root "assets", "ui/a.png" gives "assets/ui/a.png".
    return p.is_absolute() ? p : RootPath() / p;
}

std::map<std::type_index, Assets::ErasedLoader>& Assets::Loaders() {
    static std::map<std::type_index, ErasedLoader> loaders;
    return loaders;
}

void Assets::ClearCache() {
    Cache().clear();
}

std::shared_ptr<void> Assets::LoadErased(std::type_index type, const std::string& path) {
    auto lit = Loaders().find(type);
    if (lit == Loaders().end()) return nullptr;
    CacheKey key{type, path};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto loaded = lit->second(path);
    // A null result is stored too, so a failed load is not tried again until ClearCache.
    cache.emplace(key, loaded);
    return loaded;
}

}  // namespace engine
