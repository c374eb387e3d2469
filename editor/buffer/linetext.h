#pragma once
// The text of a line the list owns: one allocation with free room before and after the text, so
// that an edit moves only the bytes on its shorter side. The list holds it, and a snapshot read on
// another thread may hold it too; the last holder frees it. The text may change in place only
// while the list holds it alone.
#include <cstddef>

namespace linetext {

// A text of bytes (not yet written) with front and back free bytes around it, held once.
char* Allocate(std::size_t bytes, std::size_t front, std::size_t back);
// The free bytes before the text, and after it when it is length bytes long.
std::size_t FrontRoom(const char* text);
std::size_t BackRoom(const char* text, std::size_t length);
// Notes where a text moved in its allocation starts now: front free bytes before it.
void SetFrontRoom(char* text, std::size_t front);

void Hold(const char* text);
// Frees the text when no other holder is left.
void Release(const char* text);
// Whether the caller is its only holder; any other has released it by then.
bool HeldAlone(const char* text);

// One more hold of a text while it lives.
class THold {
 public:
  explicit THold(const char* text) : text_(text) { Hold(text); }
  ~THold() {
    if (text_) Release(text_);
  }
  THold(THold&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
  THold& operator=(THold&&) = delete;
  THold(const THold&) = delete;

 private:
  const char* text_;
};

}  // namespace linetext
