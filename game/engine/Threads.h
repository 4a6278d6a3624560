#pragma once
// Whether this build may start threads. A page has none unless its host sends the headers that
// share memory between workers, which the game does not ask of the host: a thread asked for
// there fails, so the work meant for a background thread runs where it is asked for.

namespace tessaril {

#ifdef __EMSCRIPTEN__
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace tessaril
