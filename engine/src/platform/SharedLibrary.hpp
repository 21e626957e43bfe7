#pragma once
/// A system library the engine opens the first time it is needed instead of at start-up. The
/// network library and the sound mixer pull in dozens of libraries of their own, which a run
/// that never fetches anything or never plays through a device (a headless run) then does not
/// pay for. Each is still the system's own shared library, opened by the soname the build read
/// from it (engine/CMakeLists.txt).

#include <string>

namespace engine::platform {

class SharedLibrary {
public:
    explicit SharedLibrary(std::string soname) : _name(std::move(soname)) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// Opens the library (it stays loaded to the end of the process). False with `why` set when it
    /// cannot be opened. Not thread-safe: callers open it once under their own guard.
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
    std::string _name;
    void* _handle = nullptr;
};

}  // namespace engine::platform
