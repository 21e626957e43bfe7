#pragma once
/// A system library the engine opens the first time it is needed instead of at start-up. The
/// network library and the sound mixer pull in dozens of libraries of their own, which a run
/// that never fetches anything or never plays through a device (a headless run) then does not
/// pay for. Each is still the system's own shared library, opened by its soname.

#include <initializer_list>
#include <string>
#include <vector>

namespace engine::platform {

class SharedLibrary {
public:
    /// The sonames to try, in order ("libcurl.so.4", ...).
    explicit SharedLibrary(std::initializer_list<const char*> sonames) : _names(sonames) {}
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// Opens the first soname that opens. False with `why` set ("libcurl.so.4: cannot open shared
    /// object file") when none does. Not thread-safe: callers open once under their own guard.
    bool Open(std::string* why = nullptr);
    /// Sets `fn` to the library's function `symbol`; false (and `missing` names it) when absent.
    template <class F>
    bool Bind(F*& fn, const char* symbol, std::string& missing) {
        fn = reinterpret_cast<F*>(Find(symbol));
        if (!fn && missing.empty()) missing = symbol;
        return fn != nullptr;
    }

private:
    void* Find(const char* symbol) const;
    std::vector<const char*> _names;
    void* _handle = nullptr;
};

}  // namespace engine::platform
