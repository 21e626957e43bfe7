#include "platform/SharedLibrary.hpp"

#include <dlfcn.h>

namespace engine::platform {

SharedLibrary::~SharedLibrary() {
    // Libraries stay loaded to the end of the process: their threads and exit handlers may
    // still run code of theirs.
}

bool SharedLibrary::Open(std::string* why) {
    if (_handle) return true;
    std::string errors;
    for (const char* name : _names) {
        // Local: the library's symbols serve only what asks this object for them.
        if ((_handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) return true;
        const char* e = dlerror();
        errors += (errors.empty() ? "" : "; ") + std::string(e ? e : name);
    }
    if (why) *why = errors;
    return false;
}

void* SharedLibrary::Find(const char* symbol) const {
    return _handle ? dlsym(_handle, symbol) : nullptr;
}

}  // namespace engine::platform
