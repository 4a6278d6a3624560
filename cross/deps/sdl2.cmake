# SDL2 for the game: a window with its surface and the software renderer, audio, events, game
# controllers (XInput, DirectInput, HIDAPI) with rumble, and the dummy drivers for headless runs.
# Without OpenGL, GLES, Vulkan and the Direct3D renderers, which the game never uses.
if(TESSARIL_TARGET STREQUAL "web")
  # In the browser: the canvas as the window surface, Web Audio, the page's events and the
  # Gamepad API, the dummy drivers for runs under Node.js; static, without threads (SDL's audio
  # is fed from the page's own audio callback) and without GLES, HIDAPI, sensors or power.
  # Texts blend as the desktop's x86 blitter rounds them (sdl2-mmx-rounding.patch).
  tessaril_cmake_dep(sdl2 libsdl2
    OWN_PATCHES sdl2-mmx-rounding.patch
    CMAKE_ARGS
      -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_CCACHE=OFF
      -DSDL_PTHREADS=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_HIDAPI=OFF
      -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF)
  return()
endif()
tessaril_cmake_dep(sdl2 libsdl2
  CMAKE_ARGS
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_CCACHE=OFF
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_RENDER_D3D=OFF
    -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF -DSDL_POWER=OFF)
