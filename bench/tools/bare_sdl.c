/* The yardstick for start-up time and idle cost: a bare SDL program that opens
 * the same kind of output the game does (a window with a vsynced renderer, or
 * headless a software renderer on a surface), presents one frame (or N with
 * --frames N, a bare present loop) and exits.
 *
 * With ESCAPE_PRINT_TIMES set it prints, as the game does, the monotonic time
 * of its first present and of the quit request:
 *   escape-time first-present NANOSECONDS
 *   escape-time quit NANOSECONDS */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void stamp(const char* what) {
    struct timespec ts;
    if (!getenv("ESCAPE_PRINT_TIMES")) return;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    fprintf(stderr, "escape-time %s %lld\n", what, (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
}

int main(int argc, char** argv) {
    int headless = 0, frames = 1;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--headless") == 0) headless = 1;
        else if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = atoi(argv[++i]);
    }
    if (frames < 1) frames = 1;
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = NULL;
    SDL_Surface* surface = NULL;
    SDL_Renderer* renderer = NULL;
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    } else {
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 1136,
                                  SDL_WINDOW_RESIZABLE);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer) return 1;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 20, 20, 26, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (i == 0) stamp("first-present");
    }
    stamp("quit");
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
