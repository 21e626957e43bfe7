// A downloaded image (a cross-promotion icon): checked and decoded in full the way a download is
// before it is shown or cached.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/WebImage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (auto texture = engine::WebImage::Decode(bytes, why))
        if (texture->rgba.size() != std::size_t(texture->width) * texture->height * 4) __builtin_trap();
    return 0;
}
