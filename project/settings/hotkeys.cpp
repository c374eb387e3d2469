#include "project/settings/hotkeys.h"

#include <vector>

#include "platform/textutil.h"
#include "platform/wintext.h"

namespace {

struct KeyName {
  std::string text;
  Qt::Key key;
};

// Every key with a text form; the first entry of a key gives its written name.
const std::vector<KeyName>& KeyNames() {
  static const std::vector<KeyName> table = [] {
    std::vector<KeyName> t = {
        {"BkSp", Qt::Key_Backspace}, {"Tab", Qt::Key_Tab},         {"Esc", Qt::Key_Escape},
        {"Enter", Qt::Key_Return},   {"Enter", Qt::Key_Enter},     {"Space", Qt::Key_Space},
        {"PgUp", Qt::Key_PageUp},    {"PgDn", Qt::Key_PageDown},   {"End", Qt::Key_End},
        {"Home", Qt::Key_Home},      {"Left", Qt::Key_Left},       {"Up", Qt::Key_Up},
        {"Right", Qt::Key_Right},    {"Down", Qt::Key_Down},       {"Ins", Qt::Key_Insert},
        {"Del", Qt::Key_Delete},
    };
    for (char c = 'A'; c <= 'Z'; ++c)
      t.push_back({std::string(1, c), static_cast<Qt::Key>(Qt::Key_A + (c - 'A'))});
    for (char c = '0'; c <= '9'; ++c)
      t.push_back({std::string(1, c), static_cast<Qt::Key>(Qt::Key_0 + (c - '0'))});
    for (int n = 1; n <= 12; ++n)
      t.push_back({"F" + std::to_string(n), static_cast<Qt::Key>(Qt::Key_F1 + n - 1)});
    return t;
  }();
  return table;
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
      return QKeySequence(QKeyCombination(modifiers, k.key));
  return QKeySequence();
}

std::string ShortCutToText(const QKeySequence& key) {
  if (key.isEmpty()) return "";
  const QKeyCombination combination = key[0];
  for (const auto& k : KeyNames()) {
    if (k.key != combination.key()) continue;
    std::string text;
    for (const auto& m : kModifiers)
      if (combination.keyboardModifiers() & m.modifier) text += m.text;
    return text + k.text;
  }
  return "";
}
