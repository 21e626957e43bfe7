#include "engine/Registry.hpp"

#include "engine/Transform.hpp"

namespace engine {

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

TypeInfo& Registry::Add(TypeInfo info) {
    // Registering a name again replaces it (tests and tools may register twice).
    if (auto it = _byName.find(info.name); it != _byName.end()) {
        TypeInfo* existing = it->second;
        _byType.erase(existing->cppType);
        *existing = std::move(info);
        _byType[existing->cppType] = existing;
        return *existing;
    }
    _types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* t = _types.back().get();
    _byName[t->name] = t;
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

void RegisterCoreTypes(Registry& registry) {
    TypeInfo& t = registry.Register<Transform>("Transform");
    t.creatable = false;
}

}  // namespace engine
