/*
 * Gives a component its object's name and tag, and a readable type name. With no game object, name
 * and tag return one static empty string, since they hand out references.
 */
#include "engine/Component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/GameObject.hpp"
#include "engine/Registry.hpp"

namespace engine {
namespace {
const std::string kEmpty;

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result needs free, not delete.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    std::string s = status == 0 && out ? out.get() : name;
    // Drop namespaces: the dump speaks of types as scene files name them.
    auto pos = s.rfind("::");
    // "engine::Canvas" becomes "Canvas"; a name without "::" is kept whole.
    return pos == std::string::npos ? s : s.substr(pos + 2);
}
}  // namespace

const std::string& Component::name() const {
    return _gameObject ? _gameObject->name : kEmpty;
}
const std::string& Component::tag() const {
    return _gameObject ? _gameObject->tag : kEmpty;
}
bool Component::CompareTag(const std::string& t) const {
    return _gameObject && _gameObject->tag == t;
}

std::string Component::TypeName() const {
    if (_typeInfo) return _typeInfo->name;
    // typeid on *this gives the most derived type.
    return Demangle(typeid(*this).name());
}

}  // namespace engine
