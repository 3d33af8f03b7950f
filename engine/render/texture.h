#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

/// Pixels of an image, kept on the CPU so that they outlive any renderer and
/// can be turned into a gray copy; the GPU texture is made on first draw.
class Texture {
public:
    /// Takes ownership of `surface` (converted to RGBA32 when needed).
    explicit Texture(SDL_Surface* surface, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Decodes a PNG or SVG file; none (with a log line) when it cannot. An SVG
    /// whose root names its size in whole pixels is only read here and rasterised
    /// at its first use (drawn, or its pixels read): a scene holds many pictures
    /// it never shows (other languages, later states).
    static std::shared_ptr<Texture> LoadFile(const std::string& file);
    /// The size an SVG's root element gives in whole pixels, as the rasteriser
    /// reads it; false when the text does not say it that plainly.
    static bool PlainSvgSize(std::string_view text, int& width, int& height);
    /// Decodes an image held in memory; `name` is for messages.
    static std::shared_ptr<Texture> LoadMemory(const void* data, int size, const std::string& name);
    /// A texture from w x h pixels of 4 bytes R, G, B, A, rows top to bottom.
    static std::shared_ptr<Texture> FromPixels(int w, int h, const unsigned char* rgba,
                                               const std::string& name);
    /// A 32 x 32 magenta and black checker that stands in for a broken image.
    static std::shared_ptr<Texture> Placeholder();

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    bool IsPlaceholder() const { return placeholder_; }
    /// Unique to this texture for the whole run: a later texture at the same
    /// address has another, so a frame can tell its pictures apart from the last one's.
    std::uint64_t Serial() const { return serial_; }

    /// Reads pixel (x, y) as R, G, B, A; false outside the texture.
    bool PixelAt(int x, int y, unsigned char rgba[4]) const;
    /// The RGBA32 pixels (read only), rasterised first if they are not yet.
    SDL_Surface* Surface() const;
    /// Whether the pixels exist yet (a deferred SVG is not rasterised before use).
    bool Decoded() const { return source_.empty(); }
    /// The texture for `renderer`, made on first use. `gray` gives the luminance copy.
    SDL_Texture* For(SDL_Renderer* renderer, bool gray);

private:
    Texture(std::string svg, int width, int height, std::string name);
    void Decode() const;
    SDL_Surface* GraySurface();
    void DropGpuTextures();

    // A deferred SVG keeps its text until it is rasterised.
    mutable std::string source_;
    mutable SDL_Surface* surface_ = nullptr;
    SDL_Surface* gray_ = nullptr;
    std::uint64_t rendererSerial_ = 0;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* grayTexture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::uint64_t serial_ = NextSerial();
    bool placeholder_ = false;

    static std::uint64_t NextSerial();
};

/// The render device announces its renderer (one at a time) so textures know
/// whether their GPU copies are still valid. Returns the renderer's serial.
std::uint64_t TextureRendererAttached();
void TextureRendererDetached(std::uint64_t serial);

/// Luminance of a straight RGB colour (0..255 components), as the gray shader uses.
unsigned char GrayLevel(unsigned char r, unsigned char g, unsigned char b);

}  // namespace engine
