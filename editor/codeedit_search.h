#pragma once
// The search engine the editor's search and replace talks to.
#include <cstdint>
#include <string>
#include <string_view>

using TCodeEditSearchOptions = std::uint8_t;
inline constexpr TCodeEditSearchOptions sfMatchCase = 0x01;
inline constexpr TCodeEditSearchOptions sfWholeWord = 0x02;
inline constexpr TCodeEditSearchOptions sfBackwards = 0x04;
inline constexpr TCodeEditSearchOptions sfEntireScope = 0x08;
inline constexpr TCodeEditSearchOptions sfSelectedOnly = 0x10;
inline constexpr TCodeEditSearchOptions sfReplace = 0x20;
inline constexpr TCodeEditSearchOptions sfReplaceAll = 0x40;
inline constexpr TCodeEditSearchOptions sfPrompt = 0x80;

class TCodeEditSearchCustom {
 public:
  virtual ~TCodeEditSearchCustom() = default;
  virtual std::string GetPattern() const = 0;
  virtual void SetPattern(std::string_view pattern) = 0;
  virtual int GetMatchLength(int index) const = 0;
  virtual int GetMatchPosition(int index) const = 0;
  virtual int GetMatchCount() const = 0;
  virtual void SetSearchOptions(TCodeEditSearchOptions options) = 0;
  // Finds every match in one line; returns their number.
  virtual int FindAllMatches(std::string_view line) = 0;
  // The text that replaces a found text.
  virtual std::string BuildReplacement(std::string_view found, std::string_view replacement) = 0;
};
