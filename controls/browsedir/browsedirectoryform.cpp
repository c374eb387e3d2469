/*
 * Shows the window of a folder-browse dialog and works out which folder was chosen. It reads its
 * settings from the TBrowseDirectoryDlg in dialog_ when it needs them, and holds no copy. A change
 * in the tree goes through SelectionChanged to the dialog, whose SetStatusText comes back to
 * ShowStatus. OK goes through accept, which can refuse a typed path; once the run is over, the
 * dialog asks ChosenPath for the result.
 */
#include "controls/browsedir/browsedirectoryform.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/browsedir/browsedirectorydlg.h"
#include "controls/browsedir/pathfitting.h"
#include "controls/dialoghelpers.h"
#include "controls/shelltree.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace {

// A Windows-form path as the user reads it.
std::string Shown(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

bool IsAbsolute(const std::string& path) {
  return (!path.empty() && path.front() == '\\') || (path.size() >= 2 && path[1] == ':');
}

}  // namespace

TBrowseDirectoryForm::TBrowseDirectoryForm(TBrowseDirectoryDlg& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog) {
  setObjectName("BrowseDirectoryForm");
  setWindowTitle(dialog.caption_.empty() ? QString::fromUtf8("Обзор папок")
                                         : wintext::ToQt(dialog.caption_));
  const unsigned options = dialog.Options();
  TitleLabel = NewNamed<QLabel>("TitleLabel", wintext::ToQt(dialog.Title));
  TitleLabel->setWordWrap(true);
  TitleLabel->setVisible(!dialog.Title.empty());
  Tree = NewNamed<TShellTree>("Tree");
  Tree->SetOptions(options & bfIncludeFiles ? TF_FOLDERS | TF_NONFOLDERS : TF_FOLDERS);
  Tree->SetRootPIDL(TPidls(browsedir::RootIdToFolderNumber(dialog.Root)));
  StatusLabel = NewNamed<QLabel>("StatusLabel");
  // Without this the label's text would set its minimum width, and a long path would keep the
  // dialog from being made narrower.
  StatusLabel->setMinimumWidth(1);
  EditBox = NewNamed<QLineEdit>("EditBox");
  EditBox->setVisible(options & bfEditBox);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  OkBtn = Named(buttons->button(QDialogButtonBox::Ok), "OkBtn");
  CancelBtn = Named(buttons->button(QDialogButtonBox::Cancel), "CancelBtn");
  CancelBtn->setText(QString::fromUtf8("Отмена"));
  auto* layout = new QVBoxLayout(this);
  for (QWidget* widget : {static_cast<QWidget*>(TitleLabel), static_cast<QWidget*>(Tree),
                          static_cast<QWidget*>(StatusLabel), static_cast<QWidget*>(EditBox),
                          static_cast<QWidget*>(buttons)})
    layout->addWidget(widget);
  // Has to come before setFixedSize, which freezes the size set here.
  resize(320, 400);
  // The old style of dialog keeps its size.
  if (!(options & (bfNewDialogStyle | bfUseNewUI))) setFixedSize(size());
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Set after the root, so changes while the root is being set do not reach SelectionChanged,
  // which needs the OK button created since.
  Tree->OnChange = [this](TShellNode*) { SelectionChanged(); };

  UpdateOkButton();
  ShowStatus();
  // Execute sets the dialog's form_ only after this constructor returns, so a status text set
  // through the selection or OnCreate is just stored now; showEvent displays it.
  if (!dialog.Selection().empty()) ApplySelection();
  if (dialog.OnCreate) dialog.OnCreate();
}

std::string TBrowseDirectoryForm::ChosenPath() const {
  // With the edit box on, typed text wins over the tree: "sub" with the tree on "C:\a" gives
  // "C:\a\sub", and an absolute path stands alone. Whatever is not an existing folder gives "".
  std::string path = Tree->GetPath();
  if (dialog_.Options() & bfEditBox) {
    const std::string typed = files::TypedPath(EditBox->text());
    if (!typed.empty()) path = IsAbsolute(typed) ? typed : IncludeTrailingBackslash(path) + typed;
  }
  return FolderOrDriveExists(path) ? path : "";
}

void TBrowseDirectoryForm::ShowStatus() {
  const std::string& text = dialog_.StatusText();
  std::string shown = text;
  if (dialog_.FitStatusText() && !text.empty()) {
    const QFontMetrics metrics(StatusLabel->font());
    // Widths are measured with "/" as the user will see it, while the fitting works on the
    // backslash form; the separators are swapped for good only when the label is set.
    const auto measure = [&metrics](const std::string& s) {
      return metrics.horizontalAdvance(wintext::ToQt(Shown(s)));
    };
    const int width = StatusLabel->contentsRect().width();
    shown = FolderOrDriveExists(text) ? browsedir::FitPathToWindow(text, width, measure)
                                      : browsedir::FitTextToWindow(text, width, measure);
  }
  StatusLabel->setText(wintext::ToQt(Shown(shown)));
  // With ShowSelectionInStatus an empty line stays visible, so the layout does not shift when an
  // item without a path is selected.
  StatusLabel->setVisible(!text.empty() || dialog_.ShowSelectionInStatus);
}

void TBrowseDirectoryForm::ApplySelection() {
  Tree->SetPath(browsedir::BrowseSelectionText(dialog_.Selection()));
}

void TBrowseDirectoryForm::UpdateOkButton() {
  // An item without a path counts as not on disk, which blocks OK only under the two options
  // below. EnableOKButton set to false blocks it in every case.
  const bool onDisk = !Tree->GetPath().empty();
  const bool needsDisk = dialog_.Options() & (bfDirectoriesOnly | bfAncestors);
  OkBtn->setEnabled(dialog_.EnableOKButton() && (onDisk || !needsDisk));
}

void TBrowseDirectoryForm::SelectionChanged() {
  UpdateOkButton();
  if (!dialog_.ShowSelectionInStatus && !dialog_.OnSelChanged) return;
  const std::string path = Tree->GetPath();
  // The status comes before the callback, so OnSelChanged can replace it with a text of its own.
  // The dialog's Selection does not change here; Execute stores it at the end.
  if (dialog_.ShowSelectionInStatus) dialog_.SetStatusText(path);
  if (dialog_.OnSelChanged) dialog_.OnSelChanged(path);
}

void TBrowseDirectoryForm::accept() {
  const std::string typed = files::TypedPath(EditBox->text());
  // An empty box is accepted, since the tree's folder counts then. For a typed path that names no
  // folder, cancel starts as false, so without a handler the dialog just stays open.
  if (dialog_.Options() & bfEditBox && !typed.empty() && ChosenPath().empty()) {
    bool cancel = false;
    if (dialog_.OnValidateFailed) dialog_.OnValidateFailed(typed, cancel);
    if (cancel) reject();
    return;  // the dialog stays open
  }
  QDialog::accept();
}

void TBrowseDirectoryForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && dialog_.Center) {
    const QRect area = screen->geometry();
    // A frame 320 wide on a screen 1920 wide goes to x = (1920 - 320) / 2 = 800.
    move((area.width() - frameGeometry().width()) / 2,
         (area.height() - frameGeometry().height()) / 2);
  }
  // The label now has the width given by the layout, which the call in the constructor could not
  // know.
  ShowStatus();
}

void TBrowseDirectoryForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The shortened text depends on the label's width, so it is fitted again from the full status
  // text after each resize.
  ShowStatus();
}
