/*
 * Loads PNG textures, sprites, materials and fonts, and warns and falls back to a substitute or
 * defaults when a file is unusable. PNG work is split in two: ReadPng and DecodePngBytes check the
 * structure and store a decode function in the texture, and that function produces the RGBA pixels
 * later. LoadSprite gets its texture from LoadTexture, which shares one texture among sprites with
 * the same file path. In ends-only mode the texture remembers its file name instead of the
 * compressed bytes, so the file must still be there when it is decoded.
 */
#include "platform/render/AssetLoaders.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/FileReader.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"

namespace engine::render {
namespace {

/// Reads an asset file; on failure `problem` says why ("file not found", "is a folder, not a file").
bool ReadAsset(const std::filesystem::path& file, std::string& out, std::string& problem) {
    std::string why;
    ReadStatus read = ReadFile(file, out, &why);
    if (read == ReadStatus::Ok) return true;
    problem = read == ReadStatus::Missing ? "file not found" : why;
    return false;
}

// PNG stores its integers with the highest byte first: 00 00 01 00 is 256. The caller must make
// sure that four bytes are readable.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The flag matters to LoadSprite: a cut meant for the real sheet is not applied to this 64x64
// image.
std::shared_ptr<Texture> Placeholder(const std::string& path) {
    auto t = Sprite::SolidTexture(64, 64, Color{1, 0, 1, 1});
    t->path = path;
    t->placeholder = true;
    return t;
}

// Read by ReadPng on each call, so a change affects only later reads, not textures that already
// exist.
bool g_endsOnly = false;

/// Checks the signature and the header chunk at the start of a PNG file; the image's size, or
/// false with `error` set.
bool CheckPngHeader(const std::string& bytes, std::uint32_t& w, std::uint32_t& h, std::string* error) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8-byte signature plus the whole header chunk: 4 for length, 4 for type, 13
    // of data and 4 of checksum. The type therefore starts at 12, the width at 16 and the height
    // at 20. The size test comes first because the comparisons and reads after it rely on it.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return *error = "not a PNG file", false;
    // Check the size in the header before decoding, so a hostile file cannot ask for gigabytes.
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    w = BigEndian32(header + 16);
    h = BigEndian32(header + 20);
    // Passing this also means that both sides fit an int and that the RGBA pixels take at most
    // 8192 * 8192 * 4 bytes, which is 256 MiB.
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide)
        return *error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." +
                        std::to_string(kMaxImageSide),
               false;
    return true;
}

/// Reads the whole file named by `t.source`, then decodes it.
void DecodeFromFile(Texture& t) {
    // Used for textures made in ends-only mode, whose middle chunks nobody has looked at yet. If
    // the file changed size in pixels since then, the comparison in DecodePixelsOrSayWhy catches
    // it.
    std::string problem;
    if (!ReadAsset(t.source, t.encoded, problem)) t.encoded.clear();  // decodes as corrupt, below
    DecodePixels(t);
}

}  // namespace

void SetReadImageEndsOnly(bool endsOnly) {
    g_endsOnly = endsOnly;
}

// `error` must not be null, since failures are written through it without a check.
std::shared_ptr<Texture> ReadPng(const std::string& file, std::string* error) {
    if (g_endsOnly) {
        // The header for the size and the end chunk for a file that is whole; the rest waits for
        // a draw, which reads the file again.
        std::string head, tail, why;
        std::size_t size = 0;
        ReadStatus read = ReadFileEnds(file, head, 33, tail, 12, size, &why);
        if (read != ReadStatus::Ok)
            return *error = read == ReadStatus::Missing ? "file not found" : why, nullptr;
        std::uint32_t w = 0, h = 0;
        if (!CheckPngHeader(head, w, h, error)) return nullptr;
        static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
        // 45 bytes is the least at which the 33-byte head and the 12-byte tail do not overlap.
        if (size < 33 + 12 || tail.size() != 12 || std::memcmp(tail.data(), kEnd, 12) != 0)
            return *error = "corrupt PNG (its chunks are cut short or missing)", nullptr;
        auto t = std::make_shared<Texture>();
        t->width = static_cast<int>(w);
        t->height = static_cast<int>(h);
        t->source = file;
        t->decode = DecodeFromFile;
        return t;
    }
    std::string bytes;
    if (!ReadAsset(file, bytes, *error)) return nullptr;
    return DecodePngBytes(bytes, error);
}

std::shared_ptr<Texture> DecodePngBytes(const std::string& bytes, std::string* error) {
    std::uint32_t w = 0, h = 0;
    if (!CheckPngHeader(bytes, w, h, error)) return nullptr;
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    // The chunks must lie within the file and reach an image-data chunk and the end chunk; what
    // only a decode can find wrong is found when the image is first drawn.
    bool data = false, end = false;
    // Walks from chunk to chunk, starting after the signature. Each takes 12 bytes plus its data,
    // so a header chunk at 8 with 13 bytes of data puts the next one at 8 + 12 + 13 = 33.
    for (size_t at = 8; at + 12 <= bytes.size() && !end;) {
        std::uint32_t length = BigEndian32(header + at);
        // Subtracting from the file size, which the loop condition keeps from going below zero,
        // avoids the overflow that adding a huge length to `at` could cause.
        if (length > bytes.size() - at - 12) break;
        data = data || std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0;
        end = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        at += 12 + size_t(length);
    }
    if (!data || !end) return *error = "corrupt PNG (its chunks are cut short or missing)", nullptr;
    auto t = std::make_shared<Texture>();
    t->width = static_cast<int>(w);
    t->height = static_cast<int>(h);
    t->encoded = std::move(bytes);
    t->decode = DecodePixels;
    return t;
}

// The substitute has the header's size, so sprite rectangles already worked out from width and
// height still fit.
void DecodePixels(Texture& t) {
    std::string error = DecodePixelsOrSayWhy(t);
    if (!error.empty()) {
        Log::Warning("sprite '" + t.path + "': " + error + "; drawing a magenta placeholder");
        auto magenta = Sprite::SolidTexture(t.width, t.height, Color{1, 0, 1, 1});
        t.rgba = std::move(magenta->rgba);
        t.placeholder = true;
    }
}

std::string DecodePixelsOrSayWhy(Texture& t) {
    // The hook is cleared before the work starts, so a failed decode is not left in place to run
    // again.
    t.decode = nullptr;
    // Moving the compressed data into a local frees it on return, whether or not decoding works.
    std::string bytes = std::move(t.encoded);
    t.encoded.clear();
    std::string error;
    // SDL reads straight from `bytes` without copying, so the string must outlive the stream. An
    // empty buffer yields a null stream, which ends up reported as a corrupt PNG.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    // This format puts the bytes in the order R, G, B, A on any machine, whatever the PNG's own
    // pixel layout was.
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!decoded)
        error = std::string("corrupt PNG (") + IMG_GetError() + ")";
    else if (!rgba)
        error = std::string("cannot convert pixels (") + SDL_GetError() + ")";
    else if (rgba->w != t.width || rgba->h != t.height)
        error = "corrupt PNG (its pixels do not match its header)";
    if (decoded) SDL_FreeSurface(decoded);
    if (!error.empty()) {
        if (rgba) SDL_FreeSurface(rgba);
        return error;
    }
    t.rgba.resize(size_t(t.width) * t.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because SDL may pad them: `pitch` is the real distance between
    // rows and can exceed width * 4, while `t.rgba` is packed tightly.
    for (int y = 0; y < t.height; ++y)
        std::memcpy(t.rgba.data() + size_t(y) * t.width * 4,
                    static_cast<unsigned char*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(t.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return {};
}

// The cache holds weak pointers, so a texture is freed with its last user, and the next request
// reads the file again and replaces the expired entry. The map has no lock, so calls must not
// overlap between threads.
std::shared_ptr<Texture> LoadTexture(const std::string& assetPath) {
    static std::map<std::string, std::weak_ptr<Texture>> shared;
    if (auto it = shared.find(assetPath); it != shared.end())
        if (auto t = it->second.lock()) return t;
    std::string error;
    auto t = ReadPng(Assets::Resolve(assetPath).string(), &error);
    if (!t) {
        Log::Warning("sprite '" + assetPath + "': " + error + "; drawing a magenta placeholder");
        t = Placeholder(assetPath);
    }
    t->path = assetPath;
    // Placeholders are stored too, so a bad file is not read and warned about again while
    // something still uses its placeholder.
    shared[assetPath] = t;
    return t;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& assetPath) {
    // "sheet.png#x,y,w,h" cuts a rectangle out of a packed sheet.
    std::string file = assetPath;
    Rect cut;
    bool hasCut = false;
    // Searches from the end, so a cut still works when the file name itself contains a '#'.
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
        // Clips the cut to the image. On a sheet 64 wide, x 50 with width 32 keeps min(82, 64) -
        // 50 = 14 pixels, and x -8 with width 32 keeps 24 from x 0. A cut wholly outside gives a
        // size of zero or less and is rejected below.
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

// Never returns null. A path without the .json extension gives a default material that carries the
// path as its name.
std::shared_ptr<Material> LoadMaterial(const std::string& assetPath) {
    auto m = std::make_shared<Material>();
    m->name = assetPath;
    std::filesystem::path file = Assets::Resolve(assetPath);
    if (file.extension() == ".json") {
        std::string why, error;
        ReadStatus read = ReadStatus::Ok;
        auto j = ReadJsonFile(file, &why, kMaxFileBytes, &read);
        // A missing JSON file is accepted silently and leaves the defaults; one that cannot be
        // read, parsed or applied gives a warning.
        if (read != ReadStatus::Missing && (!j || !FromJson(*j, *m, &error)))
            Log::Warning("material '" + assetPath + "': " +
                         (read != ReadStatus::Ok ? "the file " + why
                          : !j                   ? "not valid JSON (" + why + ")"
                                                 : error) +
                         "; using defaults");
        // Set again so that the name is the asset path whatever FromJson wrote.
        m->name = assetPath;
    }
    return m;
}

// Never returns null; a failed check only sets the placeholder flag.
std::shared_ptr<Font> LoadFont(const std::string& assetPath) {
    auto f = std::make_shared<Font>();
    f->path = assetPath;
    // Only the signature is checked here; the drawer reads the file when it first sets text.
    std::string bytes, tail, problem;
    std::size_t size = 0;
    ReadStatus read = ReadFileEnds(Assets::Resolve(assetPath), bytes, 12, tail, 0, size, &problem);
    // From here on a non-empty `problem` is what marks failure.
    if (read == ReadStatus::Missing) problem = "file not found";
    if (read == ReadStatus::Ok &&
        (bytes.size() < 12 ||
         !(std::memcmp(bytes.data(), "\x00\x01\x00\x00", 4) == 0 ||
           std::memcmp(bytes.data(), "OTTO", 4) == 0 || std::memcmp(bytes.data(), "true", 4) == 0 ||
           std::memcmp(bytes.data(), "ttcf", 4) == 0))) {
        problem = "not a TrueType or OpenType font";
    }
    if (!problem.empty()) {
        Log::Warning("font '" + assetPath + "': " + problem + "; using the fallback font");
        f->placeholder = true;
    }
    return f;
}

}  // namespace engine::render
