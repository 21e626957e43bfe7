#include "platform/render/AssetLoaders.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"

namespace engine::render {
namespace {

bool ReadFile(const std::filesystem::path& file, std::vector<unsigned char>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::shared_ptr<Texture> Placeholder(const std::string& path) {
    auto t = Sprite::SolidTexture(64, 64, Color{1, 0, 1, 1});
    t->path = path;
    t->placeholder = true;
    return t;
}

}  // namespace

std::shared_ptr<Texture> DecodePng(const std::string& file, std::string* error) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(file, bytes)) return *error = "file not found", nullptr;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return *error = "not a PNG file", nullptr;
    // Check the size in the header before decoding, so a hostile file cannot ask for gigabytes.
    std::uint32_t w = BigEndian32(bytes.data() + 16), h = BigEndian32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide)
        return *error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." +
                        std::to_string(kMaxImageSide),
               nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!decoded) return *error = std::string("corrupt PNG (") + IMG_GetError() + ")", nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return *error = std::string("cannot convert pixels (") + SDL_GetError() + ")", nullptr;
    auto t = std::make_shared<Texture>();
    t->width = rgba->w;
    t->height = rgba->h;
    t->rgba.resize(size_t(t->width) * t->height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < t->height; ++y)
        std::memcpy(t->rgba.data() + size_t(y) * t->width * 4,
                    static_cast<unsigned char*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(t->width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

std::shared_ptr<Texture> LoadTexture(const std::string& assetPath) {
    static std::map<std::string, std::weak_ptr<Texture>> shared;
    if (auto it = shared.find(assetPath); it != shared.end())
        if (auto t = it->second.lock()) return t;
    std::string error;
    auto t = DecodePng(Assets::Resolve(assetPath).string(), &error);
    if (!t) {
        Log::Warning("sprite '" + assetPath + "': " + error + "; drawing a magenta placeholder");
        t = Placeholder(assetPath);
    }
    t->path = assetPath;
    shared[assetPath] = t;
    return t;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& assetPath) {
    // "sheet.png#x,y,w,h" cuts a rectangle out of a packed sheet.
    std::string file = assetPath;
    Rect cut;
    bool hasCut = false;
    if (auto hash = assetPath.rfind('#'); hash != std::string::npos) {
        file = assetPath.substr(0, hash);
        float v[4];
        if (std::sscanf(assetPath.c_str() + hash + 1, "%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3]) == 4 &&
            v[2] > 0 && v[3] > 0) {
            cut = {v[0], v[1], v[2], v[3]};
            hasCut = true;
        } else {
            Log::Warning("sprite '" + assetPath +
                         "': the part after '#' must be x,y,w,h in pixels; using the whole image");
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = LoadTexture(file);
    sprite->path = assetPath;
    const Texture& t = *sprite->texture;
    sprite->rect = {0, 0, float(t.width), float(t.height)};
    if (hasCut && !t.placeholder) {
        Rect inside{std::max(0.0f, cut.x), std::max(0.0f, cut.y), 0, 0};
        inside.w = std::min(cut.x + cut.w, float(t.width)) - inside.x;
        inside.h = std::min(cut.y + cut.h, float(t.height)) - inside.y;
        if (inside.w > 0 && inside.h > 0)
            sprite->rect = inside;
        else
            Log::Warning("sprite '" + assetPath +
                         "': the rectangle lies outside the image; using the whole image");
    }
    return sprite;
}

std::shared_ptr<Material> LoadMaterial(const std::string& assetPath) {
    auto m = std::make_shared<Material>();
    m->name = assetPath;
    std::filesystem::path file = Assets::Resolve(assetPath);
    std::error_code ec;
    if (file.extension() == ".json" && std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file);
        Json j = Json::parse(in, nullptr, false);
        std::string error;
        if (j.is_discarded() || !FromJson(j, *m, &error))
            Log::Warning("material '" + assetPath + "': " + (error.empty() ? "not valid JSON" : error) +
                         "; using defaults");
        m->name = assetPath;
    }
    return m;
}

std::shared_ptr<Font> LoadFont(const std::string& assetPath) {
    auto f = std::make_shared<Font>();
    f->path = assetPath;
    std::vector<unsigned char> bytes;
    std::string problem;
    if (!ReadFile(Assets::Resolve(assetPath), bytes)) {
        problem = "file not found";
    } else if (bytes.size() < 12 ||
               !(std::memcmp(bytes.data(), "\x00\x01\x00\x00", 4) == 0 ||
                 std::memcmp(bytes.data(), "OTTO", 4) == 0 || std::memcmp(bytes.data(), "true", 4) == 0 ||
                 std::memcmp(bytes.data(), "ttcf", 4) == 0)) {
        problem = "not a TrueType or OpenType font";
    }
    if (!problem.empty()) {
        Log::Warning("font '" + assetPath + "': " + problem + "; using the fallback font");
        f->placeholder = true;
    }
    return f;
}

}  // namespace engine::render
