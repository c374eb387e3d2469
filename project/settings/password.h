#pragma once
// One profile password. It is kept as a salted slow hash (platform/hashes/passwordhash.h), never as its
// text; an older stored form, the text scrambled with a fixed key, is still read and stands for
// its text until the next save stores the hash. An old form whose text holds "?" lost letters
// its code page lacked: it cannot be checked, opens nothing, and is kept as it is until the
// owner sets the password again.
#include <cstddef>
#include <string>
#include <string_view>

class TPassword {
 public:
  static constexpr std::size_t kMaxLength = 20;  // characters

  TPassword() = default;
  explicit TPassword(std::string_view utf8) { SetText(utf8); }

  // A new password (UTF-8, every letter kept), cut to its first 20 characters; empty for none.
  void SetText(std::string_view utf8);
  bool IsSet() const { return !hash_.empty() || !oldText_.empty() || !lost_.empty(); }
  // An old stored form that lost letters: no typed text opens it.
  bool LostLetters() const { return !lost_.empty(); }
  // Whether the typed text (UTF-8) opens: with no password set, only the empty text does. An
  // old stored form holds a Windows-1251 text, which is compared as a text.
  bool Matches(std::string_view typed) const;
  // The value of a profile's "Password" key: the hash, empty for none. An old form read is
  // hashed anew.
  std::string Stored() const;
  // A value read from that key: a hash stands as it is, anything else is the old form.
  void SetStored(std::string_view stored);
  // Set since it was read, or read in the old form: its profile's key wants the new value.
  bool Renewed() const { return renewed_; }

  // The byte-wise scrambler of the old form and its exact inverse.
  static std::string Scramble(std::string_view plain);
  static std::string Unscramble(std::string_view scrambled);

  // The same password: the same hash, or the same old text.
  bool operator==(const TPassword& other) const {
    return hash_ == other.hash_ && oldText_ == other.oldText_ && lost_ == other.lost_;
  }

 private:
  std::string hash_;
  std::string oldText_;  // the text of an old stored form
  std::string lost_;     // an old stored form whose text lost letters, as stored
  bool renewed_ = false;
};
