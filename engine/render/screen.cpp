/*
 * Holds the output size and an optional safe area as process-wide values that the rest of the
 * program queries.
 */
#include "engine/render/screen.h"

namespace engine {
namespace {

// The design resolution until a back-end says otherwise.
int g_width = 640;
int g_height = 1136;
// While false, SafeArea derives its result from the current size, so a resize shows up at once.
bool g_safeAreaSet = false;
ScreenRect g_safeArea;

}  // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}

ScreenRect Screen::SafeArea() {
    if (g_safeAreaSet)
        return g_safeArea;
    return {0, 0, static_cast<float>(g_width), static_cast<float>(g_height)};
}

void Screen::Size(int width, int height) {
    // Never below 1, so dividing by the size stays defined.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

void Screen::SafeArea(ScreenRect area) {
    g_safeArea = area;
    g_safeAreaSet = true;
}

void Screen::ClearSafeArea() {
    g_safeAreaSet = false;
}

}  // namespace engine
