/*
 * Looks up SDL_image's functions at run time and forwards image decoding and PNG writing to them.
 * Both entry points share one table of function pointers and must ask its Ready() before calling
 * through it, because the pointers stay null when no library opens.
 */
#include "engine/render/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <initializer_list>

namespace engine {
namespace {

struct ImageApi {
    SDL_Surface* (*load)(SDL_RWops*, int) = nullptr;
    int (*savePng)(SDL_Surface*, SDL_RWops*, int) = nullptr;
    bool tried = false;

    bool Ready() {
        // The search runs once. After a failure, later calls return false from here without trying
        // the libraries again.
        if (tried)
            return load && savePng;
        tried = true;
        void* library = nullptr;
        for (const char* name : {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "SDL2_image.dll",
                                 "libSDL2_image-2.0.0.dylib"}) {
            library = SDL_LoadObject(name);
            if (library)
                break;
        }
        if (!library)
            return false;
        // Stays loaded for the rest of the run: decoded surfaces need nothing of it,
        // but its codecs keep state in their globals.
        auto* init = reinterpret_cast<int (*)(int)>(SDL_LoadFunction(library, "IMG_Init"));
        load = reinterpret_cast<SDL_Surface* (*)(SDL_RWops*, int)>(
            SDL_LoadFunction(library, "IMG_Load_RW"));
        savePng = reinterpret_cast<int (*)(SDL_Surface*, SDL_RWops*, int)>(
            SDL_LoadFunction(library, "IMG_SavePNG_RW"));
        if (init)
            init(IMG_INIT_PNG);
        return load && savePng;
    }
};

ImageApi& Api() {
    static ImageApi api;
    return api;
}

}  // namespace

SDL_Surface* ImageCodec::Load(SDL_RWops* rw) {
    if (!rw)
        return nullptr;
    if (!Api().Ready()) {
        // Closed here because the caller gave rw away. SDL_SetError comes afterwards, so its
        // message is the last one set.
        SDL_RWclose(rw);
        SDL_SetError("no image library (SDL_image) could be opened");
        return nullptr;
    }
    return Api().load(rw, 1);
}

bool ImageCodec::SavePng(SDL_Surface* surface, SDL_RWops* out) {
    if (!Api().Ready()) {
        SDL_SetError("no image library (SDL_image) could be opened");
        return false;
    }
    // SDL_image returns 0 for success, hence the comparison.
    return Api().savePng(surface, out, 0) == 0;
}

}  // namespace engine
