#pragma once
// Owning handles for the objects of SDL: each frees its object with the matching SDL call.
#include <SDL.h>

#include "game/drawing/Handle.h"

namespace tessaril::sdl {

template <class T, auto Free>
using Handle = tessaril::Handle<T, Free>;

using WindowPtr = Handle<SDL_Window, SDL_DestroyWindow>;
using RendererPtr = Handle<SDL_Renderer, SDL_DestroyRenderer>;
using TexturePtr = Handle<SDL_Texture, SDL_DestroyTexture>;
using SurfacePtr = Handle<SDL_Surface, SDL_FreeSurface>;
using CursorPtr = Handle<SDL_Cursor, SDL_FreeCursor>;
using ControllerPtr = Handle<SDL_GameController, SDL_GameControllerClose>;

}  // namespace tessaril::sdl
