#pragma once
/// The content pool: hands out copies of named templates and takes them back for reuse.
///
/// One pool per key, made from the key's template: GetItem wakes a given-back copy when there is
/// one and makes a new copy otherwise; Despaw gives a copy back (at once or after a delay), and a
/// copy given back twice is kept once. Each key holds at most `maxCopies` copies (handed out and
/// waiting together): a request beyond that hands out nothing and warns once per key, so a
/// runaway spawner cannot grow the level without bound. Flying coins, projectiles, drop lines
/// and timed clean-up all go through it.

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
        f("itemType", &ContentEntry::itemType).Doc("key callers ask for (exact, case-sensitive)");
        f("go", &ContentEntry::go).Doc("template asset path (\"templates/CoinFly.json\")");
    }
};

/// The scene's content pool (a scene singleton).
class ContentMgr final : public SingletonBehaviour<ContentMgr> {
public:
    static void Describe(engine::Fields<ContentMgr>& f) {
        f("zObj", &ContentMgr::zObj).Doc("the copy handed out by the latest positioned request");
        f("contents", &ContentMgr::contents).Doc("the templates, first match wins");
        f("maxCopies", &ContentMgr::maxCopies)
            .Unit("count")
            .Range(1, 100000)
            .Doc("most copies one key may have alive at once (handed out and waiting together)");
    }

    /// The copy handed out by the latest positioned request.
    engine::Ref<engine::GameObject> zObj;
    /// The templates, first match wins.
    std::vector<ContentEntry> contents;
    /// Most copies one key may have alive at once (handed out and waiting together).
    int maxCopies = 64;

    /// A copy of the template keyed `itemType`: a given-back copy when there is one, else a new
    /// one. Null when no entry has that key, when the key already has `maxCopies` copies out, or
    /// when the copy gave itself back while waking (it stays in the pool, not handed out).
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
    /// Copies of `itemType` alive, handed out or waiting.
    int CopyCount(const std::string& itemType) const;

private:
    engine::GameObject* Take(const std::string& itemType, const engine::Vector3* position,
                             const engine::Quaternion* rotation);
    void GiveBack(engine::GameObject* go);
    bool IsFree(const std::string& itemType, const engine::GameObject* go) const;
    engine::Coroutine GiveBackLater(engine::Ref<engine::GameObject> go, float delay);

    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _free;
    // Every copy made per key, for the cap; dead ones are dropped when a new copy is made.
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _made;
    // Keys already warned about for reaching the cap.
    std::vector<std::string> _capWarned;
    // The key whose new copy is waking inside Instantiate (a copy that gives itself back from
    // its own Awake or OnEnable is not known by slot yet).
    const std::string* _making = nullptr;
    // Which key each handed-out copy came from (by object slot); copies not made here are kept
    // under the empty key.
    std::map<std::uint64_t, std::string> _keyOf;
};

}  // namespace starlock
