#pragma once
// Key bindings: a command bound to one key, or to a sequence of two keys, and the collection of
// an editor's bindings with the default key map.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/buffer/types.h"
#include "editor/keys/commandtable.h"
#include "platform/keys/shortcut.h"

class QObject;
class TCodeEditKeyStrokes;

// "Shortcut already exists".
class ECodeKeyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TCodeEditKeyStroke {
 public:
  explicit TCodeEditKeyStroke(TCodeEditKeyStrokes* collection) : collection_(collection) {}

  TKeyCode Key() const { return key_; }
  TShiftState Shift() const { return shift_; }
  TKeyCode Key2() const { return key2_; }
  TShiftState Shift2() const { return shift2_; }
  TCodeEditorCommand Command() const { return command_; }
  void SetCommand(TCodeEditorCommand command) { command_ = command; }
  TShortCut GetShortCut() const { return ShortCut(key_, shift_); }
  TShortCut GetShortCut2() const { return ShortCut(key2_, shift2_); }
  // A shortcut pair that another item already has raises ECodeKeyError and changes nothing;
  // 0 is always accepted.
  void SetShortCut(TShortCut value);
  void SetShortCut2(TShortCut value);
  void Assign(const TCodeEditKeyStroke& source);
  std::string DisplayName() const;

 private:
  friend class TCodeEditKeyStrokes;

  void CheckUnique(TShortCut shortCut, TShortCut shortCut2) const;

  TCodeEditKeyStrokes* collection_;
  TKeyCode key_ = 0;
  TShiftState shift_ = 0;
  TKeyCode key2_ = 0;
  TShiftState shift2_ = 0;
  TCodeEditorCommand command_ = ecNone;
};

class TCodeEditKeyStrokes {
 public:
  explicit TCodeEditKeyStrokes(QObject* owner) : owner_(owner) {}
  TCodeEditKeyStrokes(const TCodeEditKeyStrokes&) = delete;
  TCodeEditKeyStrokes& operator=(const TCodeEditKeyStrokes&) = delete;

  QObject* Owner() const { return owner_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TCodeEditKeyStroke& Items(int index) { return *items_.at(static_cast<size_t>(index)); }
  const TCodeEditKeyStroke& Items(int index) const {
    return *items_.at(static_cast<size_t>(index));
  }

  // A new, empty binding at the end.
  TCodeEditKeyStroke& Add();
  // Appends a one-key binding without looking for duplicates.
  void AddBinding(TCodeEditorCommand command, TKeyCode key, TShiftState shift);
  void Delete(int index);
  void Clear();
  void Assign(const TCodeEditKeyStrokes& source);
  int IndexOfCommand(TCodeEditorCommand command) const;
  // A one-key binding (Key2 = 0) of that key and shift.
  int IndexOfKey(TKeyCode key, TShiftState shift) const;
  int IndexOfKeySequence(TKeyCode key, TShiftState shift, TKeyCode key2, TShiftState shift2) const;
  int IndexOfShortcutPair(TShortCut shortCut, TShortCut shortCut2) const;
  // Clears the collection and adds the default key map.
  void LoadDefaultBindings();

 private:
  QObject* owner_;
  std::vector<std::unique_ptr<TCodeEditKeyStroke>> items_;
};
