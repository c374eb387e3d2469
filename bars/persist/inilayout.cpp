/*
 * Keeps a layout in the named sections of an ini file. The store builds section names and hands
 * out section objects that pass reads and writes to the shared TMemIniFile. To list numbered bars
 * and links it scans the section names once per prefix and groups the numbers under their
 * lower-cased parent.
 */
#include "bars/persist/inilayout.h"

#include <limits>

#include "bars/persist/numberedname.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"

namespace {

class TIniSection : public TbxLayoutSection {
 public:
  TIniSection(TMemIniFile& file, std::string name) : file_(file), name_(std::move(name)) {}

  bool HasValue(std::string_view name) const override { return file_.ValueExists(name_, name); }
  std::string ReadString(std::string_view name, std::string_view def) const override {
    return file_.ReadString(name_, name, def);
  }
  int ReadInteger(std::string_view name, int def) const override {
    return ReadNumber(name).value_or(def);
  }
  std::optional<int> ReadNumber(std::string_view name) const override {
    constexpr long long kNone = std::numeric_limits<long long>::min();
    // The smallest long long stands for a missing or unreadable number. It lies outside the range
    // of int, so the one range test below refuses it along with values too large, such as
    // 3000000000.
    const long long value = file_.ReadInteger(name_, name, kNone);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(value);
  }
  bool ReadBool(std::string_view name, bool def) const override {
    return file_.ReadBool(name_, name, def);
  }
  std::optional<std::string> ReadBinary(std::string_view) const override { return std::nullopt; }
  int ReadFlags(std::string_view name, int def) const override { return ReadInteger(name, def); }
  void Reject(std::string_view) const override {}

  void WriteString(std::string_view name, std::string_view value) override {
    file_.WriteText(name_, name, value);
  }
  void WriteInteger(std::string_view name, int value) override {
    file_.WriteInteger(name_, name, value);
  }
  void WriteBool(std::string_view name, bool value) override {
    file_.WriteBool(name_, name, value);
  }
  void WriteBinary(std::string_view, std::string_view) override {}
  void WriteFlags(std::string_view name, int value) override { WriteInteger(name, value); }

 private:
  // Held by reference, so the file must outlive its sections.
  TMemIniFile& file_;
  std::string name_;
};

}  // namespace

TbxIniLayoutStore::TbxIniLayoutStore(TMemIniFile& file, std::string prefix)
    : file_(file), prefix_(std::move(prefix)) {}

std::string TbxIniLayoutStore::Child(const std::string& parent, std::string_view name) const {
  // The root prefix already ends in ".", other parents do not: "EditorForm.Bars." gives
  // "EditorForm.Bars.Bar3", and that gives "EditorForm.Bars.Bar3.ItemLink0".
  return parent == prefix_ ? prefix_ + std::string(name) : parent + "." + std::string(name);
}

std::unique_ptr<TbxLayoutSection> TbxIniLayoutStore::Open(const std::string& path) const {
  return std::make_unique<TIniSection>(file_, path);
}

std::unique_ptr<TbxLayoutSection> TbxIniLayoutStore::Create(const std::string& path) {
  // Only names the section; nothing reaches the file before the first write.
  return std::make_unique<TIniSection>(file_, path);
}

bool TbxIniLayoutStore::Holds(const TbxLayoutSection& section, std::string_view marker,
                              int least) const {
  // A missing marker reads as one below the least, so it fails the test.
  return section.ReadInteger(marker, least - 1) >= least;
}

const TbxIniLayoutStore::TNumbers& TbxIniLayoutStore::NumbersOf(std::string_view prefix) const {
  auto found = numbers_.find(prefix);
  // The answer is kept for the life of the store, so sections added or erased after the first
  // question do not show in it.
  if (found != numbers_.end()) return found->second;
  TNumbers& numbers = numbers_[std::string(prefix)];
  for (const std::string& name : file_.ReadSections()) {
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    if (digits < prefix.size()) continue;
    // For "EditorForm.Bars.Bar12" and prefix "Bar" the digits begin after "Bar"; three characters
    // back is the start of "Bar12", and what lies before it is the parent.
    const std::size_t start = digits - prefix.size();
    if (const std::optional<int> number = NumberAfter(std::string_view(name).substr(start), prefix))
      numbers[wintext::LowerCase(name.substr(0, start))].insert(*number);
  }
  return numbers;
}

std::vector<int> TbxIniLayoutStore::Numbered(const std::string& parent, std::string_view prefix,
                                             int limit) const {
  const TNumbers& numbers = NumbersOf(prefix);
  // An empty child name gives the parent with its closing ".", the same form as the keys.
  auto found = numbers.find(wintext::LowerCase(Child(parent, "")));
  if (found == numbers.end()) return {};
  // The limit itself is left out: of 0, 2 and 5, limit 5 gives 0 and 2, in rising order.
  return {found->second.begin(), found->second.lower_bound(limit)};
}

void TbxIniLayoutStore::Erase() {
  for (const std::string& name : file_.ReadSections())
    if (name.starts_with(prefix_)) file_.EraseSection(name);
}
