#pragma once
// The picture framework's failures: a picture that is not valid, and an operation a picture
// cannot perform (bad data, wrong use).
#include <stdexcept>

namespace pictures {

class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EInvalidGraphicOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A picture too large for the memory allowed to one image.
class EOutOfMemory : public std::runtime_error {
 public:
  EOutOfMemory() : std::runtime_error("Out of memory") {}
};

}  // namespace pictures
