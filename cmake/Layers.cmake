# The layers of the code are enforced by the build. A layer's sources find headers only through
# a folder in the build tree that links to the layer's own source folder, plus those that the
# layers it links to pass on. An include of a higher layer's header finds nothing and fails to
# build; so does an include of a layer that is not linked.
function(tessaril_layer_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    # A copy where links cannot be made keeps the build working, though it goes stale.
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC COPY_ON_ERROR)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  # Every layer but the SDL adapters finds a header in SDL's place that stops the build, also
  # where SDL's own folder would be found through /usr/include as <SDL2/SDL.h>.
  if(NOT target STREQUAL "tessaril_platform")
    target_include_directories(${target} BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/cmake/no-sdl)
  endif()
endfunction()
