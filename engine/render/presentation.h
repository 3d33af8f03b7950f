#pragma once

#include <functional>

namespace engine {

class Camera;
class DrawList;
class RenderDevice;
class TypeRegistry;

/// Registers the presentation components (Camera, SpriteRenderer, TextRenderer,
/// Animator, AudioSource) and the loaders of sprites, atlases, sound and
/// animation clips. Call once at start-up, after RegisterEngineTypes.
void RegisterPresentationTypes(TypeRegistry& registry);

/// Puts one frame on the screen: the main camera's sprites and world texts,
/// then whatever the draw sources add (UI canvases), all in one list sorted by
/// sorting layer and order.
struct Presentation {
    /// Adds quads for a frame; `camera` is the main camera, or null when the
    /// scene has none. Must not add or remove draw sources.
    using DrawSource = std::function<void(DrawList& list, const Camera* camera)>;

    /// Registers a source; the id removes it.
    static int AddDrawSource(DrawSource source);
    static void RemoveDrawSource(int id);

    /// Fills `list` with the frame's sorted quads (cleared first).
    static void BuildFrame(DrawList& list, const Camera* camera);
    /// Clears to the main camera's background (black without one), draws the
    /// frame and leaves it unpresented (so it can still be saved).
    static void DrawFrame(RenderDevice& device);
    /// Everything of DrawFrame that the rest of the frame depends on (the screen
    /// size, the UI's drawing order that raycasts read) without rasterising:
    /// a headless run that saves no picture this frame needs only this.
    static void PrepareFrame(RenderDevice& device);
    /// Clears and draws the frame PrepareFrame built, leaving it unpresented.
    static void DrawPrepared(RenderDevice& device);
    /// Whether the frame PrepareFrame built would look different from the last
    /// one DrawPrepared drew: another picture, place, colour, clip, background or
    /// output size. True before the first draw. A still screen need not be drawn
    /// again.
    static bool PreparedFrameChanged(const RenderDevice& device);
};

}  // namespace engine
