/*
 * Passes time readings and waits to SDL; Sleep skips negative values, since -1 as a Uint32 would
 * wait about 49 days.
 */
#include "game/platform/SdlClock.h"

#include <SDL.h>

namespace tessaril {

std::uint64_t SdlClock::Milliseconds() { return SDL_GetTicks64(); }

std::uint64_t SdlClock::PerformanceCounter() { return SDL_GetPerformanceCounter(); }

void SdlClock::Sleep(int milliseconds) {
  if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

}  // namespace tessaril
