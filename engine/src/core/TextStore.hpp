#pragma once
// Texts the engine keeps for the whole run (log lines, the sound record), copied into large
// blocks: keeping one costs no heap allocation until a block is full, so a frame that logs a line
// or plays a sound allocates nothing. A kept text stays valid until Clear().

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class TextStore final {
public:
    /// The first block is made at once (at start-up, not in the first frame that keeps a text).
    explicit TextStore(std::size_t blockBytes = 64 * 1024);
    TextStore(TextStore&&) = default;
    TextStore& operator=(TextStore&&) = default;

    /// A copy of `text` that lives until Clear().
    std::string_view Keep(std::string_view text);
    /// Forgets every kept text; the first block stays for the next ones.
    void Clear();

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    std::vector<Block> _blocks;
    std::size_t _used = 0;  // in the last block
    std::size_t _blockBytes;
};

}  // namespace engine
