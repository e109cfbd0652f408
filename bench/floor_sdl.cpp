// The floor of a desktop start: the least an SDL2 program does to show a
// 640 x 480 frame. It opens a window, draws one frame into the window's own
// surface (no GL, as our host does) and waits for the window to be closed.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "floor_sdl: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // Two colours, so that an observer can tell the drawn frame from an empty window.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 128, 128));
    SDL_Rect half{0, 0, surface->w / 2, surface->h};
    SDL_FillRect(surface, &half, SDL_MapRGB(surface->format, 192, 192, 192));
    SDL_UpdateWindowSurface(window);
    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_UpdateWindowSurface(window);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
