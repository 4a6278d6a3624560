# The replay corpus's checker (tests/corpus/replay_corpus.cpp) built as the page's game is built:
# the same compiler, flags and core, and the game's own link options, Asyncify and the run
# folder preloaded at /tessaril included, so that it plays the corpus with the page's maths and
# code. web/test/corpus-test.js runs it in headless Chromium, the corpus fetched from the test.
# Built by `cross/build-web corpus` into build/web-cmake/corpus/, never into the page's folder.
add_executable(tessaril_web_replay_corpus EXCLUDE_FROM_ALL
  ${PROJECT_SOURCE_DIR}/tests/corpus/replay_corpus.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/support/FakePlatform.cpp)
target_include_directories(tessaril_web_replay_corpus PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(tessaril_web_replay_corpus PRIVATE TESSARIL_RUN_DIR="/tessaril")
target_link_libraries(tessaril_web_replay_corpus PRIVATE tessaril_core)
target_link_options(tessaril_web_replay_corpus PRIVATE $<TARGET_PROPERTY:tessaril,LINK_OPTIONS>)
set_target_properties(tessaril_web_replay_corpus PROPERTIES OUTPUT_NAME replay_corpus
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/corpus)
set_property(TARGET tessaril_web_replay_corpus APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_BINARY_DIR}/tools/asset_pack.stamp)
add_dependencies(tessaril_web_replay_corpus tessaril_asset_pack tessaril_level_files
  tessaril_web_fonts tessaril_locale)
