/*
 * Keeps the settings and the result of a folder-browse dialog, which outlive the form that shows
 * them. Execute builds the form on the stack and points form_ at it while the modal loop runs.
 * During that time the setters for selection, status, OK button and caption also update the open
 * form, so a callback can change a running dialog; otherwise they only store.
 */
#include "controls/browsedir/browsedirectorydlg.h"

#include <QWidget>

#include "controls/browsedir/browsedirectoryform.h"
#include "controls/shellicons.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

bool FolderOrDriveExists(const std::string& path) { return !path.empty() && DirectoryExists(path); }

std::string BrowseForFolder(QWidget* owner, const std::string& start) {
  TBrowseDirectoryDlg dialog(owner);
  dialog.SetSelection(start);
  return dialog.Execute() ? dialog.Selection() : "";
}

TBrowseDirectoryDlg::TBrowseDirectoryDlg(QWidget* owner) : QObject(owner) {}

TBrowseDirectoryDlg::~TBrowseDirectoryDlg() = default;

bool TBrowseDirectoryDlg::Execute() {
  TBrowseDirectoryForm form(*this, qobject_cast<QWidget*>(parent()));
  form_ = &form;
  const bool chosen = desktop::Get().RunModal(form) == QDialog::Accepted;
  const std::string path = chosen ? form.ChosenPath() : "";
  // Cleared first, so that storing the result does not move the tree of the finished form. After
  // Cancel the path is empty and clears the earlier selection as well.
  form_ = nullptr;
  SetSelection(path);
  if (path.empty()) return false;
  imageIndex_ = PathIconIndex(files::ToNative(path));
  return true;
}

void TBrowseDirectoryDlg::SetSelection(const std::string& value) {
  if (value == selection_) return;
  selection_ = value;
  if (!value.empty() && value.back() != '\\' && FolderOrDriveExists(value)) selection_ += '\\';
  if (ShowSelectionInStatus) SetStatusText(selection_);
  if (form_) form_->ApplySelection();
}

void TBrowseDirectoryDlg::SetOptions(unsigned value) {
  if (value != options_) options_ = browsedir::CompleteOptions(value);
}

void TBrowseDirectoryDlg::SetStatusText(const std::string& value) {
  if (value == statusText_) return;
  statusText_ = value;
  if (form_) form_->ShowStatus();
}

void TBrowseDirectoryDlg::SetFitStatusText(bool value) {
  if (value == fitStatusText_) return;
  fitStatusText_ = value;
  if (form_) form_->ShowStatus();
}

void TBrowseDirectoryDlg::SetEnableOKButton(bool value) {
  enableOK_ = value;
  if (form_) form_->UpdateOkButton();
}

std::string TBrowseDirectoryDlg::Caption() const {
  return form_ ? wintext::FromQt(form_->windowTitle()) : caption_;
}

void TBrowseDirectoryDlg::SetCaption(const std::string& value) {
  caption_ = value;
  // An empty caption is stored but leaves the open form's title alone; the next form then uses its
  // own.
  if (form_ && !value.empty()) form_->setWindowTitle(wintext::ToQt(value));
}
