#pragma once
// A sequence of plain records with a gap of free places kept where the last insert or delete
// happened, so that edits near each other move only the records between them: typing line breaks
// at one place costs the same at the top of a long file as at its end.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "editor/buffer/memory.h"

template <class T>
class TGapBuffer {
  static_assert(std::is_trivially_copyable_v<T>, "records are moved as bytes");

 public:
  TGapBuffer() = default;
  ~TGapBuffer() { FreeLarge(data_, capacity_ * sizeof(T)); }
  TGapBuffer(const TGapBuffer&) = delete;
  TGapBuffer& operator=(const TGapBuffer&) = delete;

  std::size_t Size() const { return capacity_ - gapLength_; }
  std::size_t Capacity() const { return capacity_; }
  T& operator[](std::size_t i) { return data_[i < gapStart_ ? i : i + gapLength_]; }
  const T& operator[](std::size_t i) const { return data_[i < gapStart_ ? i : i + gapLength_]; }

  // Reallocates to exactly capacity places (at least Size).
  void SetCapacity(std::size_t capacity) {
    const std::size_t size = Size(), tail = size - gapStart_;
    T* data = static_cast<T*>(AllocateLarge(capacity * sizeof(T)));
    Copy(data, data_, gapStart_);
    Copy(data + capacity - tail, data_ + gapStart_ + gapLength_, tail);
    FreeLarge(data_, capacity_ * sizeof(T));
    data_ = data;
    capacity_ = capacity;
    gapLength_ = capacity - size;
  }

  // Inserts count copies of record before index; the capacity must hold them.
  void Insert(std::size_t index, std::size_t count, const T& record) {
    MoveGap(index);
    std::fill(data_ + gapStart_, data_ + gapStart_ + count, record);
    gapStart_ += count;
    gapLength_ -= count;
  }

  void Erase(std::size_t index, std::size_t count) {
    MoveGap(index);
    gapLength_ += count;
  }

  // Calls fn(record) for every record in order.
  template <class Fn>
  void ForEach(Fn fn) {
    std::for_each(data_, data_ + gapStart_, fn);
    std::for_each(data_ + gapStart_ + gapLength_, data_ + capacity_, fn);
  }
  template <class Fn>
  void ForEach(Fn fn) const {
    std::for_each(data_, data_ + gapStart_, fn);
    std::for_each(data_ + gapStart_ + gapLength_, data_ + capacity_, fn);
  }

  void Swap(TGapBuffer& other) {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    std::swap(gapStart_, other.gapStart_);
    std::swap(gapLength_, other.gapLength_);
  }

 private:
  static void Copy(T* to, const T* from, std::size_t count) {
    if (count > 0) std::memmove(static_cast<void*>(to), from, count * sizeof(T));
  }

  void MoveGap(std::size_t index) {
    if (index < gapStart_)
      Copy(data_ + index + gapLength_, data_ + index, gapStart_ - index);
    else if (index > gapStart_)
      Copy(data_ + gapStart_, data_ + gapStart_ + gapLength_, index - gapStart_);
    gapStart_ = index;
  }

  T* data_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t gapStart_ = 0;
  std::size_t gapLength_ = 0;
};
