/*
 * Builds one table of key names on first use and searches it from the top, by key or by text. The
 * order of rows matters where a key or name occurs twice.
 */
#include "platform/keys/keynames.h"

#include "platform/text/wintext.h"

const std::vector<TKeyName>& KeyNames() {
  // Built once and then constant, so pointers to its entries stay valid for the rest of the run.
  static const std::vector<TKeyName> table = [] {
    // Both Enter keys share a name; a search by text gives Key_Return, the earlier row.
    std::vector<TKeyName> t = {
        {"BkSp", Qt::Key_Backspace},
        {"Tab", Qt::Key_Tab},
        {"Esc", Qt::Key_Escape},
        {"Enter", Qt::Key_Return},
        {"Enter", Qt::Key_Enter},
        {"Space", Qt::Key_Space},
        {"PgUp", Qt::Key_PageUp},
        {"PgDn", Qt::Key_PageDown},
        {"End", Qt::Key_End},
        {"Home", Qt::Key_Home},
        {"Left", Qt::Key_Left},
        {"Up", Qt::Key_Up},
        {"Right", Qt::Key_Right},
        {"Down", Qt::Key_Down},
        {"Ins", Qt::Key_Insert},
        {"Del", Qt::Key_Delete},
        {"Pause", Qt::Key_Pause},
        {"Caps Lock", Qt::Key_CapsLock},
        {"Num Lock", Qt::Key_NumLock},
        {"Scroll Lock", Qt::Key_ScrollLock},
        {"Print Screen", Qt::Key_Print},
        {"Menu", Qt::Key_Menu},
        {"[", Qt::Key_BracketLeft},
        {"]", Qt::Key_BracketRight},
        {",", Qt::Key_Comma},
        {".", Qt::Key_Period},
        {";", Qt::Key_Semicolon},
        {"'", Qt::Key_Apostrophe},
        {"/", Qt::Key_Slash},
        {"\\", Qt::Key_Backslash},
        {"-", Qt::Key_Minus},
        {"=", Qt::Key_Equal},
        {"`", Qt::Key_QuoteLeft},
        {"+", Qt::Key_Plus},
        {"Num *", Qt::Key_Asterisk, true},
        {"Num +", Qt::Key_Plus, true},
        {"Num -", Qt::Key_Minus, true},
        {"Num .", Qt::Key_Period, true},
        {"Num /", Qt::Key_Slash, true},
        {"Num Del", Qt::Key_Delete, true},
        {"Num Enter", Qt::Key_Enter, true},
    };
    for (char c = 'A'; c <= 'Z'; ++c)
      t.push_back({std::string(1, c), static_cast<Qt::Key>(Qt::Key_A + (c - 'A'))});
    for (char c = '0'; c <= '9'; ++c)
      t.push_back({std::string(1, c), static_cast<Qt::Key>(Qt::Key_0 + (c - '0'))});
    // These have the same Qt codes as the main digits; only the keypad flag tells them apart.
    for (char c = '0'; c <= '9'; ++c)
      t.push_back({"Num " + std::string(1, c), static_cast<Qt::Key>(Qt::Key_0 + (c - '0')), true});
    // F12 is Key_F1 + 11, as Qt numbers these keys in a row.
    for (int n = 1; n <= 24; ++n)
      t.push_back({"F" + std::to_string(n), static_cast<Qt::Key>(Qt::Key_F1 + n - 1)});
    return t;
  }();
  return table;
}

// Keypad 5 gives "Num 5", while keypad Home has no row of its own and gives "Home". A main key
// does not fall back to a keypad row: Key_Asterisk off the keypad gives nullptr.
const TKeyName* FindKeyName(Qt::Key key, bool keypad) {
  const TKeyName* main = nullptr;
  for (const auto& k : KeyNames()) {
    if (k.Key != key) continue;
    if (k.Keypad == keypad) return &k;
    if (!k.Keypad && !main) main = &k;
  }
  return main;
}

const TKeyName* FindKeyNameByText(std::string_view text) {
  for (const auto& k : KeyNames())
    if (wintext::SameText(k.Text, text)) return &k;
  return nullptr;
}
