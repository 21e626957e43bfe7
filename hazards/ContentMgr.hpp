#pragma once
/// The content pool: hands out copies of named templates and takes them back for reuse.
///
/// This is the core that flying coins need: entries by key, a free list per key, positioned
/// hand-outs and delayed give-backs. Projectiles, drop lines and timed clean-up build on the
/// same three operations (GetItem, the positioned forms, Despaw); what they add (pre-warming,
/// a size cap, the pool's double-release check) belongs here too when they arrive.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "framework/SingletonBehaviour.hpp"

namespace starlock {

/// One named template of the pool.
struct ContentEntry final {
    /// The key callers ask for (exact, case-sensitive).
    std::string itemType;
    /// Template asset path, e.g. "templates/CoinFly.json".
    std::string go;

    static void Describe(engine::Fields<ContentEntry>& f) {
        f("itemType", &ContentEntry::itemType);
        f("go", &ContentEntry::go);
    }
};

/// The scene's content pool (a scene singleton).
class ContentMgr final : public SingletonBehaviour<ContentMgr> {
public:
    static void Describe(engine::Fields<ContentMgr>& f) {
        f("zObj", &ContentMgr::zObj);
        f("contents", &ContentMgr::contents);
    }

    /// The copy handed out by the latest positioned request.
    engine::Ref<engine::GameObject> zObj;
    /// The templates, first match wins.
    std::vector<ContentEntry> contents;

    /// A copy of the template keyed `itemType`: a given-back copy when there is one, else a new
    /// one. Null when no entry has that key.
    engine::GameObject* GetItem(const std::string& itemType);
    /// As GetItem, placed at `position` (world) before it wakes; remembered in zObj.
    engine::GameObject* GetItem(const std::string& itemType, engine::Vector3 position);
    /// As the positioned form, also turned to `rotation`.
    engine::GameObject* GetItem(const std::string& itemType, engine::Vector3 position,
                                engine::Quaternion rotation);
    /// Gives `go` back after `delay` seconds of game time: it is deactivated and kept for reuse.
    /// Giving back a copy that is already back does nothing.
    void Despaw(engine::GameObject* go, float delay);

    /// Copies of `itemType` waiting for reuse.
    int FreeCount(const std::string& itemType) const;

private:
    engine::GameObject* Take(const std::string& itemType, const engine::Vector3* position,
                             const engine::Quaternion* rotation);
    void GiveBack(engine::GameObject* go);
    engine::Coroutine GiveBackLater(engine::Ref<engine::GameObject> go, float delay);

    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _free;
    // Which key each handed-out copy came from (by object slot); copies not made here are kept
    // under the empty key.
    std::map<std::uint64_t, std::string> _keyOf;
};

}  // namespace starlock
