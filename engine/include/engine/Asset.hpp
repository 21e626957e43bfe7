#pragma once
/// References to files under the asset folder (sprites, sounds, fonts, animator controllers).
/// A module registers a loader per asset type; a missing or corrupt file is the loader's to
/// report (one warning) and to replace with a placeholder.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Assets final {
public:
    /// The folder that asset paths are relative to.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    /// Absolute path of an asset path.
    static std::filesystem::path Resolve(const std::string& path);

    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    /// Installs the loader for T. Loaded assets are cached by path until ClearCache().
    template <class T>
    static void SetLoader(Loader<T> loader) {
        Loaders()[std::type_index(typeid(T))] = [loader](const std::string& p) -> std::shared_ptr<void> {
            return loader(p);
        };
        ClearCache();
    }
    template <class T>
    static bool HasLoader() {
        return Loaders().count(std::type_index(typeid(T))) != 0;
    }
    /// The cached or freshly loaded asset; null when no loader for T is installed.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }
    static void ClearCache();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    static std::map<std::type_index, ErasedLoader>& Loaders();
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
};

/// A setting that names an asset file; loaded when the scene is read.
template <class T>
struct Asset {
    std::string path;
    std::shared_ptr<T> ptr;

    T* get() const { return ptr.get(); }
    T* operator->() const { return ptr.get(); }
    explicit operator bool() const { return static_cast<bool>(ptr); }
    bool empty() const { return path.empty(); }
    static Asset Load(const std::string& p) { return Asset{p, p.empty() ? nullptr : Assets::Load<T>(p)}; }
};

}  // namespace engine
