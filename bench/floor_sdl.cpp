// The floor of a desktop start: a minimal SDL2 program that opens a window,
// presents one 640 x 480 frame through a streaming texture, and exits.
#include <SDL.h>

#include <cstdio>

#include "platform/gdi/framebuffer.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor_sdl: %s\n", SDL_GetError());
        return 1;
    }
    int status = 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, 640, 480)
                                    : nullptr;
    if (texture) {
        gdi::Framebuffer frame(640, 480);
        for (gdi::Pixel& p : frame.pixels) p = gdi::rgbPixel(0, 128, 128);
        SDL_UpdateTexture(texture, nullptr, frame.pixels.data(), 640 * int(sizeof(gdi::Pixel)));
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        status = 0;
    } else {
        std::fprintf(stderr, "floor_sdl: %s\n", SDL_GetError());
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
