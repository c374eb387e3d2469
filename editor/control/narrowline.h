#pragma once
// A line as one byte a cell, for laying it out by columns: an ASCII cluster as it is, any other
// cluster 'a' when it starts with a letter or digit (it never breaks a row) and DEL otherwise (a
// sign, which breaks where the highlighter breaks at non-identifier characters); the right half
// of a wide cluster is kRightHalf, where no row may break. A byte that is not UTF-8 is a
// character of its own.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kRightHalf = '\x80';

class TLineNarrower {
 public:
  // The narrowed line; valid until the next call.
  std::string_view Narrow(std::string_view line);
  // The same without the processor's vector instructions.
  std::string_view NarrowPortably(std::string_view line);
  // How many bytes of lines this narrower took: what a test of a wrap's cost counts.
  std::uint64_t NarrowedBytes() const { return narrowedBytes_; }
  // The offsets of the tabs of the line narrowed last.
  std::span<const int> Tabs() const { return {tabs_.data(), tabCount_}; }
  // The line narrowed last (what the last call gave), taken over with its room: the next call
  // starts a new one.
  std::string Take(std::string_view narrowed);

 private:
  std::string_view NarrowByBlocks(std::string_view line);
  // Room for a narrowed line of `size` bytes and for `tabs` tabs; no tabs yet.
  void Reserve(std::size_t size, std::size_t tabs);

  std::string buffer_;
  std::vector<int> tabs_;  // room for tabs; the first tabCount_ found
  std::size_t tabCount_ = 0;
  std::uint64_t narrowedBytes_ = 0;
};
