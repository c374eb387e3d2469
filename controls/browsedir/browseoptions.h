#pragma once
// The folder-browse dialog's start folders and option flags, with the shell's numbers for them.
#include <cstdint>

// The start folder, each standing for a special folder (its CSIDL number).
enum TRootID : int {
  idDesktop,
  idInternet,
  idPrograms,
  idControlPanel,
  idPrinters,
  idPersonal,
  idFavorites,
  idStartup,
  idRecent,
  idSendTo,
  idRecycleBin,
  idStartMenu,
  idDesktopDirectory,
  idDrives,
  idNetwork,
  idNetHood,
  idFonts,
  idTemplates,
  idCommonStartMenu,
  idCommonPrograms,
  idCommonStartup,
  idCommonDesktopDirectory,
  idAppData,
  idPrintHood,
  idDesktopExpanded
};

// Option flags (combine with |). Computers, printers, domain, URLs and shareable are kept
// without effect.
enum TBrowseFlag : unsigned {
  bfDirectoriesOnly = 1 << 0,
  bfDomainOnly = 1 << 1,
  bfAncestors = 1 << 2,
  bfComputers = 1 << 3,
  bfPrinters = 1 << 4,
  bfIncludeFiles = 1 << 5,
  bfEditBox = 1 << 6,
  bfIncludeURLs = 1 << 7,
  bfNewDialogStyle = 1 << 8,
  bfShareable = 1 << 9,
  bfUseNewUI = 1 << 10
};

namespace browsedir {

// The special-folder number of a start folder; on a system outside the NT family the four
// common folders are the user's own. idDesktopExpanded gives 0xFEFE, no special folder.
int RootIdToFolderNumber(TRootID root, bool ntFamily = true);
// The shell's browse flags of the options.
std::uint32_t BrowseFlagsToShellFlags(unsigned options);
// The options with those they imply: URLs bring files and the new interface, shareable the new
// interface, the new interface the edit box and the new dialog style.
unsigned CompleteOptions(unsigned options);

}  // namespace browsedir
