# GoogleTest and GoogleMock for the cross-built test binaries, as static libraries (the tests
# are never shipped).
tessaril_cmake_dep(googletest googletest
  CMAKE_ARGS -DBUILD_SHARED_LIBS=OFF -DINSTALL_GTEST=ON)
