# The MinGW runtime DLLs every C++ program and library here needs (libstdc++, libgcc's unwinder,
# winpthreads), copied from Debian's compilers into the prefix's bin/ beside the libraries, so
# that bin/ holds every DLL a program of the build ships.
set(runtime_dlls "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND x86_64-w64-mingw32-g++-posix -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "the compiler does not know where ${dll} is")
  endif()
  list(APPEND runtime_dlls "${path}")
endforeach()
add_custom_target(mingw-runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${TESSARIL_DEPS_PREFIX}/bin"
  COMMAND ${CMAKE_COMMAND} -E copy ${runtime_dlls} "${TESSARIL_DEPS_PREFIX}/bin/")
