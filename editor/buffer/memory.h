#pragma once
// Large blocks (the text of a loaded file, the line records) are taken as transparent huge pages
// where the system offers them: touching fresh memory page by page is the main cost of loading a
// big file. Where it does not, they are plain small-page memory.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* block, std::size_t bytes);

// A fixed block of bytes, or a text taken over whole.
class TTextBlock {
 public:
  explicit TTextBlock(std::size_t size)
      : data_(static_cast<char*>(AllocateLarge(size))), size_(size) {}
  explicit TTextBlock(std::string text)
      : text_(std::move(text)), data_(text_.data()), size_(text_.size()), used_(size_) {}
  ~TTextBlock() {
    if (data_ != text_.data()) FreeLarge(data_, size_);
  }
  TTextBlock(const TTextBlock&) = delete;
  TTextBlock& operator=(const TTextBlock&) = delete;

  char* Data() { return data_; }
  std::string_view View() const { return {data_, used_}; }
  // The bytes in use, at most the size.
  void SetUsed(std::size_t used) { used_ = used < size_ ? used : size_; }

 private:
  std::string text_;  // when taken over
  char* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};
