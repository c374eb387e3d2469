#pragma once
// The text editor a window item's control hosts while the user types in it: what the item
// reads and writes of it.
#include <string>

class TbxHostedEditor {
 public:
  virtual ~TbxHostedEditor() = default;
  // The whole text, Windows-1251.
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};
