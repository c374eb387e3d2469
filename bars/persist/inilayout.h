#pragma once
// A bar layout in an ini file held in memory: sections named by a prefix (the owner form's name,
// ".", the manager's name, "."), "Main" for the options, "Bar3" and "SubItem_File" for bars and
// sub items, and their links as ".ItemLink0" sections after their names. No binary data is kept.
#include <map>
#include <set>

#include "bars/persist/layoutstore.h"

class TMemIniFile;

class TbxIniLayoutStore : public TbxLayoutStore {
 public:
  TbxIniLayoutStore(TMemIniFile& file, std::string prefix);

  std::string Root() const override { return prefix_; }
  std::string Main() const override { return prefix_ + "Main"; }
  std::string Child(const std::string& parent, std::string_view name) const override;
  std::unique_ptr<TbxLayoutSection> Open(const std::string& path) const override;
  bool Holds(const TbxLayoutSection& section, std::string_view marker, int least) const override;
  std::vector<int> Numbered(const std::string& parent, std::string_view prefix,
                            int limit) const override;
  // Every section whose name starts with the prefix (case-sensitively) goes.
  void Erase() override;
  std::unique_ptr<TbxLayoutSection> Create(const std::string& path) override;

 private:
  // Numbers by parent (lower case), of the sections named after a parent and the prefix; the
  // file's sections are read once per prefix.
  using TNumbers = std::map<std::string, std::set<int>>;
  const TNumbers& NumbersOf(std::string_view prefix) const;

  TMemIniFile& file_;
  std::string prefix_;
  mutable std::map<std::string, TNumbers, std::less<>> numbers_;
};
