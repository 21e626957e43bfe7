#pragma once
// Loaders for the drawing assets: PNG sprites (decoded in memory on first draw, no window needed), materials
// and fonts. Missing or corrupt files give one warning each and a placeholder.

#include <memory>
#include <string>

#include "engine/DrawList.hpp"
#include "engine/Material.hpp"
#include "engine/Sprite.hpp"

namespace engine::render {

/// Largest width or height of a PNG we agree to decode.
inline constexpr int kMaxImageSide = 8192;

/// Reads a PNG file in one read and checks its header and chunks; the pixels are decoded when
/// the texture is first drawn (Texture::EnsurePixels). Null with `error` set when the file is
/// missing, is not a PNG, is too large or is cut short.
std::shared_ptr<Texture> ReadPng(const std::string& file, std::string* error);
/// Whether ReadPng reads only the ends of a file (its header and its end chunk) and leaves the
/// rest to the first draw. Headless runs without a screenshot never draw.
void SetReadImageEndsOnly(bool endsOnly);
/// The same for bytes already in memory (downloads).
std::shared_ptr<Texture> DecodePngBytes(const std::string& bytes, std::string* error);
/// Decodes `t.encoded` into `t.rgba`; a file that does not decode gives one warning and magenta
/// pixels of the header's size.
void DecodePixels(Texture& t);
/// The same without the warning or the placeholder (safe on a worker thread): empty when
/// `t.rgba` now holds the pixels, else what is wrong, with `t.rgba` left empty.
std::string DecodePixelsOrSayWhy(Texture& t);
/// The texture of an asset file, shared by every sprite cut from it; a magenta placeholder
/// (after one warning) when the file is unusable.
std::shared_ptr<Texture> LoadTexture(const std::string& assetPath);

std::shared_ptr<Sprite> LoadSprite(const std::string& assetPath);
std::shared_ptr<Material> LoadMaterial(const std::string& assetPath);
std::shared_ptr<Font> LoadFont(const std::string& assetPath);

}  // namespace engine::render
