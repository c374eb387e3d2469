#pragma once
// The folder-browse dialog: Execute shows a folder tree (controls/shelltree.h) rooted at one of
// the special folders, under a title, with an optional status line and edit box, through
// desktop::Services::RunModal, and gives the chosen folder in Selection ("" after Cancel).
// Selection set beforehand preselects its folder; an existing folder gets a trailing "\". The
// status line shows StatusText, or the selected folder with ShowSelectionInStatus, shortened to
// its width when FitStatusText is on. With bfEditBox a typed path that names no folder is
// refused (OnValidateFailed may cancel the dialog instead). Paths are Windows form.
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "controls/browsedir/browseoptions.h"

class QWidget;
class TBrowseDirectoryForm;

class TBrowseDirectoryDlg : public QObject {
 public:
  explicit TBrowseDirectoryDlg(QWidget* owner = nullptr);
  ~TBrowseDirectoryDlg() override;

  static constexpr const char* Version = "TBrowseDirectoryDlg v2.62";

  // True when a folder was chosen; it is then in Selection.
  bool Execute();

  const std::string& Selection() const { return selection_; }
  void SetSelection(const std::string& value);
  unsigned Options() const { return options_; }
  // Stores the options with those they imply (browsedir::CompleteOptions).
  void SetOptions(unsigned value);
  const std::string& StatusText() const { return statusText_; }
  void SetStatusText(const std::string& value);
  bool FitStatusText() const { return fitStatusText_; }
  void SetFitStatusText(bool value);
  bool EnableOKButton() const { return enableOK_; }
  void SetEnableOKButton(bool value);
  // The open dialog's caption, else the stored one ("" for the dialog's own).
  std::string Caption() const;
  void SetCaption(const std::string& value);
  // The index of the last chosen item's icon in the list of item icons (controls/shellicons.h);
  // -1 before any; a cancel leaves it.
  int ImageIndex() const { return imageIndex_; }

  std::string Title;
  TRootID Root = idDesktop;
  bool Center = true;  // on the screen
  bool ShowSelectionInStatus = false;
  std::function<void(const std::string& newSelection)> OnSelChanged;
  std::function<void()> OnCreate;
  std::function<void(const std::string& path, bool& cancel)> OnValidateFailed;

 private:
  friend class TBrowseDirectoryForm;

  std::string selection_, statusText_, caption_;
  unsigned options_ = 0;
  bool fitStatusText_ = true;
  bool enableOK_ = true;
  int imageIndex_ = -1;
  QPointer<TBrowseDirectoryForm> form_;  // while Execute runs
};

// The folder chosen in a browse dialog of the owner that starts on `start`, with its trailing
// "\"; "" when cancelled.
std::string BrowseForFolder(QWidget* owner, const std::string& start);

// A folder or drive that exists (a trailing "\" allowed).
bool FolderOrDriveExists(const std::string& path);
