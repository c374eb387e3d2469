#pragma once
// A line as one byte a character, for laying it out by columns: ASCII as it is, any other
// character 'a' when it is a letter or digit (it never breaks a row) and DEL otherwise (a sign,
// which breaks where the highlighter breaks at non-identifier characters). A byte that is not
// UTF-8 is a character of its own.
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TLineNarrower {
 public:
  // The narrowed line; valid until the next call.
  std::string_view Narrow(std::string_view line);
  // The same without the processor's vector instructions.
  std::string_view NarrowPortably(std::string_view line);
  // The offsets of the tabs of the line narrowed last.
  std::span<const int> Tabs() const { return {tabs_.data(), tabCount_}; }

 private:
  std::string_view NarrowByBlocks(std::string_view line);
  // Room for a line of `size` bytes, and no tabs.
  void Reserve(std::size_t size);

  std::string buffer_;
  std::vector<int> tabs_;  // room for a tab at every byte; the first tabCount_ found
  std::size_t tabCount_ = 0;
};
