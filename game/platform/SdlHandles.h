#pragma once
// Owning handles for the objects of SDL and the other C libraries of the back end: each frees
// its object with the matching library call.
#include <SDL.h>

#include <memory>

namespace tessaril::sdl {

// Frees an object with Free, the library's own call for it.
template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* object) const {
    Free(object);
  }
};

template <class T, auto Free>
using Handle = std::unique_ptr<T, Deleter<Free>>;

using WindowPtr = Handle<SDL_Window, SDL_DestroyWindow>;
using RendererPtr = Handle<SDL_Renderer, SDL_DestroyRenderer>;
using TexturePtr = Handle<SDL_Texture, SDL_DestroyTexture>;
using SurfacePtr = Handle<SDL_Surface, SDL_FreeSurface>;
using CursorPtr = Handle<SDL_Cursor, SDL_FreeCursor>;
using ControllerPtr = Handle<SDL_GameController, SDL_GameControllerClose>;

}  // namespace tessaril::sdl
