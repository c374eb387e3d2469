#pragma once
// Where a bar layout is stored: a registry key with its subkeys, or the sections of an ini file
// whose names start with the form's and manager's names. Sections are named by paths: the root
// (the key, or the section name prefix), the main section of the options, and children of the
// root or of another section ("Bar3", "SubItem_File", "ItemLink0").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bars/persist/layoutsection.h"

class TbxLayoutStore {
 public:
  virtual ~TbxLayoutStore() = default;

  virtual std::string Root() const = 0;
  virtual std::string Main() const = 0;
  virtual std::string Child(const std::string& parent, std::string_view name) const = 0;

  // The section for reading; nullptr when it is missing (the ini form always has one).
  virtual std::unique_ptr<TbxLayoutSection> Open(const std::string& path) const = 0;
  // Whether an open section holds a stored bar or sub item: the registry form's keys always do,
  // an ini section only when its `marker` integer reads as `least` or more.
  virtual bool Holds(const TbxLayoutSection& section, std::string_view marker, int least) const = 0;
  // The numbers n below `limit`, ascending, for which the parent has a child named `prefix` + n
  // (decimal, no leading zeros): what a stored count may claim, bounded by what is there.
  virtual std::vector<int> Numbered(const std::string& parent, std::string_view prefix,
                                    int limit) const = 0;

  // Removes the stored layout before a save.
  virtual void Erase() = 0;
  // The section for writing, created when missing; nullptr when it cannot be.
  virtual std::unique_ptr<TbxLayoutSection> Create(const std::string& path) = 0;
};
