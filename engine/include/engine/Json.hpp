#pragma once
/// The JSON value type used for scenes, templates, dumps and service documents.
/// Ordered, so files we write keep the order of declarations and diff cleanly.

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
