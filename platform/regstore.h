#pragma once
// The trees behind TRegistry, one per root, and the text files that hold them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry.h"

namespace regstore {

struct Value {
  enum class Type { String, Integer, Binary };
  Type type = Type::String;
  std::string bytes;  // strings and binary data
  int number = 0;     // integers
  bool operator==(const Value&) const = default;
};

// Names match ignoring case and keep the spelling they were created with.
struct Key {
  std::string name;
  std::vector<std::pair<std::string, Value>> values;  // in creation order
  std::vector<Key> subkeys;                           // ordered by name, ignoring case

  Key* Subkey(std::string_view name);
  Key& AddSubkey(std::string_view name);  // the existing one when there is one
  bool RemoveSubkey(std::string_view name);
  Value* FindValue(std::string_view name);
  void SetValue(std::string_view name, Value value);
  bool RemoveValue(std::string_view name);
};

// The text form: a "[\path]" line per key followed by its values, one "name=type:data" line
// each (types "sz", "dword", "hex"); control bytes and "%=[];" in names and strings are written
// as "%HH". Every line ends with a line break: a last line without one was cut and is not read.
// Parse skips lines it does not understand or that were cut, and then returns false.
std::string Serialize(const Key& root);
bool Parse(std::string_view text, Key& root);

// The root's tree, read from its file on first use and again whenever the file changed on disk.
Key& Tree(RegRoot root);
// Writes the root's tree atomically; on failure returns false and the tree is read again from
// the file on its next use, so memory never holds what the file does not. Within a batch of
// the root the write waits for the batch's end.
bool Save(RegRoot root);
// Batches nest; the outermost end writes what changed, with Save's result (true when nothing
// changed).
void BeginBatch(RegRoot root);
bool EndBatch(RegRoot root);
// Forgets every tree.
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
