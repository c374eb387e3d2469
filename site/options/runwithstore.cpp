/*
 * Reads one stored list back into rows, in numbered order up to the stored count; a key that
 * cannot be opened gives an empty list.
 */
#include "site/options/runwithstore.h"

#include "platform/settings/registry.h"
#include "project/settings/windowopt.h"

std::vector<TRunWithEntry> ReadRunWithList(const std::string& suffix) {
  std::vector<TRunWithEntry> rows;
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(std::string(kUserKey) + "\\RunWith" + suffix)) return rows;
  int count = 0;
  try {
    // A missing or unreadable count is taken as zero, so no rows are read.
    if (registry.ValueExists("AppCount")) count = registry.ReadInteger("AppCount");
  } catch (const ERegistryError&) {
    count = 0;
  }
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    TRunWithEntry row{registry.ReadString("AppName_" + n), registry.ReadString("App_" + n),
                      registry.ReadString("AppDir_" + n), registry.ReadString("AppParam_" + n)};
    if (!row.Path.empty() && !row.Title.empty()) rows.push_back(row);
  }
  return rows;
}
