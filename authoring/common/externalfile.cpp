/*
 * Handles files that a page refers to from outside: choosing one, showing its source and producing
 * the text of the reference. Browsing yields a project link when the active page belongs to the
 * open project, and the plain path otherwise. ExternalReference does its checks and copying first
 * and sets the result last, so a false return leaves the caller's reference untouched.
 */
#include "authoring/common/externalfile.h"

#include <QLineEdit>

#include "authoring/common/markup.h"
#include "authoring/common/projectlink.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shellapi/filesource.h"
#include "shellapi/shellservices.h"

using namespace files;

namespace {

void FileNotFound() {
  desktop::MessageDlg("Файл не найден"_w, desktop::Icon::Error, desktop::mbOK);
}

}  // namespace

TMyEdit* ActiveProjectPage() {
  TMyEdit* page = Shell() ? Shell()->ActiveEditor() : nullptr;
  return page && page->IsProjectFile() && Program().CurrentProject ? page : nullptr;
}

std::string BrowseLinkedFile(const std::string& filter, const std::string& title) {
  desktop::FileDialog dialog;
  dialog.Filter = filter;
  dialog.Title = title;
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  if (chosen.empty()) return {};
  const TMyEdit* page = ActiveProjectPage();
  const TUnit* unit = page ? FindProjectUnit(page->FileName()) : nullptr;
  // LinkFromPage may first ask to add the file to the project, so a second dialog can follow the
  // file dialog.
  return unit ? LinkFromPage(*unit, chosen.front()) : chosen.front();
}

void BrowseExternalFile(QLineEdit* edit, const std::string& filter, const std::string& title) {
  const std::string link = BrowseLinkedFile(filter, title);
  // A cancelled dialog gives an empty link, and the text already in the box stays.
  if (!link.empty()) SetText(edit, link);
}

void ViewFileSource(const std::string& path) {
  if (path.empty()) return;
  if (!FileExists(path) || !ShowFileSource(path)) FileNotFound();
}

bool ExternalReference(const std::string& path, bool checked, bool copy, bool doCopy,
                       std::string& reference) {
  // Unchecked text is taken as typed, without looking at the disk.
  if (!checked) {
    reference = path;
    return true;
  }
  if (!FileExists(path)) {
    FileNotFound();
    return false;
  }
  // With copy set but doCopy not, nothing is written, yet the reference is still the bare name.
  if (copy && doCopy) {
    TMyEdit* page = Shell() ? Shell()->ActiveEditor() : nullptr;
    const std::string folder = page ? ExtractFilePath(page->FileName()) : std::string();
    // An untitled page has no folder to copy beside.
    if (folder.empty()) {
      desktop::MessageDlg("Сначала сохраните страницу: файл копируется в её папку."_w,
                          desktop::Icon::Error, desktop::mbOK);
      return false;
    }
    const std::string target = IncludeTrailingBackslash(folder) + ExtractFileName(path);
    // When the file already lies beside the page, both the overwrite question and a copy onto
    // itself are skipped.
    if (!files::SameEntry(target, path)) {
      if (FileExists(target) &&
          desktop::MessageDlg("Файл с указанным именем уже существует.\nПерезаписать?"_w,
                              desktop::Icon::Warning,
                              desktop::mbYes | desktop::mbNo) != desktop::mrYes)
        return false;
      if (!CopyFile(path, target, false)) {
        desktop::MessageDlg("Невозможно записать файл "_w + files::ShownPathText(target),
                            desktop::Icon::Error, desktop::mbOK);
        return false;
      }
    }
  }
  reference = copy ? ExtractFileName(path) : FileUrl(path);
  return true;
}
