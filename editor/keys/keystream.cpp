/*
 * Compares two binding collections by value and converts their differences to text and back.
 * Writing runs the same comparison in both directions, once for the removed and once for the added
 * bindings. Reading first parses the whole text into two lists and only then touches the
 * collection, so a syntax error cannot leave it half changed. Removals are applied before
 * additions, which are appended at the end.
 */
#include "editor/keys/keystream.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "editor/control/strconst.h"
#include "editor/keys/keybindings.h"

namespace {

constexpr std::string_view kRemoved = "RemovedKeystrokes";
constexpr std::string_view kAdded = "AddedKeystrokes";

// A binding without its collection, comparable by value. The zero defaults stand for shortcuts
// that the text leaves out.
struct TBindingValues {
  TCodeEditorCommand command = ecNone;
  TShortCut shortCut = 0;
  TShortCut shortCut2 = 0;
  bool operator==(const TBindingValues&) const = default;
};

TBindingValues ValuesOf(const TCodeEditKeyStroke& stroke) {
  return {stroke.Command(), stroke.GetShortCut(), stroke.GetShortCut2()};
}

// The same shortcuts with another command do not count as present. If Ctrl+Y moves from
// ecDeleteLine to ecRedo, the old binding is written as removed and the new one as added.
bool Has(const TCodeEditKeyStrokes& keys, const TBindingValues& values) {
  const int index = keys.IndexOfShortcutPair(values.shortCut, values.shortCut2);
  return index >= 0 && keys.Items(index).Command() == values.command;
}

// The bindings of `from` that `other` lacks, as a collection property.
void WriteMissing(std::string& out, std::string_view name, const TCodeEditKeyStrokes& from,
                  const TCodeEditKeyStrokes& other) {
  std::string items;
  for (int i = 0; i < from.Count(); ++i) {
    const TBindingValues values = ValuesOf(from.Items(i));
    if (Has(other, values)) continue;
    items += "\n  item\n    Command = " + CommandToText(values.command);
    if (values.shortCut) items += "\n    ShortCut = " + std::to_string(values.shortCut);
    if (values.shortCut2) items += "\n    ShortCut2 = " + std::to_string(values.shortCut2);
    items += "\n  end";
  }
  // The closing mark directly follows the last "end", giving the "end>" that ReadItem accepts as
  // the end of both item and collection.
  if (!items.empty()) out.append(name).append(" = <").append(items).append(">\n");
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // Dropping '\r' here lets text with CR LF line ends be read like text with plain LF.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Reads the text line by line; every failure names its line.
class TReader {
 public:
  // Only views are kept, so the text must outlive the reader.
  explicit TReader(std::string_view text) : text_(text) {}

  // The removed and the added collections; the other properties are passed over.
  void Read(std::vector<TBindingValues>& removed, std::vector<TBindingValues>& added) {
    while (NextLine()) {
      const size_t equals = line_.find('=');
      if (equals == std::string_view::npos) continue;
      const std::string_view name = Trimmed(line_.substr(0, equals));
      const std::string_view value = Trimmed(line_.substr(equals + 1));
      if (name != kRemoved && name != kAdded) continue;
      if (value.empty() || value.front() != '<') continue;  // not a collection
      ReadCollection(value.substr(1), name == kRemoved ? removed : added);
    }
  }

 private:
  bool NextLine() {
    // After the last line pos_ is size + 1, which ends the reading. Text that ends in a line break
    // therefore yields one more, empty line.
    if (pos_ > text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line_ = Trimmed(text_.substr(pos_, end - pos_));
    pos_ = end + 1;
    ++number_;
    return true;
  }
  [[noreturn]] void Fail() const {
    char message[96];
    std::snprintf(message, sizeof message, kMsgKeystrokeText, number_);
    throw EKeystrokeStreamError(message);
  }

  // A 16-bit number.
  std::uint16_t Field(std::string_view text) const {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be a decimal number: an empty field, "38x" and 65536 all fail.
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF) Fail();
    return static_cast<std::uint16_t>(value);
  }

  // The next line; the text may not end here.
  std::string_view RequireLine() {
    if (!NextLine()) Fail();
    return line_;
  }

  // After "<": "item" ... "end" blocks up to ">".
  void ReadCollection(std::string_view rest, std::vector<TBindingValues>& out) {
    // Starts with what follows "<" on the same line, then takes further lines. The continue for a
    // blank line also goes through RequireLine, so text that ends before ">" fails.
    for (std::string_view at = Trimmed(rest);; at = RequireLine()) {
      if (at.empty()) continue;
      if (at == ">") return;
      if (at != "item") Fail();
      if (ReadItem(out)) return;
    }
  }
  // The item's values up to "end" (true when the collection closes there too).
  bool ReadItem(std::vector<TBindingValues>& out) {
    TBindingValues values;
    bool hasCommand = false;
    for (;;) {
      RequireLine();
      if (line_ == "end" || line_ == "end>") {
        // Command is the one required value.
        if (!hasCommand) Fail();
        out.push_back(values);
        return line_ == "end>";
      }
      const size_t equals = line_.find('=');
      if (equals == std::string_view::npos) Fail();
      const std::string_view name = Trimmed(line_.substr(0, equals));
      const std::string_view value = Trimmed(line_.substr(equals + 1));
      if (name == "Command") {
        // A name is tried first; anything else must be the command's number.
        if (!CommandFromName(value, values.command)) values.command = Field(value);
        hasCommand = true;
      } else if (name == "ShortCut") {
        values.shortCut = Field(value);
      } else if (name == "ShortCut2") {
        values.shortCut2 = Field(value);
      } else {
        // Unknown names are errors inside an item, whereas unknown properties outside a collection
        // are skipped.
        Fail();
      }
    }
  }

  std::string_view text_;
  std::string_view line_;
  size_t pos_ = 0;
  int number_ = 0;
};

}  // namespace

// Position counts: the same bindings in another order are reported as different.
bool KeystrokesDiffer(const TCodeEditKeyStrokes& keys, const TCodeEditKeyStrokes& base) {
  if (keys.Count() != base.Count()) return true;
  for (int i = 0; i < keys.Count(); ++i)
    if (!(ValuesOf(keys.Items(i)) == ValuesOf(base.Items(i)))) return true;
  return false;
}

std::string WriteKeystrokeDifferences(const TCodeEditKeyStrokes& keys,
                                      const TCodeEditKeyStrokes& base) {
  std::string out;
  if (!KeystrokesDiffer(keys, base)) return out;
  WriteMissing(out, kRemoved, base, keys);
  WriteMissing(out, kAdded, keys, base);
  return out;
}

void ReadKeystrokeDifferences(TCodeEditKeyStrokes& keys, std::string_view text) {
  std::vector<TBindingValues> removed, added;
  TReader(text).Read(removed, added);
  for (const TBindingValues& values : removed) {
    // Looked up afresh for each entry, because Delete shifts the items behind it. An entry whose
    // pair is absent or has another command is ignored.
    const int index = keys.IndexOfShortcutPair(values.shortCut, values.shortCut2);
    if (index >= 0 && keys.Items(index).Command() == values.command) keys.Delete(index);
  }
  for (const TBindingValues& values : added) {
    // The values are set in a temporary collection of one, where the duplicate check has only the
    // item itself to find. Set directly in keys, a two-key sequence would throw at its first key
    // if that key is already bound alone. Assign then copies the finished binding without a check.
    TCodeEditKeyStrokes one(nullptr);
    TCodeEditKeyStroke& stroke = one.Add();
    stroke.SetCommand(values.command);
    stroke.SetShortCut(values.shortCut);
    stroke.SetShortCut2(values.shortCut2);
    keys.Add().Assign(stroke);
  }
}
