#pragma once
// Big results (a converted page, a tokenized page's items) are advised onto huge pages before
// they are first touched: on small pages, the faults of touching fresh memory cost more than the
// work that fills it. Where the system offers no huge pages the advice does nothing.
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <string_view>

void AdviseHugePages(void* block, std::size_t bytes);
// Maps every page of the block for writing in one call, for a block about to be written whole:
// one call costs less than a fault per page.
void PopulatePages(void* block, std::size_t bytes);
// The same for a block that may be memory used again: nothing when the page in its middle is
// mapped already.
void PopulateFreshPages(void* block, std::size_t bytes);
// A string of at most capacity bytes, advised before fill writes it; fill returns how many it
// wrote. The string is not zeroed first, so each page is touched once, by fill.
std::string LargeString(std::size_t capacity, const std::function<std::size_t(char*)>& fill);
// The same on the system's ordinary pages, for a result the start of the program waits for: a
// huge page may first have to be made by moving other memory, which under load costs more than
// the faults it saves.
std::string OrdinaryString(std::size_t capacity, const std::function<std::size_t(char*)>& fill);
// A copy of text, on huge pages when it is big enough to fill some.
std::string TextCopy(std::string_view text);

// Allocates containers advised for huge pages.
template <class T>
struct THugePageAllocator {
  using value_type = T;
  THugePageAllocator() = default;
  template <class U>
  THugePageAllocator(const THugePageAllocator<U>&) {}
  T* allocate(std::size_t n) {
    void* block = ::operator new(n * sizeof(T));
    AdviseHugePages(block, n * sizeof(T));
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) { ::operator delete(block); }
  friend bool operator==(const THugePageAllocator&, const THugePageAllocator&) { return true; }
};
