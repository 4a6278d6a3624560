# The transcendental functions the rules use (sine, cosine, power), from musl's C library,
# compiled into the game for every system. Each C library rounds these a little differently
# (glibc even differs between processors with and without FMA), and a replay must give the same
# bits wherever it is played. musl's come from Debian's musl source package, fetched and checked
# like the cross builds' libraries (cross/fetch-sources), or from TESSARIL_MUSL_SOURCE_DIR.
set(TESSARIL_MUSL_SOURCE_DIR "" CACHE PATH
  "An unpacked musl source tree (default: Debian's, through cross/fetch-sources)")
# A cleared cache folder is fetched again.
if(NOT IS_DIRECTORY "${TESSARIL_MUSL_SOURCE_DIR}/src/math")
  execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/cross/fetch-sources --extract musl
    OUTPUT_VARIABLE musl_dir OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE musl_result)
  if(NOT musl_result EQUAL 0 OR NOT IS_DIRECTORY "${musl_dir}")
    message(FATAL_ERROR "musl's sources are needed for the game's maths: "
      "cross/fetch-sources --extract musl failed (see its message above)")
  endif()
  set(TESSARIL_MUSL_SOURCE_DIR "${musl_dir}" CACHE PATH
    "An unpacked musl source tree (default: Debian's, through cross/fetch-sources)" FORCE)
endif()

enable_language(C)
set(musl_math ${TESSARIL_MUSL_SOURCE_DIR}/src/math)
add_library(tessaril_musl_maths STATIC
  ${musl_math}/sin.c
  ${musl_math}/cos.c
  ${musl_math}/__sin.c
  ${musl_math}/__cos.c
  ${musl_math}/__rem_pio2.c
  ${musl_math}/__rem_pio2_large.c
  ${musl_math}/pow.c
  ${musl_math}/pow_data.c
  ${musl_math}/exp_data.c
  ${musl_math}/__math_divzero.c
  ${musl_math}/__math_invalid.c
  ${musl_math}/__math_oflow.c
  ${musl_math}/__math_uflow.c
  ${musl_math}/__math_xflow.c)
set(musl_maths_shim ${PROJECT_SOURCE_DIR}/cmake/musl-maths)
target_include_directories(tessaril_musl_maths PRIVATE
  ${musl_maths_shim}/include ${TESSARIL_MUSL_SOURCE_DIR}/src/internal
  ${TESSARIL_MUSL_SOURCE_DIR}/arch/generic)
# Strict IEEE double arithmetic on every compiler: no fused multiply-adds, no excess precision,
# no library calls folded by the compiler.
target_compile_options(tessaril_musl_maths PRIVATE
  -include ${musl_maths_shim}/rename.h -std=c99 -O2 -ffp-contract=off -fno-builtin
  -fno-fast-math -w)
set_target_properties(tessaril_musl_maths PROPERTIES POSITION_INDEPENDENT_CODE ON)
