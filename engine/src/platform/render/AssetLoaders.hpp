#pragma once
// Loaders for the drawing assets: PNG sprites (decoded in memory, no window needed), materials
// and fonts. Missing or corrupt files give one warning each and a placeholder.

#include <memory>
#include <string>

#include "engine/DrawList.hpp"
#include "engine/Material.hpp"
#include "engine/Sprite.hpp"

namespace engine::render {

/// Largest width or height of a PNG we agree to decode.
inline constexpr int kMaxImageSide = 8192;

/// Decodes a PNG file into RGBA. Null with `error` set when the file is missing, is not a PNG,
/// is too large or does not decode.
std::shared_ptr<Texture> DecodePng(const std::string& file, std::string* error);
/// The texture of an asset file, shared by every sprite cut from it; a magenta placeholder
/// (after one warning) when the file is unusable.
std::shared_ptr<Texture> LoadTexture(const std::string& assetPath);

std::shared_ptr<Sprite> LoadSprite(const std::string& assetPath);
std::shared_ptr<Material> LoadMaterial(const std::string& assetPath);
std::shared_ptr<Font> LoadFont(const std::string& assetPath);

}  // namespace engine::render
