#pragma once

namespace engine {

/// A rectangle in screen pixels, from the bottom-left corner (x right, y up).
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const ScreenRect&) const = default;
};

/// The size of what the game draws into, in pixels, as the back-end reports it.
struct Screen {
    static int Width();
    static int Height();
    /// The part of the screen free of notches and rounded corners; the whole
    /// screen on a desktop.
    static ScreenRect SafeArea();

    /// Set by the back-end (and tests). A safe area left unset follows the size.
    static void Size(int width, int height);
    static void SafeArea(ScreenRect area);
    /// Forgets a safe area set before: it follows the size again (tests).
    static void ClearSafeArea();
};

}  // namespace engine
