#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class DrawList;

/// Where frames go: a window with an SDL renderer, or (headless) a software
/// renderer drawing onto a surface that can be saved as a PNG. Pixel output of
/// the headless device is what screenshot tests pin.
class RenderDevice {
public:
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    /// A software renderer on a width x height surface; none (logged) on failure.
    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);
    /// A resizable window of the given size with a vsynced renderer; none (logged)
    /// when no window can be opened. Where the only OpenGL would itself rasterise
    /// on the processor (no graphics device), the window draws with SDL's own
    /// software renderer instead: the same pixels work at a third of the memory
    /// and of the processor time. SDL_RENDER_DRIVER in the environment decides
    /// when it is set.
    static std::unique_ptr<RenderDevice> CreateWindowed(int width, int height,
                                                        const std::string& title);

    bool IsHeadless() const { return window_ == nullptr; }
    /// Output size in pixels (follows the window when it is resized).
    int Width() const;
    int Height() const;

    /// Starts a frame cleared to `background`.
    void Clear(Color background);
    /// Draws sorted items in order; consecutive items of one texture go in one call.
    void Draw(const DrawList& list);
    /// Writes what was drawn since Clear() as a PNG. False (logged) when the folder
    /// does not exist or the file cannot be written. Call before Present().
    bool SaveFrame(const std::string& file);
    /// Reads the pixel at (x, y) of the current frame as RGBA (tests); false outside.
    bool ReadPixel(int x, int y, std::uint8_t rgba[4]);
    /// Shows the frame (a no-op headless).
    void Present();

    SDL_Renderer* Native() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    /// Whether Present waits for the display's refresh.
    bool Vsynced() const { return vsynced_; }

private:
    RenderDevice() = default;
    SDL_Surface* ReadFrame();

    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless only
    SDL_Renderer* renderer_ = nullptr;
    std::uint64_t serial_ = 0;
    bool vsynced_ = false;
    // Quads are drawn at whole pixels: SDL's software triangles leave a seam
    // between two pictures that meet at a fraction of a pixel.
    bool wholePixels_ = false;
};

/// Whether the folder that would hold `file` exists ("" and "." for a bare name).
bool ScreenshotFolderExists(const std::string& file);

}  // namespace engine
