# SDL2 for the game: a window with its surface and the software renderer, audio, events, game
# controllers (XInput, DirectInput, HIDAPI) with rumble, and the dummy drivers for headless runs.
# Without OpenGL, GLES, Vulkan and the Direct3D renderers, which the game never uses.
tessaril_cmake_dep(sdl2 libsdl2
  CMAKE_ARGS
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_CCACHE=OFF
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_RENDER_D3D=OFF
    -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF -DSDL_POWER=OFF)
