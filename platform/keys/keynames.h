#pragma once
// The written names of keys ("BkSp", "PgUp", "Num *", "F12", "A"): one table of every key with
// a text form, each named key as a Qt key with a keypad flag.
#include <Qt>
#include <string>
#include <string_view>
#include <vector>

struct TKeyName {
  std::string Text;
  Qt::Key Key;
  bool Keypad = false;  // the key of the numeric keypad
};

// Every named key; the first entry of a key gives its written name.
const std::vector<TKeyName>& KeyNames();
// The entry of a key: the keypad's own when there is one, else the main keyboard's; nullptr
// for a key without a name.
const TKeyName* FindKeyName(Qt::Key key, bool keypad);
// The entry whose name matches the text ignoring case; nullptr when none.
const TKeyName* FindKeyNameByText(std::string_view text);
