/*
 * Maps the dialog's start folders and option flags to the shell's numbers by table lookup, and
 * completes a set of options with the ones they imply. No function keeps state.
 * BrowseFlagsToShellFlags translates just the bits it is given, so what bfIncludeURLs or
 * bfShareable implies reaches its result only when the options went through CompleteOptions first.
 */
#include "controls/browsedir/browseoptions.h"

#include <utility>

namespace browsedir {

int RootIdToFolderNumber(TRootID root, bool ntFamily) {
  // Indexed by the enum value, so the entries must keep the order of TRootID: idDrives is 13 and
  // gives 0x11.
  static constexpr int kNumbers[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,  0x07, 0x08,
                                     0x09, 0x0A, 0x0B, 0x10, 0x11, 0x12, 0x13,  0x14, 0x15,
                                     0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0xFEFE};
  static constexpr std::pair<TRootID, int> kOldSystems[] = {{idCommonStartMenu, 0x0B},
                                                            {idCommonPrograms, 0x02},
                                                            {idCommonStartup, 0x07},
                                                            {idCommonDesktopDirectory, 0x10}};
  if (!ntFamily)
    for (const auto& [common, own] : kOldSystems)
      if (root == common) return own;
  return kNumbers[root];
}

std::uint32_t BrowseFlagsToShellFlags(unsigned options) {
  static constexpr std::pair<unsigned, std::uint32_t> kFlags[] = {
      {bfDirectoriesOnly, 0x0001}, {bfDomainOnly, 0x0002},  {bfAncestors, 0x0008},
      {bfComputers, 0x1000},       {bfPrinters, 0x2000},    {bfIncludeFiles, 0x4000},
      {bfEditBox, 0x0010},         {bfIncludeURLs, 0x0080}, {bfNewDialogStyle, 0x0040},
      {bfShareable, 0x8000},       {bfUseNewUI, 0x0050}};
  std::uint32_t shell = 0;
  for (const auto& [flag, bits] : kFlags)
    if (options & flag) shell |= bits;
  return shell;
}

unsigned CompleteOptions(unsigned options) {
  // The order counts: the first two lines may set bfUseNewUI, which the third expands.
  if (options & bfIncludeURLs) options |= bfIncludeFiles | bfUseNewUI;
  if (options & bfShareable) options |= bfUseNewUI;
  if (options & bfUseNewUI) options |= bfEditBox | bfNewDialogStyle;
  return options;
}

}  // namespace browsedir
