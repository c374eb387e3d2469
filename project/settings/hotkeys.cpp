/*
 * Converts hot keys between text and QKeySequence by peeling modifier prefixes off the text, or
 * putting them back in table order, and looking the rest up as a key name.
 */
#include "project/settings/hotkeys.h"

#include "platform/keys/keynames.h"
#include "platform/text/textutil.h"

namespace {

struct ModifierName {
  const char* text;
  Qt::KeyboardModifier modifier;
};
constexpr ModifierName kModifiers[] = {
    {"Shift+", Qt::ShiftModifier}, {"Ctrl+", Qt::ControlModifier}, {"Alt+", Qt::AltModifier}};

}  // namespace

QKeySequence TextToShortCut(std::string_view text) {
  Qt::KeyboardModifiers modifiers;
  // Passes repeat until one finds no prefix, since the typed order may differ from the table's:
  // "Alt+Shift+X" loses "Alt+" in the first pass and "Shift+" in the second.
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
  const TKeyName* name = FindKeyNameByText(text);
  if (!name) return QKeySequence();
  return QKeySequence(
      QKeyCombination(name->Keypad ? modifiers | Qt::KeypadModifier : modifiers, name->Key));
}

std::string ShortCutToText(const QKeySequence& key) {
  if (key.isEmpty()) return "";
  // Only the first combination of a sequence is written.
  const QKeyCombination combination = key[0];
  const TKeyName* name =
      FindKeyName(combination.key(), combination.keyboardModifiers() & Qt::KeypadModifier);
  if (!name) return "";
  std::string text;
  for (const auto& m : kModifiers)
    if (combination.keyboardModifiers() & m.modifier) text += m.text;
  return text + name->Text;
}
