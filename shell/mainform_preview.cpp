// A page shown as a browser shows it: in the Preview tab, in the browser window, and the target
// that "Browse with" and "Run with" hand to outside programs.
#include <QApplication>
#include <QTabWidget>

#include "bars/items/button.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/tempnames.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/mainform.h"
#include "shell/preview/ieform.h"
#include "shell/preview/localaddress.h"
#include "shell/preview/previewsheet.h"
#include "site/ftp/preparepasses.h"
#include "site/publishfile.h"

namespace {

// Turns the active page into an address a browser can open. PreparePage writes unsaved text to
// disk, then gives either the unit's site URL or a local file, on request a copy with its server
// includes expanded. ParentPagesChange shows the result in the preview tab and IntBrowseToolMClick
// in the browser window, where LocalAddress may first map it to the local web server.
TUnit* UnitOfPage(const TMyEdit& editor) {
  TProject* project = Program().CurrentProject;
  return project && editor.IsProjectFile() ? project->GetUnit(editor.FRootIndex, editor.FUnitIndex)
                                           : nullptr;
}

}  // namespace

// The copy lies in the page's own folder, so relative links keep working. If copying or expansion
// fails, the original name comes back and the page is shown unexpanded.
std::string TMainForm::ExpandedCopy(TMyEdit& editor, const std::string& file) {
  std::string copy = ExtractFilePath(file) + "~bpx";
  RandomName(6, copy);
  copy += "_" + ExtractFileName(file);
  if (!CopyFile(file, copy, false)) return file;
  if (!ExpandServerIncludes(copy, file, editor.FRootIndex, editor.FUnitIndex)) {
    DeleteFile(copy);
    return file;
  }
  FTempFiles.push_back(copy);
  return copy;
}

bool TMainForm::PreparePage(TPrepareMode mode, std::string& address) {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return false;
  const bool untitled = editor->FileName().empty();
  // An untitled page is always written, so the copy shown is its own.
  if ((editor->Modified() || untitled) && !SaveEditor(editor, true) && mode == TPrepareMode::Show)
    return false;
  // Stops AppEventsActivate from asking about changed files; the next AppEventsDeactivate clears
  // it.
  FSuppressActivation = true;
  TProject* project = Program().CurrentProject;
  // With FastWeb on and a unit marked Upload, the page is published and its site URL returned;
  // includes are not expanded on this path.
  if (TUnit* unit = UnitOfPage(*editor); unit && FSysUser->FastWeb && unit->Upload) {
    address = project->GetUnitURL(editor->FRootIndex, editor->FUnitIndex);
    PublishFile(editor);
    return true;
  }
  address = editor->FileName();
  // A successful SaveEditor has just appended the untitled page's temporary file, so the last
  // entry is its copy; Run gets an empty address instead.
  if (untitled) address = mode == TPrepareMode::Run || FTempFiles.empty() ? "" : FTempFiles.back();
  if (FSysUser->PreProcess == 2 && !address.empty()) address = ExpandedCopy(*editor, address);
  return true;
}

std::string TMainForm::LocalAddress(const std::string& prepared) const {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return prepared;
  TLocalTarget target;
  target.FileName = editor->FileName().empty() ? prepared : editor->FileName();
  if (TUnit* unit = UnitOfPage(*editor)) {
    const TProjectRoot* root = Program().CurrentProject->GetRoot(editor->FRootIndex);
    target.ProjectFile = root != nullptr;
    target.Folder = unit->Folder;
    target.SubFolder = unit->SubFolder;
    if (root) {
      target.RootLocalURL = root->RootLocalURL;
      target.RootDir = root->RootDir;
    }
  }
  const std::string mapped = LocalHttpAddress(target, FSysUser->LocalBaseDir, FSysUser->LocalUrl);
  // Without a match the prepared address stays.
  return mapped == FileAddress(target.FileName) ? prepared : mapped;
}

void TMainForm::ParentPagesChange(int index) {
  // Sheet 0 is the source view and needs no preparation.
  if (index == 0) return;
  std::string address;
  if (!PreparePage(TPrepareMode::Show, address)) return;
  if (!FPreview->EnsureBrowser()) return;
  FPreview->Navigate(address);
}

void TMainForm::SwapSrcPrevBtnClick() {
  ParentPages_->setCurrentIndex(ParentPages_->currentIndex() == 0 ? 1 : 0);
}

void TMainForm::IntBrowseToolMClick() {
  std::string address;
  if (!PreparePage(TPrepareMode::Show, address)) return;
  if (FCurrentUser->UseLocal) address = LocalAddress(address);
  if (!IEForm()) {
    // The form stays in a unique_ptr until its browser is known to exist; on failure it is
    // destroyed and IEForm() stays null, so the next call tries again.
    auto form = std::make_unique<TIEForm>();
    if (!form->IE) {
      desktop::MessageDlg(
          "Error on starting the built-in browser.\nThe browser window cannot be opened!",
          desktop::Icon::Error, desktop::mbAbort);
      return;
    }
    IEForm() = form.release();
  }
  if (IEForm()->isMinimized()) IEForm()->showNormal();
  IEForm()->show();
  IEForm()->Navigate(address);
}

void TMainForm::LocalModeTMClick() { FCurrentUser->UseLocal = Action("LocalModeTM")->Down(); }
