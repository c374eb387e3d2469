#pragma once
// The pattern matcher's backtracking stack: the choices it may return to and the changes a
// failure must undo, kept on the heap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace patternmatch {

enum class Kind : unsigned char {
  RestoreStart,  // group start position
  RestoreEnd,    // group end position
  RestoreLoop,   // a loop counter and the loop index
  // Choices, from here on.
  NextBranch,   // the next alternative of a choice
  RepeatFewer,  // a greedy single-character repetition one count lower
  RepeatMore,   // a lazy single-character repetition one count higher
  LeaveLoop,    // the rest of the expression after a greedy loop
  IterateLoop,  // one more run of a lazy loop's operand
};

struct Entry {
  Kind kind;
  unsigned char index;      // group or loop number
  unsigned char loopIndex;  // the loop index when the entry was made, which RestoreLoop puts back
  std::int32_t node;        // where a choice goes on: offset into the program
  std::int64_t count;       // repetition count, or the loop counter to put back
  const char* pos;          // the scan position of a choice, or the group position to put back
};
static_assert(sizeof(Entry) == 24);

// The matcher's stack: a few entries in place, then on the heap, grown with realloc so that a
// large stack is moved by remapping its pages instead of copying them.
class EntryStack {
 public:
  EntryStack() = default;
  EntryStack(const EntryStack&) = delete;
  EntryStack& operator=(const EntryStack&) = delete;
  ~EntryStack() {
    if (data_ != inPlace_) std::free(data_);
  }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }
  Entry& back() { return data_[size_ - 1]; }
  void pop_back() { --size_; }
  void push_back(const Entry& e) {
    if (size_ == capacity_) Grow();
    data_[size_++] = e;
  }

 private:
  void Grow() {
    const std::size_t capacity = capacity_ * 2;
    void* data = data_ == inPlace_ ? std::malloc(capacity * sizeof(Entry))
                                   : std::realloc(data_, capacity * sizeof(Entry));
    if (!data) throw std::bad_alloc();
    if (data_ == inPlace_) std::memcpy(data, inPlace_, sizeof inPlace_);
    data_ = static_cast<Entry*>(data);
    capacity_ = capacity;
  }

  static constexpr std::size_t kInPlace = 32;
  Entry inPlace_[kInPlace];
  Entry* data_ = inPlace_;
  std::size_t size_ = 0;
  std::size_t capacity_ = kInPlace;
};

}  // namespace patternmatch
