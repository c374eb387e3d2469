#pragma once
// The search engine the editor's search and replace talks to. Engines are QObjects so that an
// editor holding one learns when its owner frees it.
#include <cstdint>
#include <string>
#include <string_view>

#include <QObject>

using TCodeEditSearchFlags = std::uint8_t;
inline constexpr TCodeEditSearchFlags sfMatchCase = 0x01;
inline constexpr TCodeEditSearchFlags sfWholeWord = 0x02;
inline constexpr TCodeEditSearchFlags sfBackwards = 0x04;
inline constexpr TCodeEditSearchFlags sfEntireScope = 0x08;
inline constexpr TCodeEditSearchFlags sfSelectedOnly = 0x10;
inline constexpr TCodeEditSearchFlags sfReplace = 0x20;
inline constexpr TCodeEditSearchFlags sfReplaceAll = 0x40;
inline constexpr TCodeEditSearchFlags sfPrompt = 0x80;

// The answer to a replace prompt.
enum TCodeReplaceAction : std::uint8_t { raCancel, raSkip, raReplace, raReplaceAll };

class TCodeEditSearchCustom : public QObject {
 public:
  ~TCodeEditSearchCustom() override = default;
  virtual std::string GetPattern() const = 0;
  virtual void SetPattern(std::string_view pattern) = 0;
  virtual int GetMatchLength(int index) const = 0;
  virtual int GetMatchPosition(int index) const = 0;
  virtual int GetMatchCount() const = 0;
  virtual void SetSearchOptions(TCodeEditSearchFlags options) = 0;
  // Finds every match in one line; returns their number.
  virtual int FindAllMatches(std::string_view line) = 0;
  // The text that replaces a found text.
  virtual std::string BuildReplacement(std::string_view found, std::string_view replacement) = 0;
};
