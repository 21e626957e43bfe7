/*
 * Appends texts to the last block and adds a block when one does not fit; older blocks never move,
 * which keeps earlier views valid.
 */
#include "core/TextStore.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

TextStore::TextStore(std::size_t blockBytes) : _blockBytes(std::max<std::size_t>(blockBytes, 64)) {
    _blocks.reserve(16);
    _blocks.push_back({std::make_unique<char[]>(_blockBytes), _blockBytes});
}

std::string_view TextStore::Keep(std::string_view text) {
    if (text.empty()) return {};
    // A text is never split: with 60 of 64 bytes used, 10 more start a new block and 4 stay
    // unused.
    if (_blocks.back().size - _used < text.size()) {
        // A text longer than a block gets a block of its own size.
        const std::size_t size = std::max(_blockBytes, text.size());
        _blocks.push_back({std::make_unique<char[]>(size), size});
        _used = 0;
    }
    char* at = _blocks.back().bytes.get() + _used;
    std::memcpy(at, text.data(), text.size());
    _used += text.size();
    return {at, text.size()};
}

void TextStore::Clear() {
    _blocks.resize(1);
    _used = 0;
}

}  // namespace engine
