#include "game/platform/SdlPlatform.h"

#include <stdexcept>
#include <string>

namespace tessaril {

SdlLibraries::SdlLibraries() {
  // A click that brings the window to the front is also a click of the game, and the full
  // screen window stays up when the record dialog takes the focus.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Every window draws with SDL's software renderer straight into the window's shared-memory
  // image. The game's 2D pictures cost less that way than through OpenGL where no graphics
  // processor does the work (Mesa's llvmpipe was measured at 1.5 times the CPU and 100 MB more
  // memory), and SDL would otherwise push even the software renderer's frames through an
  // OpenGL texture ("framebuffer acceleration"). SDL_RENDER_DRIVER in the environment still
  // chooses another renderer.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
#ifdef _WIN32
  // Drawn at each monitor's own pixels, never stretched by the system (per-monitor DPI
  // awareness, version 2 where Windows has it).
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    throw std::runtime_error(std::string("Cannot start the video: ") + SDL_GetError());
  // Game controllers steer and take the force feedback; without them the game runs all the
  // same.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_InitSubSystem(SDL_INIT_HAPTIC);
  musicFinished_ = SDL_RegisterEvents(1);
}

SdlLibraries::~SdlLibraries() { SDL_Quit(); }

SdlPlatform::SdlPlatform()
    : display_(fonts_),
      music_(audio_.Open(), libraries_.MusicFinishedEvent()),
      soundLevels_(audio_.Open()),
      forceFeedback_(&controllers_),
      events_(display_, libraries_.MusicFinishedEvent(), controllers_),
      loadingWindow_([this] { return display_.PlayfieldScale(); }),
      recordDialog_(display_, fonts_),
      messages_([this] { return display_.Window(); }),
      platform_{display_, audio_,         music_,        forceFeedback_, events_,
                clock_,   loadingWindow_, recordDialog_, messages_} {}

}  // namespace tessaril
