#pragma once

struct SDL_RWops;
struct SDL_Surface;

namespace engine {

/// PNG and SVG reading and PNG writing through SDL_image, which is opened at
/// its first use rather than at start-up: it brings a dozen codec libraries
/// along, and a headless run that saves no picture never needs them.
struct ImageCodec {
    /// Decodes the image in `rw` (closed either way); null with SDL's error set
    /// when it cannot, or when SDL_image is missing.
    static SDL_Surface* Load(SDL_RWops* rw);
    /// Writes `surface` to `out` as PNG (left open); false with SDL's error set.
    static bool SavePng(SDL_Surface* surface, SDL_RWops* out);
};

}  // namespace engine
