#pragma once
// Owning handles for the objects of C libraries: each frees its object with the library's own
// call for it.
#include <memory>

namespace tessaril {

template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* object) const {
    Free(object);
  }
};

template <class T, auto Free>
using Handle = std::unique_ptr<T, Deleter<Free>>;

}  // namespace tessaril
