#include "platform/SharedLibrary.hpp"

#include <dlfcn.h>

namespace engine::platform {

bool SharedLibrary::Open(std::string* why) {
    if (_handle) return true;
    // Local: the library's symbols serve only what asks this object for them.
    if ((_handle = dlopen(_name.c_str(), RTLD_NOW | RTLD_LOCAL))) return true;
    const char* e = dlerror();
    if (why) *why = e ? e : _name + " cannot be opened";
    return false;
}

void* SharedLibrary::Find(const char* symbol) const {
    return _handle ? dlsym(_handle, symbol) : nullptr;
}

}  // namespace engine::platform
