#include "project/settings/hotkeys.h"

#include <vector>

#include "platform/textutil.h"
#include "platform/wintext.h"

namespace {

struct KeyName {
  std::string text;
  Qt::Key key;
  bool keypad = false;  // the key of the numeric keypad
};

// Every key with a text form; the first entry of a key gives its written name.
const std::vector<KeyName>& KeyNames() {
  static const std::vector<KeyName> table = [] {
    std::vector<KeyName> t = {
        {"BkSp", Qt::Key_Backspace},   {"Tab", Qt::Key_Tab},          {"Esc", Qt::Key_Escape},
        {"Enter", Qt::Key_Return},     {"Enter", Qt::Key_Enter},      {"Space", Qt::Key_Space},
        {"PgUp", Qt::Key_PageUp},      {"PgDn", Qt::Key_PageDown},    {"End", Qt::Key_End},
        {"Home", Qt::Key_Home},        {"Left", Qt::Key_Left},        {"Up", Qt::Key_Up},
        {"Right", Qt::Key_Right},      {"Down", Qt::Key_Down},        {"Ins", Qt::Key_Insert},
        {"Del", Qt::Key_Delete},       {"Pause", Qt::Key_Pause},      {"Caps Lock", Qt::Key_CapsLock},
        {"Num Lock", Qt::Key_NumLock}, {"Scroll Lock", Qt::Key_ScrollLock},
        {"Print Screen", Qt::Key_Print}, {"Menu", Qt::Key_Menu},
        {"[", Qt::Key_BracketLeft},    {"]", Qt::Key_BracketRight},   {",", Qt::Key_Comma},
        {".", Qt::Key_Period},         {";", Qt::Key_Semicolon},      {"'", Qt::Key_Apostrophe},
        {"/", Qt::Key_Slash},          {"\\", Qt::Key_Backslash},     {"-", Qt::Key_Minus},
        {"=", Qt::Key_Equal},          {"`", Qt::Key_QuoteLeft},      {"+", Qt::Key_Plus},
        {"Num *", Qt::Key_Asterisk, true}, {"Num +", Qt::Key_Plus, true},
        {"Num -", Qt::Key_Minus, true},    {"Num .", Qt::Key_Period, true},
        {"Num /", Qt::Key_Slash, true},    {"Num Del", Qt::Key_Delete, true},
        {"Num Enter", Qt::Key_Enter, true},
    };
    for (char c = 'A'; c <= 'Z'; ++c)
      t.push_back({std::string(1, c), static_cast<Qt::Key>(Qt::Key_A + (c - 'A'))});
    for (char c = '0'; c <= '9'; ++c)
      t.push_back({std::string(1, c), static_cast<Qt::Key>(Qt::Key_0 + (c - '0'))});
    for (char c = '0'; c <= '9'; ++c)
      t.push_back({"Num " + std::string(1, c), static_cast<Qt::Key>(Qt::Key_0 + (c - '0')), true});
    for (int n = 1; n <= 24; ++n)
      t.push_back({"F" + std::to_string(n), static_cast<Qt::Key>(Qt::Key_F1 + n - 1)});
    return t;
  }();
  return table;
}

// The entry of a key: the keypad's own when there is one, else the main keyboard's.
const KeyName* FindKey(Qt::Key key, bool keypad) {
  const KeyName* main = nullptr;
  for (const auto& k : KeyNames()) {
    if (k.key != key) continue;
    if (k.keypad == keypad) return &k;
    if (!k.keypad && !main) main = &k;
  }
  return main;
}

struct ModifierName {
  const char* text;
  Qt::KeyboardModifier modifier;
};
constexpr ModifierName kModifiers[] = {
    {"Shift+", Qt::ShiftModifier}, {"Ctrl+", Qt::ControlModifier}, {"Alt+", Qt::AltModifier}};

}  // namespace

QKeySequence TextToShortCut(std::string_view text) {
  Qt::KeyboardModifiers modifiers;
  for (bool found = true; found;) {
    found = false;
    for (const auto& m : kModifiers) {
      if (StartsWithText(text, m.text)) {
        modifiers |= m.modifier;
        text.remove_prefix(std::string_view(m.text).size());
        found = true;
      }
    }
  }
  for (const auto& k : KeyNames())
    if (wintext::SameText(k.text, text))
      return QKeySequence(
          QKeyCombination(k.keypad ? modifiers | Qt::KeypadModifier : modifiers, k.key));
  return QKeySequence();
}

std::string ShortCutToText(const QKeySequence& key) {
  if (key.isEmpty()) return "";
  const QKeyCombination combination = key[0];
  const KeyName* name =
      FindKey(combination.key(), combination.keyboardModifiers() & Qt::KeypadModifier);
  if (!name) return "";
  std::string text;
  for (const auto& m : kModifiers)
    if (combination.keyboardModifiers() & m.modifier) text += m.text;
  return text + name->text;
}
