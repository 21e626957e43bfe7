#pragma once
/// The JSON value type used for scenes, templates, dumps and service documents.
/// Ordered, so files we write keep the order of declarations and diff cleanly.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/FileReader.hpp"

namespace engine {
using Json = nlohmann::ordered_json;

/// How deep arrays and objects may nest in any JSON the engine reads. Deeper text is refused while
/// it is parsed, before anything walks the value recursively (copies, dumps, comparisons).
inline constexpr int kMaxJsonDepth = 64;

/// Parses JSON text. On failure returns nullopt and sets `why` (when given) to
/// "malformed JSON at line L, column C: <what>"; nesting deeper than `maxDepth` is one such
/// failure ("nesting deeper than 64 levels"). Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* why = nullptr,
                              int maxDepth = kMaxJsonDepth);
/// The same into nlohmann's plain (key-sorted, tree-map) value: lookups and inserts stay
/// logarithmic for documents with very many keys, such as the preference store.
std::optional<nlohmann::json> ParsePlainJson(std::string_view text, std::string* why = nullptr,
                                             int maxDepth = kMaxJsonDepth);

/// ReadFile (regular files only, size capped) and ParseJson in one. `why` is "<what>" without the
/// path: "is missing", "is a folder, not a file", "malformed JSON at line 3, column 4: ...".
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string* why = nullptr,
                                 std::size_t maxBytes = kMaxFileBytes, ReadStatus* status = nullptr);

/// A short one-line picture of a value for error messages: compact JSON cut to `maxChars`
/// ("..." at the end when cut). Walks only as much of the value as it prints, so a huge or
/// deeply nested value costs no more than a small one.
std::string DescribeJson(const Json& value, std::size_t maxChars = 60);
std::string DescribeJson(const nlohmann::json& value, std::size_t maxChars = 60);

}  // namespace engine
