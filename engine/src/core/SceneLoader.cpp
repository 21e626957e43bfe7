/*
 * Builds game objects from scene and template JSON, and writes live objects back as JSON.
 * SceneReader makes the whole tree first and collects errors as it goes; work put off through
 * Defer runs in ResolveAll, once the ids of the file are known. A build with errors is discarded,
 * and one without goes on to World::Activate, except through BuildSceneDetached, which leaves that
 * step to its caller. Copying a live object takes the same road: CopyWriter turns it into JSON and
 * BuildOne reads that back. Parsed templates stay in a cache shared between loads.
 */
#include "engine/SceneLoader.hpp"

#include <map>
#include <set>
#include <unordered_map>

#include "core/World.hpp"
#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/FileReader.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"

namespace engine {

// Empty parts are left out with their separators: a full error reads "a.json: object 'Ship/Gun',
// Gun.rate: message", and one about a scene key "a.json, foo: unknown scene key".
std::string LoadError::ToString() const {
    std::string s = file;
    if (!objectPath.empty()) s += ": object '" + objectPath + "'";
    if (!field.empty()) s += ", " + field;
    return s + ": " + message;
}

std::string LoadResult::ErrorText() const {
    std::string s;
    for (const auto& e : errors) s += (s.empty() ? "" : "\n") + e.ToString();
    return s;
}

namespace {

// Roots start at depth 0 and BuildTemplate refuses depth 16, so templates may nest 16 deep.
constexpr int kMaxTemplateDepth = 16;
// How deep objects may hang under each other, and how many one load may make (templates included:
// a template placing itself three times would otherwise make 3^16 copies).
constexpr int kMaxObjectDepth = 256;
constexpr int kMaxObjectsPerLoad = 50000;
// One set serves plain objects and placed templates. Keys that suit just one of them pass this
// test and get an error of their own: "overrides" on a plain object, "components" on a placement.
const std::set<std::string> kObjectKeys = {"id",       "name",      "tag",    "layer",      "active",
                                           "position", "rotation",  "scale",  "components", "children",
                                           "template", "overrides", "comment"};
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields", "comment"};

/// Ids of one file instance (a scene, or one placed copy of a template).
struct Scope {
    std::string file;
    std::unordered_map<std::string, GameObject*> ids;
    bool allowSlots = false;  // live-object copies may point outside themselves
};

/// Reads one scene or template into unlive objects, collecting every error.
class SceneReader final : public FieldReader {
public:
    explicit SceneReader(World& world) : _world(world) {}

    // Deferred work adds to this too, so the list is complete only after ResolveAll.
    std::vector<LoadError> errors;

    /// Builds one object and everything under it. The recursion goes one level per object level
    /// and per template level, both capped (kMaxObjectDepth, kMaxTemplateDepth), and the number of
    /// objects of one load is capped too, so no file can exhaust the stack or the memory.
    GameObject* BuildObject(const Json& j, Transform* parent, Scope& scope, int depth);
    // Call this after the whole tree is built, so that a reference can name an object that comes
    // later in the file.
    void ResolveAll() {
        // Deferred work may defer more (nested records); run until none is left.
        for (size_t i = 0; i < _deferred.size(); ++i) {
            // Moved out before the call: fn may defer more, which can make the vector grow and
            // move its elements. The loop goes by index for the same reason.
            Deferred d = std::move(_deferred[i]);
            // The place where the work was deferred is put back, so its ids are looked up in the
            // right file and its errors name the right object and field.
            _scope = d.scope;
            _objectPath = d.objectPath;
            _keys = d.keys;
            d.fn(*this);
        }
        _deferred.clear();
    }

    // FieldReader
    void Fail(const std::string& expected, const Json& found) override {
        Error("expected " + expected + ", found " + Found(found));
    }
    void Defer(std::function<void(FieldReader&)> fn) override {
        _deferred.push_back({std::move(fn), _scope, _objectPath, _keys});
    }
    // Looks in the ids of the current scope, so a file cannot name an object by an id set inside a
    // template it places. A miss records an error and gives null.
    GameObject* ResolveObject(const Json& ref) override {
        if (ref.is_string()) {
            std::string s = ref.get<std::string>();
            // A lone "#" is too short to name anything. Fail returns nothing, hence the comma: the
            // error is recorded, then nullptr is returned.
            if (s.size() < 2 || s[0] != '#') return Fail("reference \"#id\" or null", ref), nullptr;
            // The whole text is tried as an id first, so an id that itself holds a slash wins over
            // reading it as a path.
            auto it = _scope->ids.find(s.substr(1));
            if (it != _scope->ids.end()) return it->second;
            // "#id/Child/Path": an object inside a placed template, found by names from the
            // placement, as template overrides name them.
            const auto slash = s.find('/');
            // In "#gun/Barrel/Tip" the slash is at 4, which gives the id "gun" and the path
            // "Barrel/Tip". A slash at 1, as in "#/Tip", would leave the id empty and is refused.
            if (slash != std::string::npos && slash > 1) {
                auto base = _scope->ids.find(s.substr(1, slash - 1));
                if (base != _scope->ids.end()) {
                    if (Transform* t = base->second->transform()->Find(s.substr(slash + 1)))
                        return t->gameObject();
                    Error("reference " + s + " names no child '" + s.substr(slash + 1) + "' of #" +
                          base->first);
                    return nullptr;
                }
            }
            Error("reference " + s + " names no object of this file");
            return nullptr;
        }
        // The form CopyWriter writes for targets outside the copied tree. Files and templates do
        // not set allowSlots, so there it ends in the error below.
        if (_scope->allowSlots && ref.is_object() && ref.contains("$slot")) {
            Object* o = Object::FromSlot(ref["$slot"].get<std::uint32_t>(), ref["$gen"].get<std::uint32_t>());
            if (auto* go = dynamic_cast<GameObject*>(o)) return go;
            // A handle to a component gives the object that holds it, since the result is a
            // GameObject.
            if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
            return nullptr;  // the target is gone: the copy's reference reads as null
        }
        return Fail("reference \"#id\" or null", ref), nullptr;
    }
    bool StrictKeys() const override { return true; }
    // Copies of live objects carry their run-time state; files never set it.
    bool AcceptsState() const override { return _scope && _scope->allowSlots; }
    bool ChecksRanges() const override { return !AcceptsState(); }
    void Push(const std::string& key) override { _keys.push_back(key); }
    void Pop() override { _keys.pop_back(); }

    // Records and returns; nothing is thrown, so the caller must itself skip what it cannot use.
    void Error(const std::string& message) {
        errors.push_back({_scope ? _scope->file : std::string(), _objectPath, FieldText(), message});
    }

    /// Applies {"Type": {fields}} or {"Child/Path:Type": {fields}} to a built tree.
    void ApplyOverrides(GameObject* root, const Json& overrides);

    // Scopes are held by pointer so that their addresses stay put when the vector grows: _scope
    // and deferred work keep raw pointers to them for as long as the reader lives.
    Scope* NewScope(std::string file) {
        _scopes.push_back(std::make_unique<Scope>());
        _scopes.back()->file = std::move(file);
        return _scopes.back().get();
    }

private:
    struct Deferred {
        std::function<void(FieldReader&)> fn;
        Scope* scope;
        std::string objectPath;
        std::vector<std::string> keys;
    };

    static std::string Found(const Json& j) { return detail::Describe(j); }
    /// "Type.field[2]" inside a known component, "components[3]" before its type is known,
    /// or an object key.
    std::string FieldText() const {
        std::string s;
        for (size_t i = 0; i < _keys.size(); ++i) {
            const std::string& k = _keys[i];
            if (k.empty()) continue;
            // The keys "components", "Gun", "offset", "[2]" give "Gun.offset[2]": the first is
            // dropped because a type name follows it. While an index follows, as in "components",
            // "[3]", it is kept.
            if (k == "components" && i + 1 < _keys.size() && !_keys[i + 1].empty() && _keys[i + 1][0] != '[')
                continue;
            s += (s.empty() || k[0] == '[' ? "" : ".") + k;
        }
        return s;
    }
    void ReadComponents(GameObject* go, const Json& list);
    bool ReadFields(Component* c, const TypeInfo& type, const Json& fields);
    void ReadTransform(GameObject* go, const Json& j);
    /// id, tag, layer, active and the transform: the keys an object and a placed template share.
    void ReadPlacement(GameObject* go, const Json& j, Scope& scope);
    void ReadChildren(GameObject* go, const Json& j, Scope& scope, int depth);
    GameObject* BuildTemplate(const Json& placement, Transform* parent, Scope& outer, int depth);

    World& _world;
    Scope* _scope = nullptr;
    // Names from the root down joined by "/", such as "Ship/Gun"; used for error texts.
    std::string _objectPath;
    // Keys from the current object down to the value being read, kept in step by KeyGuard.
    std::vector<std::string> _keys;
    std::vector<Deferred> _deferred;
    std::vector<std::unique_ptr<Scope>> _scopes;
    int _built = 0;         // objects made by this load
    bool _tooMany = false;  // the object cap was reached: everything after it is skipped
};

// Pops on whatever way the block is left, an early return or a continue included, so later errors
// do not carry a stale key.
struct KeyGuard {
    SceneReader& r;
    KeyGuard(SceneReader& reader, const std::string& key) : r(reader) { r.Push(key); }
    ~KeyGuard() { r.Pop(); }
};

// Sets just the keys that are present and read well. Placements and overrides depend on this:
// {"position": [1, 2, 0]} moves a placed template and leaves its rotation and scale alone.
void SceneReader::ReadTransform(GameObject* go, const Json& j) {
    Transform* t = go->transform();
    if (j.contains("position")) {
        KeyGuard g(*this, "position");
        Vector3 p;
        if (FieldTraits<Vector3>::Read(j["position"], p, *this)) t->SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        KeyGuard g(*this, "rotation");
        const Json& r = j["rotation"];
        // A single number turns about z; a list gives degrees about x, y and z. RotationJson
        // writes the same two forms.
        if (detail::IsNumber(r)) {
            float z = 0;
            if (detail::ReadFinite(r, z, *this)) t->SetLocalRotation(Quaternion::EulerZ(z));
        } else {
            float e[3] = {0, 0, 0};
            if (detail::ReadFloats(r, e, 3, 3, "degrees about z, or [x, y, z] degrees", *this))
                t->SetLocalRotation(Quaternion::Euler(e[0], e[1], e[2]));
        }
    }
    if (j.contains("scale")) {
        KeyGuard g(*this, "scale");
        Vector3 s{1, 1, 1};
        // The z of 1 stands for the form with two numbers, which gives none.
        float v[3] = {1, 1, 1};
        if (detail::ReadFloats(j["scale"], v, 2, 3, "[x, y] or [x, y, z] of finite numbers", *this)) {
            s = {v[0], v[1], v[2]};
            t->SetLocalScale(s);
        }
    }
}

// type.self turns the component pointer into the one that the declared fields are read through.
bool SceneReader::ReadFields(Component* c, const TypeInfo& type, const Json& fields) {
    if (!fields.is_object()) return Fail("object of settings", fields), false;
    return ReadDeclared(type.fields, type.self(c), fields, *this);
}

// A bad entry is reported and skipped and the rest are still read, so that one load shows as many
// errors as it can.
void SceneReader::ReadComponents(GameObject* go, const Json& list) {
    KeyGuard g(*this, "components");
    if (!list.is_array()) return Fail("list of components", list);
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        KeyGuard gi(*this, "[" + std::to_string(i) + "]");
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            Fail("component {\"type\": ..., \"fields\": {...}}", cj);
            continue;
        }
        // An unknown key is an error but does not stop the component from being built; the errors
        // in its fields are reported as well.
        for (auto it = cj.begin(); it != cj.end(); ++it)
            if (!kComponentKeys.count(it.key())) Error("unknown component key '" + it.key() + "'");
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = Registry::Instance().Find(typeName);
        if (!type) {
            Error("unknown component type '" + typeName + "'");
            continue;
        }
        // A type can be registered and still be barred from data.
        if (!type->creatable || !type->create) {
            Error("component type '" + typeName + "' cannot be added from data");
            continue;
        }
        std::unique_ptr<Component> comp = type->create();
        // The object takes ownership here; raw serves for setting up the component below.
        Component* raw = go->AttachComponent(std::move(comp), false);
        // Replaces the "[i]" pushed above, so that errors read "Gun.rate" instead of
        // "components[0].rate". It must replace and not push, because the guard pops one key.
        _keys.back() = typeName;
        if (cj.contains("enabled")) {
            KeyGuard ge(*this, "enabled");
            bool en = true;
            // The value is checked for whatever component it is on, but takes effect on a
            // Behaviour alone.
            if (FieldTraits<bool>::Read(cj["enabled"], en, *this))
                if (auto* b = dynamic_cast<Behaviour*>(raw)) b->SetEnabled(en);
        }
        if (cj.contains("fields")) ReadFields(raw, *type, cj["fields"]);
    }
}

// `scope` decides who can use the id. For a placed template it is the scope of the file that
// places it, so that file can refer to the template's root by the placement's id, whatever id the
// root has inside the template.
void SceneReader::ReadPlacement(GameObject* go, const Json& j, Scope& scope) {
    if (j.contains("id")) {
        KeyGuard g(*this, "id");
        if (!j["id"].is_string() || j["id"].get<std::string>().empty()) {
            Fail("non-empty string id", j["id"]);
        } else {
            std::string id = j["id"].get<std::string>();
            // emplace keeps the first object under the id, so references go on meaning that one
            // while the second is reported.
            if (!scope.ids.emplace(id, go).second) Error("duplicate id '" + id + "'");
        }
    }
    if (j.contains("tag")) {
        KeyGuard g(*this, "tag");
        FieldTraits<std::string>::Read(j["tag"], go->tag, *this);
    }
    if (j.contains("layer")) {
        KeyGuard g(*this, "layer");
        int layer = 0;
        if (FieldTraits<int>::Read(j["layer"], layer, *this)) {
            // Out of range, such as -1 or 32, is an error and leaves the layer as it was.
            if (layer < 0 || layer > 31)
                Fail("layer 0..31", j["layer"]);
            else
                go->SetLayer(layer);
        }
    }
    if (j.contains("active")) {
        KeyGuard g(*this, "active");
        bool a = true;
        if (FieldTraits<bool>::Read(j["active"], a, *this)) go->SetActive(a);
    }
    ReadTransform(go, j);
}

// No "children" key is held while the children are built, as their errors already name them by
// object path. On a placed template these children are added to the ones it brings.
void SceneReader::ReadChildren(GameObject* go, const Json& j, Scope& scope, int depth) {
    if (!j.contains("children")) return;
    const Json& kids = j["children"];
    if (!kids.is_array()) {
        KeyGuard g(*this, "children");
        Fail("list of objects", kids);
        return;
    }
    // A null result needs no handling: its error is already recorded, or the object cap was
    // reached.
    for (const auto& k : kids) BuildObject(k, go->transform(), scope, depth);
}

// `depth` counts templates, not objects, so children get it unchanged. Scope and path are put back
// on each way out, because the caller goes on reading its own object or the next sibling with
// them. Returns null after an error that leaves no object, but an object with a bad key or setting
// is still returned, with the error in the list.
GameObject* SceneReader::BuildObject(const Json& j, Transform* parent, Scope& scope, int depth) {
    Scope* savedScope = _scope;
    std::string savedPath = _objectPath;
    _scope = &scope;
    // Past the cap each further call ends here without an error, so the cap is reported once and
    // not for thousands of objects.
    if (_tooMany) {
        _scope = savedScope;
        return nullptr;
    }
    if (!j.is_object()) {
        Fail("object", j);
        _scope = savedScope;
        return nullptr;
    }
    // Counted from the real parents, so levels added by templates, and by a live parent passed in,
    // count as well. A root is level 1; under 255 ancestors an object is level 256 and allowed,
    // one deeper is refused. The walk stops at the cap.
    int level = 1;
    for (const Transform* t = parent; t && level <= kMaxObjectDepth; t = t->parent()) ++level;
    if (level > kMaxObjectDepth) {
        Error("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        _scope = savedScope;
        return nullptr;
    }
    // A placement is not counted in _built here: its root is counted when BuildTemplate calls back
    // into this method.
    if (j.contains("template")) {
        GameObject* go = BuildTemplate(j, parent, scope, depth);
        _scope = savedScope;
        _objectPath = savedPath;
        return go;
    }
    std::string name = "GameObject";
    if (j.contains("name")) {
        if (j["name"].is_string())
            name = j["name"].get<std::string>();
        else
            Fail("string name", j["name"]);
    }
    // Set before the cap is tested, so that error too names the object it happened at.
    _objectPath = savedPath.empty() ? name : savedPath + "/" + name;
    if (++_built > kMaxObjectsPerLoad) {
        Error("one load makes more than " + std::to_string(kMaxObjectsPerLoad) +
              " objects (a template placing itself?)");
        _tooMany = true;
        _scope = savedScope;
        _objectPath = savedPath;
        return nullptr;
    }
    // From here on the object is part of the tree. Later errors do not undo it; BuildOne and
    // BuildDetachedImpl discard the whole root once reading is done.
    GameObject* go = _world.CreateObject(name, parent, false);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key())) Error("unknown object key '" + it.key() + "'");
    if (j.contains("overrides")) Error("\"overrides\" belongs to a placed template");
    ReadPlacement(go, j, scope);
    if (j.contains("components")) ReadComponents(go, j["components"]);
    ReadChildren(go, j, scope, depth);
    _scope = savedScope;
    _objectPath = savedPath;
    return go;
}

// Builds the template's root from its own file, then lays the placement's keys over it. The order
// matters: overrides need the built components and children, and they run before the placement's
// own children are added, so an override path is looked up among the template's parts.
GameObject* SceneReader::BuildTemplate(const Json& j, Transform* parent, Scope& outer, int depth) {
    const std::string savedPath = _objectPath;
    const Json& pathJ = j["template"];
    // Until the template is read, the placement goes by its own name or its file's name.
    std::string placeName = "template";
    // Without a name, "props/crate.json" goes by "crate".
    if (j.contains("name") && j["name"].is_string())
        placeName = j["name"].get<std::string>();
    else if (pathJ.is_string())
        placeName = std::filesystem::path(pathJ.get<std::string>()).stem().string();
    _objectPath = savedPath.empty() ? placeName : savedPath + "/" + placeName;
    std::shared_ptr<const Prefab> prefab;
    std::string path;
    {
        KeyGuard g(*this, "template");
        if (!pathJ.is_string()) {
            Fail("template path string", pathJ);
            _objectPath = savedPath;
            return nullptr;
        }
        path = pathJ.get<std::string>();
        // A template that places itself ends here: each round comes back one deeper until 16 is
        // reached.
        if (depth >= kMaxTemplateDepth) {
            Error("templates nest deeper than " + std::to_string(kMaxTemplateDepth) +
                  " (a template placing itself?)");
            _objectPath = savedPath;
            return nullptr;
        }
        std::string why;
        // The shared pointer keeps the parsed document alive while it is read below, even if the
        // cache is cleared.
        prefab = Prefab::Load(path, &why);
        if (!prefab) {
            Error("missing or unreadable template '" + path + "'" + (why.empty() ? "" : ": " + why));
            _objectPath = savedPath;
            return nullptr;
        }
    }
    // Each placement gets a scope of its own, so two copies of one template can hold the same ids
    // without a duplicate error.
    Scope* inner = NewScope(path);
    std::vector<std::string> savedKeys;
    // The placing file's keys are set aside so that errors inside the template do not begin with
    // them.
    savedKeys.swap(_keys);
    // The template's own objects, in their own id scope and named by their own file.
    _objectPath = savedPath;
    // Starts again from savedPath, since the template's root adds its own name; with placeName
    // still in the path it would show two names for one object.
    GameObject* go = BuildObject(prefab->root(), parent, *inner, depth + 1);
    _keys.swap(savedKeys);
    _scope = &outer;
    if (!go) {
        _objectPath = savedPath;
        return nullptr;
    }
    // The placement's keys win over the template's.
    if (j.contains("name")) {
        KeyGuard g(*this, "name");
        if (j["name"].is_string())
            go->name = j["name"].get<std::string>();
        else
            Fail("string name", j["name"]);
    }
    // Worked out again because the final name may come from the template, where the placement
    // gives none.
    _objectPath = savedPath.empty() ? go->name : savedPath + "/" + go->name;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key())) Error("unknown object key '" + it.key() + "'");
    if (j.contains("components")) {
        KeyGuard g(*this, "components");
        Error("a placed template takes \"overrides\", not \"components\"");
    }
    ReadPlacement(go, j, outer);
    if (j.contains("overrides")) ApplyOverrides(go, j["overrides"]);
    ReadChildren(go, j, outer, depth);
    _objectPath = savedPath;
    return go;
}

// Runs on a template that is already built, and changes parts it has; it cannot add a component or
// a child. An entry that fails is reported and the next one is still applied.
void SceneReader::ApplyOverrides(GameObject* root, const Json& overrides) {
    KeyGuard g(*this, "overrides");
    if (!overrides.is_object())
        return Fail("object of {\"Type\" or \"Child/Path:Type\": {settings}}", overrides);
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        std::string key = it.key();
        KeyGuard gk(*this, key);
        std::string path, typeName = key;
        // "Arm/Hand:Light" gives the path "Arm/Hand" and the type "Light"; a plain "Light" means
        // the root. The last colon splits, so an object name with a colon in it still works:
        // "A:B:Light" looks for "A:B".
        if (auto colon = key.rfind(':'); colon != std::string::npos) {
            path = key.substr(0, colon);
            typeName = key.substr(colon + 1);
        }
        GameObject* target = root;
        if (!path.empty()) {
            Transform* t = root->transform()->Find(path);
            if (!t) {
                Error("override names no child '" + path + "'");
                continue;
            }
            target = t->gameObject();
        }
        // "Child/Path:Transform" moves a part of a placed template: {"position", "rotation", "scale"}.
        if (typeName == "Transform") {
            const Json& place = it.value();
            if (!place.is_object()) {
                Fail("object of \"position\", \"rotation\", \"scale\"", place);
                continue;
            }
            for (auto k = place.begin(); k != place.end(); ++k)
                if (k.key() != "position" && k.key() != "rotation" && k.key() != "scale")
                    Error("unknown Transform override '" + k.key() + "'");
            // Unknown keys were reported above; the known ones are still read, and those left out
            // keep the template's values.
            ReadTransform(target, place);
            continue;
        }
        const TypeInfo* type = Registry::Instance().Find(typeName);
        if (!type) {
            Error("unknown component type '" + typeName + "'");
            continue;
        }
        Component* comp = nullptr;
        // The first component of exactly this type is taken. A second one of the same type on the
        // object cannot be reached, and a type derived from it does not match.
        for (auto& c : target->components())
            if (c->typeInfo() == type) {
                comp = c.get();
                break;
            }
        if (!comp) {
            Error("object has no " + typeName + " to override");
            continue;
        }
        const Json& fields = it.value();
        // In an override "enabled" sits among the settings, while in a component it stands beside
        // "fields". It is taken out before ReadFields, which goes by the type's declared fields. A
        // value that is not a boolean stays in and is left to ReadFields.
        if (fields.is_object() && fields.contains("enabled") && fields["enabled"].is_boolean()) {
            if (auto* b = dynamic_cast<Behaviour*>(comp)) b->SetEnabled(fields["enabled"].get<bool>());
            // A copy, because the document being read is const.
            Json rest = fields;
            rest.erase("enabled");
            ReadFields(comp, *type, rest);
        } else {
            ReadFields(comp, *type, fields);
        }
    }
}

// ---- Writing objects as data ----

/// Writes references for copies: inside the copied tree as "#id", outside as a slot handle.
class CopyWriter final : public FieldWriter {
public:
    // Must hold the whole copied tree before writing starts: an object missing here would be
    // written as a handle, and the copy would point back at the original.
    std::unordered_map<const GameObject*, std::string> ids;
    Json WriteRef(const Object* target) override {
        if (!target) return nullptr;
        const GameObject* go = dynamic_cast<const GameObject*>(target);
        if (!go)
            if (auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
        // A component inside the tree is written as the id of its object. Outside the tree the
        // target's own slot is written, so a component keeps its own handle.
        if (go)
            if (auto it = ids.find(go); it != ids.end()) return "#" + it->second;
        return Json{{"$slot", target->SlotIndex()}, {"$gen", target->SlotGeneration()}};
    }
};

// A turn about z alone becomes one number, the short form ReadTransform accepts; the small
// tolerance lets rounding errors in x and y pass as zero.
Json RotationJson(Quaternion q) {
    if (std::fabs(q.x) < 1e-7f && std::fabs(q.y) < 1e-7f) return q.EulerZDegrees();
    Vector3 e = q.eulerAngles();
    return Json::array({e.x, e.y, e.z});
}

/// One object as data, without its children.
Json WriteNode(const GameObject* go, FieldWriter& w) {
    Json j = Json::object();
    j["name"] = go->name;
    // Ids are written for copies, where references need them; with another writer the object gets
    // none.
    if (auto* cw = dynamic_cast<CopyWriter*>(&w))
        if (auto it = cw->ids.find(go); it != cw->ids.end()) j["id"] = it->second;
    j["tag"] = go->tag;
    j["layer"] = go->layer();
    j["active"] = go->activeSelf();
    Transform* t = go->transform();
    Vector3 p = t->localPosition(), s = t->localScale();
    j["position"] = Json::array({p.x, p.y, p.z});
    j["rotation"] = RotationJson(t->localRotation());
    j["scale"] = Json::array({s.x, s.y, s.z});
    Json comps = Json::array();
    for (auto& c : go->components()) {
        // The transform is already written above as position, rotation and scale.
        if (dynamic_cast<const Transform*>(c.get())) continue;
        const TypeInfo* type = c->typeInfo();
        // The reader refuses such types, so leaving one out with a warning lets the rest of the
        // object still be copied.
        if (!type || !type->creatable) {
            Log::Warning("Copy of " + go->name + " leaves out its unregistered component " + c->TypeName());
            continue;
        }
        Json cj = Json::object();
        cj["type"] = type->name;
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) cj["enabled"] = b->enabled();
        cj["fields"] = WriteDeclared(type->fields, type->self(c.get()), w);
        // Copies carry run-time state; the file form leaves it out, as files may not set it.
        if (!dynamic_cast<CopyWriter*>(&w))
            for (const auto& f : type->fields)
                if (f.state) cj["fields"].erase(f.name);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j;
}

/// The object and everything under it, without recursion: a live tree made by game code may be
/// deeper than any stack.
Json WriteTree(const GameObject* go, FieldWriter& w) {
    Json root = WriteNode(go, w);
    struct Pending {
        const GameObject* go;
        Json* node;
    };
    std::vector<Pending> stack{{go, &root}};
    while (!stack.empty()) {
        Pending item = stack.back();
        stack.pop_back();
        const auto& children = item.go->transform()->children();
        // Set even when there are no children, so a leaf is written with an empty list.
        Json& kids = (*item.node)["children"] = Json::array();
        // Reserved first, so the nodes pointed at below never move.
        kids.get_ref<Json::array_t&>().reserve(children.size());
        for (Transform* child : children) kids.push_back(WriteNode(child->gameObject(), w));
        // Done after the loop above has finished, when the nodes are in place. Each pointer leads
        // to where that child's own children will go, so the order of the stack does not change
        // the result.
        for (size_t i = children.size(); i-- > 0;) stack.push_back({children[i]->gameObject(), &kids[i]});
    }
    return root;
}

// Leaves out roots that could not be built; their errors are in the reader. The caller needs the
// others even after a failure, to discard them.
std::vector<GameObject*> BuildRoots(const Json& list, SceneReader& reader, Scope& scope, Transform* parent) {
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (GameObject* go = reader.BuildObject(list[i], parent, scope, 0)) roots.push_back(go);
    return roots;
}

// Keyed by the path as given, before Assets::Resolve, so two spellings of one file make two
// entries.
std::map<std::string, std::shared_ptr<const Prefab>>& PrefabCache() {
    static std::map<std::string, std::shared_ptr<const Prefab>> cache;
    return cache;
}

}  // namespace

// ---- Prefab ----

std::shared_ptr<const Prefab> Prefab::Load(const std::string& path) {
    std::string error;
    auto prefab = Load(path, &error);
    if (!prefab) Log::Error(error);
    return prefab;
}

std::shared_ptr<const Prefab> Prefab::Load(const std::string& path, std::string* error) {
    auto& cache = PrefabCache();
    // A hit does not look at the disk: a changed file is seen after ClearCache. Failures are not
    // stored, so a missing template is tried again on the next call.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::vector<LoadError> errors;
    auto json = SceneLoader::ParseFile(Assets::Resolve(path), errors);
    if (!json || !json->is_object()) {
        std::string text;
        for (auto& e : errors) text += (text.empty() ? "" : "; ") + e.ToString();
        // Having json here means the text parsed but holds something other than an object, such as
        // a list.
        if (json) text = path + ": a template file holds one object";
        if (error) *error = text;
        return nullptr;
    }
    auto prefab = std::make_shared<const Prefab>(path, std::move(*json));
    cache[path] = prefab;
    return prefab;
}

// Prefabs that someone still holds live on through their shared pointers; later loads read the
// files again.
void Prefab::ClearCache() {
    PrefabCache().clear();
}

// ---- SceneLoader ----

std::optional<Json> SceneLoader::Parse(const std::string& text, const std::string& file,
                                       std::vector<LoadError>& errors) {
    std::string why;
    if (auto doc = ParseJson(text, &why)) return doc;
    errors.push_back({file, "", "", why});
    return std::nullopt;
}

// An empty result comes with one error added to the list; errors already there are kept.
std::optional<Json> SceneLoader::ParseFile(const std::filesystem::path& path,
                                           std::vector<LoadError>& errors) {
    std::string text, why;
    ReadStatus read = ReadFile(path, text, &why);
    if (read != ReadStatus::Ok) {
        errors.push_back(
            {path.string(), "", "",
             read == ReadStatus::Missing ? "cannot open file" : "cannot open file (" + why + ")"});
        return std::nullopt;
    }
    return Parse(text, path.string(), errors);
}

namespace {
// Either the whole scene is built or nothing of it stays: one error, even an unknown scene key,
// discards the roots. The roots returned are not yet active.
LoadResult BuildDetachedImpl(const Json& scene, const std::string& file) {
    LoadResult result;
    World* world = World::Current();
    if (!world) {
        result.errors.push_back({file, "", "", "no running world"});
        return result;
    }
    SceneReader reader(*world);
    Scope* scope = reader.NewScope(file);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        result.errors.push_back({file, "", "", "expected {\"name\": ..., \"objects\": [...]}"});
        return result;
    }
    for (auto it = scene.begin(); it != scene.end(); ++it)
        // "audit" is read by the level audits, never by the game: it is skipped like a comment.
        if (it.key() != "name" && it.key() != "objects" && it.key() != "comment" && it.key() != "audit")
            result.errors.push_back({file, "", it.key(), "unknown scene key"});
    // Roots are all built before anything deferred runs, so the first object can refer to the
    // last.
    auto roots = BuildRoots(scene["objects"], reader, *scope, nullptr);
    reader.ResolveAll();
    result.errors.insert(result.errors.end(), reader.errors.begin(), reader.errors.end());
    if (!result.ok()) {
        for (GameObject* r : roots) world->DiscardUnbuilt(r);
        return result;
    }
    result.roots = std::move(roots);
    return result;
}
}  // namespace

// The roots go to Activate in one call, after references are resolved. World::Current() is not
// null here, as a missing world would have been an error.
LoadResult SceneLoader::BuildScene(const Json& scene, const std::string& file) {
    LoadResult r = BuildDetachedImpl(scene, file);
    if (r.ok()) World::Current()->Activate(r.roots);
    return r;
}

// The caller has to pass the roots to World::Activate itself.
LoadResult SceneLoader::BuildSceneDetached(const Json& scene, const std::string& file) {
    return BuildDetachedImpl(scene, file);
}

namespace {
// Null means there was no world or the build failed; errors go to the log, as there is no list to
// return them in. beforeWake runs after a build without errors and before Activate, which makes it
// the place for last changes.
GameObject* BuildOne(const Json& object, const std::string& file, Transform* parent, bool allowSlots,
                     const std::function<void(GameObject*)>& beforeWake) {
    World* world = World::Current();
    if (!world) return nullptr;
    SceneReader reader(*world);
    Scope* scope = reader.NewScope(file);
    scope->allowSlots = allowSlots;
    GameObject* go = reader.BuildObject(object, parent, *scope, 0);
    reader.ResolveAll();
    if (!reader.errors.empty() || !go) {
        for (auto& e : reader.errors) Log::Error(e.ToString());
        if (go) world->DiscardUnbuilt(go);
        return nullptr;
    }
    if (beforeWake) beforeWake(go);
    world->Activate({go});
    return go;
}
}  // namespace

GameObject* SceneLoader::Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildOne(prefab.root(), prefab.path(), parent, false, nullptr);
}

GameObject* SceneLoader::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                     Transform* parent) {
    // Placed before activation, so the object does not start out at the template's own position.
    // The captured references stay valid because BuildOne calls this before it returns.
    return BuildOne(prefab.root(), prefab.path(), parent, false, [&](GameObject* go) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    });
}

namespace {
// Copies by way of JSON: the tree gets ids, is written with CopyWriter and read back with slots
// allowed. References within the tree then lead to the copies, and those that leave it still lead
// to the same outside objects.
GameObject* CopyLive(const GameObject* original, Transform* parent, const Vector3* position,
                     const Quaternion* rotation) {
    if (!original) return nullptr;
    CopyWriter w;
    int n = 0;
    // Ids in hierarchy order (depth first), without recursion.
    std::vector<const GameObject*> stack{original};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        w.ids[go] = "copy" + std::to_string(n++);
        const auto& children = go->transform()->children();
        // Pushed in reverse so the first child comes off first: with children A and B, and A1
        // under A, the original is copy0, A copy1, A1 copy2 and B copy3.
        for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i]->gameObject());
    }
    Json j = WriteTree(original, w);
    Vector3 worldPos = position ? *position : original->transform()->position();
    Quaternion worldRot = rotation ? *rotation : original->transform()->rotation();
    // Without a parent, local values would mean another place: an original at local x 1 under an
    // unrotated, unscaled parent at x 10 must end up at 11. Scale is not adjusted and stays the
    // local one.
    bool place = position || !parent;  // under a parent without a placement, keep local values
    return BuildOne(j, "copy of " + original->name, parent, true, [&](GameObject* go) {
        if (place) {
            go->transform()->SetPosition(worldPos);
            go->transform()->SetRotation(worldRot);
        }
    });
}
}  // namespace

GameObject* SceneLoader::Instantiate(const GameObject* original, Transform* parent) {
    return CopyLive(original, parent, nullptr, nullptr);
}

GameObject* SceneLoader::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                     Transform* parent) {
    return CopyLive(original, parent, &position, &rotation);
}

// DocumentWriter is not a CopyWriter, so the result has no ids and leaves out run-time state.
// Unlike the copying calls, this one needs an object: null is not checked.
Json SceneLoader::WriteObject(const GameObject* go) {
    DocumentWriter w;
    return WriteTree(go, w);
}

}  // namespace engine
