#pragma once
// Key bindings stored as their differences from a base set (the defaults, or the bindings of
// the form an editor inherits from): the properties "RemovedKeystrokes" and "AddedKeystrokes",
// each a collection of items with Command (its name, or its number when it has none), ShortCut
// and ShortCut2 (left out when 0), in the text form of a form file:
//
//   RemovedKeystrokes = <
//     item
//       Command = ecUp
//       ShortCut = 38
//     end>
#include <stdexcept>
#include <string>
#include <string_view>

class TCodeEditKeyStrokes;

class EKeystrokeStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the bindings differ from the base set, item by item and in order.
bool KeystrokesDiffer(const TCodeEditKeyStrokes& keys, const TCodeEditKeyStrokes& base);
// The base set's bindings the editor lacks and the editor's bindings the base set lacks (same
// shortcuts and command), each property only when it has any; "" when the sets are equal.
std::string WriteKeystrokeDifferences(const TCodeEditKeyStrokes& keys,
                                      const TCodeEditKeyStrokes& base);
// Removes the removed bindings (same shortcuts and command) and appends the added ones. Other
// properties are passed over. A text that cannot be read raises EKeystrokeStreamError and leaves
// the bindings as they were.
void ReadKeystrokeDifferences(TCodeEditKeyStrokes& keys, std::string_view text);
