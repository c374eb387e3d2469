/*
 * Finds everything about a line's text from its pointer alone: the four bytes before it give the
 * front room, and stepping back over them, that room and the head reaches the holder count.
 * Allocate starts the count at one, and the Release that takes it to zero frees the block. After
 * text moves within its block, SetFrontRoom must run before any other call is given the new
 * pointer.
 */
#include "editor/buffer/linetext.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "editor/buffer/memory.h"

namespace linetext {

namespace {

// The allocation is [THead][front room][front: std::uint32_t][text][back room]: the record right
// before the text finds the head, which stays where it is while the text moves.
struct THead {
  std::atomic<std::uint32_t> holders;
  std::uint32_t size;  // the whole allocation
};

// Copied with memcpy because the front room can be any number of bytes, which leaves this record
// unaligned.
std::uint32_t ReadFront(const char* text) {
  std::uint32_t front;
  std::memcpy(&front, text - sizeof front, sizeof front);
  return front;
}

void WriteFront(char* text, std::uint32_t front) {
  std::memcpy(text - sizeof front, &front, sizeof front);
}

THead* HeadOf(const char* text) {
  return reinterpret_cast<THead*>(const_cast<char*>(text) - sizeof(std::uint32_t) -
                                  ReadFront(text) - sizeof(THead));
}

}  // namespace

char* Allocate(std::size_t bytes, std::size_t front, std::size_t back) {
  const std::size_t size = sizeof(THead) + front + sizeof(std::uint32_t) + bytes + back;
  // The head keeps the size in 32 bits; a cut-off size would mislead BackRoom and FreeLarge.
  if (size > UINT32_MAX) throw std::length_error("line too long");
  char* block = static_cast<char*>(AllocateLarge(size));
  new (block) THead{{1}, static_cast<std::uint32_t>(size)};
  char* text = block + sizeof(THead) + front + sizeof(std::uint32_t);
  WriteFront(text, static_cast<std::uint32_t>(front));
  return text;
}

std::size_t FrontRoom(const char* text) { return ReadFront(text); }

std::size_t BackRoom(const char* text, std::size_t length) {
  const THead* head = HeadOf(text);
  // With an 8-byte head, Allocate(10, 4, 6) takes 32 bytes and puts the text at offset 16, so 32 -
  // 16 - 10 gives back the 6.
  return head->size - static_cast<std::size_t>(text - reinterpret_cast<const char*>(head)) - length;
}

void SetFrontRoom(char* text, std::size_t front) {
  WriteFront(text, static_cast<std::uint32_t>(front));
}

void Hold(const char* text) { HeadOf(text)->holders.fetch_add(1, std::memory_order_relaxed); }

void Release(const char* text) {
  THead* head = HeadOf(text);
  // The ordering makes the other holders' reads finish before the last one frees the block.
  if (head->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  // Read before the head is destroyed, since FreeLarge needs the size to choose how to free.
  const std::uint32_t size = head->size;
  head->~THead();
  FreeLarge(head, size);
}

bool HeldAlone(const char* text) {
  // Acquire pairs with the release in Release, so a former holder's reads are over before the
  // caller writes in place.
  return HeadOf(text)->holders.load(std::memory_order_acquire) == 1;
}

}  // namespace linetext
