/*
 * Keeps the table of component types and what each one exposes as settings and methods. Add stores
 * a type after merging in the declarations of the registered types it is built on, and the Find
 * overloads look it up by name or by C++ type. Because merging looks only at types already stored,
 * a base must be registered before the types derived from it. A separate list of reset functions,
 * run by ResetShared, puts shared state back.
 */
#include "engine/Registry.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Transform.hpp"

namespace engine {

// Linear search that returns the first match. The pointer refers into `fields`, so it holds only
// while that vector is unchanged.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

// Builds a throwaway object and writes out its fields, so the defaults are whatever a newly
// created object holds. A type without `create` gives an empty object.
Json TypeInfo::Defaults() const {
    if (!create) return Json::object();
    auto sample = create();
    DocumentWriter w;
    return WriteDeclared(fields, self(sample.get()), w);
}

Registry& Registry::Instance() {
    static Registry r;
    return r;
}

std::string Registry::ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If demangling
    // fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keeps what follows the last "::", so engine::Transform becomes Transform.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

TypeInfo& Registry::Add(TypeInfo info) {
    // The first registration of a name wins. Repeating it for the same C++ type quietly returns
    // the stored entry; a different type is logged and recorded in `_conflicts`, and the caller
    // still receives the existing entry.
    if (auto it = _byName.find(info.name); it != _byName.end()) {
        TypeInfo* existing = it->second;
        if (existing->cppType != info.cppType) {
            std::string message = "component type name '" + info.name + "' is taken by " +
                                  existing->className + "; refusing " + info.className;
            Log::Error(message);
            _conflicts.push_back(std::move(message));
        }
        return *existing;
    }
    // Settings of every registered type this one is built on come first, in their order.
    info.fields.clear();
    info.methods.clear();
    // The bases are found by testing a real object against each registered type. Without `create`
    // there is no sample, and the type gets just its own declarations.
    if (info.create) {
        std::unique_ptr<Component> sample = info.create();
        for (const auto& base : _types) {
            if (base->cppType == info.cppType || !base->isInstance(sample.get())) continue;
            // Both casts go through Component: `self` handed to a field is the object as
            // the declaring class sees it.
            Component* asComponent = sample.get();
            void* asType = info.self(asComponent);
            void* asBase = base->self(asComponent);
            // Distance from this type's view of the object to the base's view. If the base part
            // starts 16 bytes in, shift is 16, and the wrappers below add it before calling the
            // base's accessor.
            const std::ptrdiff_t shift = static_cast<char*>(asBase) - static_cast<char*>(asType);
            // A setting the type declares itself (a type that describes itself through its
            // base's declarations) or that an earlier base already gave is listed once.
            auto declared = [&info](const std::string& name) {
                auto named = [&name](const auto& x) { return x.name == name; };
                return std::any_of(info.ownFields.begin(), info.ownFields.end(), named) ||
                       std::any_of(info.fields.begin(), info.fields.end(), named);
            };
            auto declaredMethod = [&info](const std::string& name) {
                auto named = [&name](const auto& x) { return x.name == name; };
                return std::any_of(info.ownMethods.begin(), info.ownMethods.end(), named) ||
                       std::any_of(info.methods.begin(), info.methods.end(), named);
            };
            // Only the base's own fields are taken: those it inherited come from their declaring
            // type, which this loop visits as well.
            for (const FieldInfo& f : base->ownFields) {
                if (declared(f.name)) continue;
                FieldInfo merged = f;
                merged.read = [read = f.read, shift](void* self, const Json& j, FieldReader& r) {
                    return read(static_cast<char*>(self) + shift, j, r);
                };
                merged.write = [write = f.write, shift](const void* self, FieldWriter& w) {
                    return write(static_cast<const char*>(self) + shift, w);
                };
                info.fields.push_back(std::move(merged));
            }
            for (const MethodInfo& m : base->ownMethods) {
                if (declaredMethod(m.name)) continue;
                MethodInfo merged = m;
                merged.call = [call = m.call, shift](void* self, const Json& arg) {
                    return call(static_cast<char*>(self) + shift, arg);
                };
                info.methods.push_back(std::move(merged));
            }
        }
    }
    info.fields.insert(info.fields.end(), info.ownFields.begin(), info.ownFields.end());
    info.methods.insert(info.methods.end(), info.ownMethods.begin(), info.ownMethods.end());
    // Each entry is allocated separately, so the pointers in both maps and those handed to callers
    // survive growth of `_types`.
    _types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* t = _types.back().get();
    _byName[t->name] = t;
    // If one C++ type is registered under two names, both names stay findable, but lookup by type
    // gives the later entry.
    _byType[t->cppType] = t;
    return *t;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : _types) out.push_back(t.get());
    return out;
}

// Null and repeated functions are dropped, so registering twice still runs a reset once.
void Registry::AddReset(void (*reset)()) {
    if (reset && std::find(_resets.begin(), _resets.end(), reset) == _resets.end()) _resets.push_back(reset);
}

void Registry::ResetShared() const {
    for (auto* reset : _resets) reset();
}

void RegisterCoreTypes(Registry& registry) {
    TypeInfo& t = registry.Register<Transform>();
    t.creatable = false;
    registry.AddReset(&Input::Reset);  // held keys, bindings and the last device used
}

}  // namespace engine
