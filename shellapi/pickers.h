#pragma once
// The shared dialogs that authoring dialogs use as pickers: the add-file dialog (a chosen file
// put into the project) and the new-folder dialog. The site library fills them at program
// start; tests put doubles there.
#include <functional>
#include <string>

class TProjectRoot;
class TDir;

struct TAddFilePick {
  TProjectRoot* Root = nullptr;
  TDir* Dir = nullptr;
  std::string SubDir;
  std::string File;      // the file selected in its folder (Windows form)
  int FilterIndex = -1;  // file-type row of the filter; -1: from File's extension
  bool NoOpen = false;   // "Open files for editing" unticked and disabled
};
// The path the dialog added ("" when nothing was added).
using TAddFilePicker = std::function<std::string(const TAddFilePick&)>;
inline TAddFilePicker& AddFilePicker() {
  static TAddFilePicker picker;
  return picker;
}

struct TNewFolderPick {
  int Result = 0;  // the modal result
  // The folder and subfolder boxes when the dialog closed.
  std::string Folder;
  std::string SubFolder;
};
using TNewFolderPicker = std::function<TNewFolderPick(TProjectRoot* root, TDir* dir)>;
inline TNewFolderPicker& NewFolderPicker() {
  static TNewFolderPicker picker;
  return picker;
}

// The image optimizer: converts a picture to JPEG or PNG beside it. Returns the path of the file
// it wrote after OK, "" otherwise. Filled by the authoring library at program start.
struct TImageOptimizeRequest {
  std::string SourcePath;                // the picture (Windows form); the target is named after it
  std::string SourceSizeText;            // the "Original size" caption
  const class QImage* Loaded = nullptr;  // a picture already in hand (grabbed); not read from disk
};
using TImageOptimizer = std::function<std::string(const TImageOptimizeRequest&)>;
inline TImageOptimizer& ImageOptimizer() {
  static TImageOptimizer optimizer;
  return optimizer;
}
