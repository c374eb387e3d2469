#pragma once
// The trees behind TRegistry, one per root, and the text files that hold them.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/settings/registry.h"

namespace regstore {

struct Value {
  enum class Type { String, Integer, Binary };
  Value() = default;
  Value(Type type, std::string bytes, int number)
      : type(type), bytes(std::move(bytes)), number(number) {}

  Type type = Type::String;
  mutable std::string bytes;  // strings (as texts) and binary data, once decoded (see Bytes)
  int number = 0;             // integers
  // A long string or binary value read from a store file stays there, checked but not decoded,
  // until it is asked for: a start then reads the file once and copies none of its long values.
  // Its text in the file ("%HH" escapes or hex digits) and the file's bytes it keeps.
  mutable std::string_view stored;
  mutable std::shared_ptr<const std::string> file;

  // The data of a string or binary value.
  const std::string& Bytes() const;
  bool operator==(const Value& other) const;
};

// Orders names ignoring case.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Names match ignoring case and keep the spelling they were created with. Subkeys and values
// are found through maps, so that a key of a million entries reads in time near its size.
struct Key {
  std::map<std::string, Key, NameLess> subkeys;  // by name, ignoring case

  Key* Subkey(std::string_view name);
  Key& AddSubkey(std::string_view name);  // the existing one when there is one
  bool RemoveSubkey(std::string_view name);
  Value* FindValue(std::string_view name);
  void SetValue(std::string_view name, Value value);
  bool RemoveValue(std::string_view name);
  // In creation order.
  const std::vector<std::pair<std::string, Value>>& Values() const { return values_; }

 private:
  std::vector<std::pair<std::string, Value>> values_;
  std::map<std::string, std::size_t, NameLess> valueIndex_;  // name to its place in values_
};

// The text form: a "[\path]" line per key followed by its values, one "name=type:data" line
// each (types "sz", "dword", "hex"); a key with subkeys and no values has no line, its subkeys'
// lines make it. Names and strings are the program's texts, written in the stored Windows-1251
// form (see wintext.h) with control bytes and "%=[];" as "%HH"; binary data is written as it is.
// Every line ends with a line break: a last line without one was cut and is not read. Parse skips
// lines it does not understand or that were cut, and then returns false.
std::string Serialize(const Key& root);
bool Parse(std::string_view text, Key& root);
// The same for a file's bytes, in which long values stay until they are asked for.
bool Parse(const std::shared_ptr<const std::string>& file, Key& root);

// A key's path from the root split at "\"; empty names are dropped.
std::vector<std::string> SplitPath(std::string_view path);
// The key at the path below `from`; none when a key on the way is missing.
Key* Walk(Key& from, std::string_view path);

// One change of a tree, kept until it is saved, so that it is made again over what another
// program wrote to the file meanwhile.
struct Change {
  enum class Kind { AddKey, RemoveKey, SetValue, RemoveValue };
  Kind kind = Kind::AddKey;
  std::string path;  // of the key, from the root
  std::string name;  // of the value
  Value value;
};

// The root's tree, read from its file on first use and again whenever the file changed on disk;
// the changes not yet saved are then made again on what was read.
Key& Tree(RegRoot root);
// Makes the change on the root's tree; false, changing nothing, when its key is missing (or,
// for a removal, the key or value). The file is written once the changes rest for a short
// quiet time (on the GUI thread's event loop), at the end of the root's outermost batch, by
// SavePending or when the application ends; without an application object, at once.
bool Apply(RegRoot root, Change change);
// Batches nest; the outermost end writes every unsaved change of the root now, atomically. On
// failure it returns false and the tree is read again from the file on its next use, so memory
// never holds what the file does not.
void BeginBatch(RegRoot root);
bool EndBatch(RegRoot root);
// Writes the unsaved changes of every root now; false when one could not be written.
bool SavePending();
// Forgets every tree and its unsaved changes.
void Reset();

// The root's store file (Windows form).
std::string FileName(RegRoot root);
// Why the root's store file could not be written, as an errno value; 0 when it could.
int WriteBlocker(RegRoot root);
// When the root's store file was damaged when last read: keeps its copy ("*.bad"), unless a
// write already did, and gives the copy's name, once per damaged file read; "" when the file
// was whole, no copy was made or its name was given already.
std::string KeepDamagedCopy(RegRoot root);

}  // namespace regstore
