#pragma once
// One profile password (at most 20 characters, plain in memory) and its scrambled stored form.
#include <cstddef>
#include <string>
#include <string_view>

class TPassword {
 public:
  static constexpr std::size_t kMaxLength = 20;

  TPassword() = default;
  explicit TPassword(std::string_view text) { SetText(text); }

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);  // keeps the first 20 characters
  // The stored form: the scrambled bytes written so that an ini value keeps them ("@" and hex
  // digits). SetScrambled also reads the older raw scrambled bytes.
  std::string GetScrambled() const;
  void SetScrambled(std::string_view stored);

  // The byte-wise scrambler and its exact inverse.
  static std::string Scramble(std::string_view plain);
  static std::string Unscramble(std::string_view scrambled);

  bool operator==(const TPassword&) const = default;

 private:
  std::string text_;
};
