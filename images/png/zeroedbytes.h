#pragma once
// A block of bytes that starts zeroed; large blocks come zeroed from the system without being
// written, so decoding does not clear an image it is about to fill, and on huge pages where the
// system has them, so filling it takes few page faults.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace png {

class ZeroedBytes {
 public:
  ZeroedBytes() = default;
  // EPNGOutMemory when the memory cannot be had.
  explicit ZeroedBytes(std::size_t size);
  ZeroedBytes(const ZeroedBytes& other);
  ZeroedBytes& operator=(const ZeroedBytes& other);
  ZeroedBytes(ZeroedBytes&&) noexcept = default;
  ZeroedBytes& operator=(ZeroedBytes&&) noexcept = default;

  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  struct Free {
    void operator()(std::uint8_t* p) const;
  };
  std::unique_ptr<std::uint8_t, Free> bytes_;
  std::size_t size_ = 0;
};

}  // namespace png
