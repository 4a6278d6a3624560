#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "game/platform/PageCanvas.h"

namespace {

// A page without the part (a benchmark's) keeps the canvas as it is.
EM_JS(void, tessaril_show_scaling, (const char* name), {
  if (Module.tessarilShowScaling) Module.tessarilShowScaling(UTF8ToString(name));
});

}  // namespace

namespace tessaril {

void ShowScalingOnPage(formats::Scaling scaling) {
  tessaril_show_scaling(formats::ScalingText(scaling).c_str());
}

void SetPageFullScreen(bool on) {
  // Deferred, the request is made again inside the next input event's handler.
  if (on)
    emscripten_request_fullscreen("#stage", EM_TRUE);
  else
    emscripten_exit_fullscreen();
}

bool PageFullScreen() {
  EmscriptenFullscreenChangeEvent status{};
  return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
         status.isFullscreen;
}

}  // namespace tessaril
