#pragma once
/// The one written form of scene and template files, so that they read and diff well:
/// two-space indent, vectors, colours and other short values on one line, and the keys of
/// scenes, objects and components in a fixed order (the settings keep the order they are
/// written in). `starlock --format-scene FILE...` rewrites files in this form, and a test
/// checks that every committed scene and template is in it.

#include <string>
#include <vector>

#include "engine/Json.hpp"

namespace engine {

/// A scene ({"name", "objects"}) or a template (one object) in the written form, ending with
/// a newline. Formatting the result again gives the same text.
std::string FormatScene(const Json& document);

/// Rewrites each file in the written form. Returns the number of files that could not be
/// read or parsed (each named on stderr); files already in the form are left untouched.
int FormatSceneFiles(const std::vector<std::string>& files);

}  // namespace engine
