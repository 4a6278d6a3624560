#pragma once
// The browser's page around the game's one canvas (web/shell.js). The canvas holds the window's
// own 800 x 600 pixels and the page stretches it onto the screen, as the chosen scaling says, at
// the screen's pixel ratio; full screen is the page's, not SDL's, which would make the window
// the screen's size and the game stretch every pixel of it itself. Only in the browser's build.
#include "formats/PlayerSettings.h"

namespace tessaril {

#ifdef __EMSCRIPTEN__
inline constexpr bool kInPage = true;

// Tells the page how to stretch the canvas.
void ShowScalingOnPage(formats::Scaling scaling);
// Puts the page's stage (the canvas and the black around it) full screen or takes it out. The
// browser allows full screen only in answer to the player's input: asked for outside it (the game
// starts full screen), it comes with the player's next click or key.
void SetPageFullScreen(bool on);
// Whether the page is full screen now.
bool PageFullScreen();
#else
// The desktop has no page: its window is stretched by the game and goes full screen by SDL.
inline constexpr bool kInPage = false;
inline void ShowScalingOnPage(formats::Scaling) {}
inline void SetPageFullScreen(bool) {}
inline bool PageFullScreen() { return false; }
#endif

}  // namespace tessaril
