#pragma once

// Plugs the UI into the frame loop and registers its components for scene files.

namespace engine {

class App;
class TypeRegistry;

/// Registers Canvas, CanvasScaler, CanvasGroup, RectMask2D, Mask, Image, Text,
/// Selectable, Button, Toggle, ToggleGroup, Slider, Scrollbar, ScrollRect, the
/// layout groups, LayoutElement and ContentSizeFitter by type name.
void RegisterUITypes(TypeRegistry& registry);

/// Installs the canvases' update (placement, layout, scroll views, drawing
/// order) in the frame loop's layout stage. Canvases also update themselves
/// before drawing when it has not run in that frame.
void InstallUI(App& app);

}  // namespace engine
