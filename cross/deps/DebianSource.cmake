# One library of the superbuild, from its pinned Debian source package: the upstream tarball
# checked against its pinned SHA-256 by ExternalProject itself (a tampered tarball stops the build
# with "does not match expected value"), then Debian's patches but the ones in SKIP_PATCHES, then
# our own, OWN_PATCHES (files of cross/deps/, each saying what it fixes), for what Debian's
# build never meets.
#   tessaril_dep(NAME PACKAGE [SKIP_PATCHES patch...] [OWN_PATCHES file...] [DEPENDS dep...]
#                <ExternalProject options>)
file(STRINGS "${TESSARIL_CROSS}/sources.lock" TESSARIL_PINS REGEX "^[^#]")

function(tessaril_pinned_file package pattern out_file out_sha256)
  foreach(line IN LISTS TESSARIL_PINS)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 2 file)
    list(GET fields 3 sha256)
    if(name STREQUAL package AND file MATCHES "${pattern}")
      set(${out_file} "${TESSARIL_SOURCES}/${file}" PARENT_SCOPE)
      set(${out_sha256} "${sha256}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_file} "" PARENT_SCOPE)
endfunction()

function(tessaril_dep name package)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SKIP_PATCHES;OWN_PATCHES;DEPENDS")
  tessaril_pinned_file(${package} "\\.orig\\.tar\\." tarball tarball_sha256)
  if(NOT tarball)
    message(FATAL_ERROR "${package} has no upstream tarball pinned in cross/sources.lock")
  endif()
  tessaril_pinned_file(${package} "\\.debian\\.tar\\." debian debian_sha256)
  set(patch_command "")
  if(debian)
    file(SHA256 "${debian}" sha256)
    if(NOT sha256 STREQUAL debian_sha256)
      message(FATAL_ERROR "${debian}: SHA256 hash of ${sha256} does not match expected value ${debian_sha256}")
    endif()
    set(patch_command PATCH_COMMAND "${TESSARIL_CROSS}/apply-debian-patches" <SOURCE_DIR> "${debian}" ${arg_SKIP_PATCHES})
  endif()
  foreach(own IN LISTS arg_OWN_PATCHES)
    if(NOT patch_command)
      set(patch_command PATCH_COMMAND)
    else()
      list(APPEND patch_command COMMAND)
    endif()
    list(APPEND patch_command patch -d <SOURCE_DIR> -p1 --batch --forward --quiet
      -i "${TESSARIL_CROSS}/deps/${own}")
  endforeach()
  set(depends "")
  if(arg_DEPENDS)
    set(depends DEPENDS ${arg_DEPENDS})
  endif()
  ExternalProject_Add(${name}
    URL "${tarball}"
    URL_HASH SHA256=${tarball_sha256}
    DOWNLOAD_EXTRACT_TIMESTAMP TRUE
    ${patch_command}
    ${depends}
    INSTALL_DIR "${TESSARIL_DEPS_PREFIX}"
    LOG_DOWNLOAD ON LOG_PATCH ON LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON
    ${arg_UNPARSED_ARGUMENTS})
endfunction()

# A library built with CMake, configured with the target's toolchain.
function(tessaril_cmake_dep name package)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SOURCE_SUBDIR" "SKIP_PATCHES;DEPENDS;CMAKE_ARGS")
  set(subdir "")
  if(arg_SOURCE_SUBDIR)
    set(subdir SOURCE_SUBDIR ${arg_SOURCE_SUBDIR})
  endif()
  tessaril_dep(${name} ${package} SKIP_PATCHES ${arg_SKIP_PATCHES} DEPENDS ${arg_DEPENDS} ${subdir}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS ${TESSARIL_CMAKE_ARGS} ${arg_CMAKE_ARGS}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j ${TESSARIL_JOBS}
    INSTALL_COMMAND ${CMAKE_COMMAND} --install <BINARY_DIR>)
endfunction()

# A library built with its configure script for the target's host triple.
function(tessaril_autotools_dep name package)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SUBDIR"
    "SKIP_PATCHES;OWN_PATCHES;DEPENDS;CONFIGURE_ARGS;MAKE_ARGS")
  set(dir <SOURCE_DIR>)
  if(arg_SUBDIR)
    set(dir <SOURCE_DIR>/${arg_SUBDIR})
  endif()
  tessaril_dep(${name} ${package} SKIP_PATCHES ${arg_SKIP_PATCHES}
    OWN_PATCHES ${arg_OWN_PATCHES} DEPENDS ${arg_DEPENDS}
    CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env ${TESSARIL_CONFIGURE_ENV}
      ${dir}/configure ${TESSARIL_CONFIGURE_ARGS} --prefix=<INSTALL_DIR> ${arg_CONFIGURE_ARGS}
    BUILD_COMMAND make -j${TESSARIL_JOBS} ${arg_MAKE_ARGS}
    INSTALL_COMMAND make ${arg_MAKE_ARGS} install)
endfunction()
