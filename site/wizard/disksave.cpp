/*
 * Copies a project's marked files into a local folder, root by root. SaveToDisk picks the roots
 * and gives each to SaveRoot, which works out where a unit belongs, leaves out places beyond the
 * target and passes the rest to CopyUnit. A TRootEnd travels back up: NextRoot gives up the
 * current root, Stop ends the run.
 */
#include "site/wizard/disksave.h"

#include <QStorageInfo>
#include <QString>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/pathinside.h"
#include "platform/text/wintext.h"
#include "project/model/mirrorsent.h"
#include "project/model/projectmodel.h"

TDiskCopyResult CopyWithoutOverwrite(const std::string& from, const std::string& to) {
  // Tested first, so that the DeleteFile below removes what this copy left behind and not a file
  // that was there before.
  if (FileExists(to)) return TDiskCopyResult::Failed;
  if (CopyFile(from, to, true)) return TDiskCopyResult::Ok;
  DeleteFile(to);  // a partial copy
  // Space is measured after the partial copy is gone, so its bytes count as free again. Less than
  // the source's size means NoSpace, for which CopyUnit asks for another disk.
  const QStorageInfo storage(QString::fromStdString(files::ToNative(ExtractFileDir(to))));
  return storage.isValid() && storage.bytesAvailable() < FileSizeOf(from) ? TDiskCopyResult::NoSpace
                                                                          : TDiskCopyResult::Failed;
}

std::string DiskSavePath(const std::string& target, const std::string& rootDir,
                         const std::string& folder, const std::string& subFolder,
                         const std::string& name) {
  // Empty parts are skipped so that no double backslash arises: "D:\out\", "www", "", "img" and
  // "a.gif" give "D:\out\www\img\a.gif".
  std::string path = target;
  for (const std::string* part : {&rootDir, &folder, &subFolder})
    if (!part->empty()) path += *part + "\\";
  return path + name;
}

namespace {

enum class TRootEnd { Done, NextRoot, Stop };

// Copies one file, asking for the next disk while there is no room; Stop when the user gave up.
TRootEnd CopyUnit(const TDiskSave& save, const std::string& from, const std::string& to) {
  for (;;) {
    // Made anew on each try, because the next disk does not have the folder yet.
    ForceDirectories(ExtractFileDir(to));
    switch (save.Copy(from, to)) {
      case TDiskCopyResult::Ok:
        return TRootEnd::Done;
      case TDiskCopyResult::NoSpace:
        if (desktop::MessageDlg("Вставтьте следующий диск и нажмите ОК."_w, desktop::Icon::Warning,
                                desktop::mbOK | desktop::mbCancel) != desktop::mrOk)
          return TRootEnd::Stop;
        break;
      case TDiskCopyResult::Failed:
        desktop::MessageDlg("Произошла ошибка записи файла"_w, desktop::Icon::Error,
                            desktop::mbAbort);
        return TRootEnd::NextRoot;
    }
  }
}

// Names the root's files whose place, "..", links and all, lies outside the target folder.
void ReportOutside(const TProjectRoot& root, const std::string& outside) {
  if (outside.empty()) return;
  desktop::MessageDlg("Не скопированы файлы корня "_w + root.RootAlias + ":" + outside,
                      desktop::Icon::Error, desktop::mbOK);
}

TRootEnd SaveRoot(TProjectRoot& root, const TDiskSave& save) {
  std::string outside;  // the files left out, each with its place
  TRootEnd end = TRootEnd::Done;
  for (const auto& unit : root.Units) {
    if (!unit->SendMark) continue;
    if (save.ProcessMessages) save.ProcessMessages();
    const std::string to =
        DiskSavePath(save.Target, root.RootDir, unit->Folder, unit->SubFolder, unit->Name);
    // The project's names decide the place: one leading out of the folder writes nothing.
    if (!files::InsideFolder(to, save.Target)) {
      outside += "\n" + files::ShownPathText(unit->FullPath) + " — место вне выбранной папки: "_w +
                 files::ShownPathText(to);
      continue;
    }
    end = CopyUnit(save, unit->FullPath, to);
    if (end != TRootEnd::Done) break;
    // Reached only after CopyUnit returned Done, so a file left out or failed keeps its old date
    // and its place in Unsent.
    if (save.CountAsUploaded) {
      unit->DateUploaded = Now();
      root.Unsent.erase(MirrorSentKey(*unit));
    }
  }
  // Runs after a break too, so files left out before a failed copy are still named.
  ReportOutside(root, outside);
  return end;
}

}  // namespace

bool SaveToDisk(TProject& project, const TDiskSave& save) {
  for (int i = 0; i < project.NumRoots(); ++i) {
    TProjectRoot& root = *project.GetRoot(i);
    // Without an IsRootChecked function, no root is left out for want of a tick.
    if (!root.Uploaded || root.IsMirror || (save.IsRootChecked && !save.IsRootChecked(i))) continue;
    try {
      if (SaveRoot(root, save) == TRootEnd::Stop) return false;
    } catch (const std::exception&) {
      if (desktop::MessageDlg("Соединение прервано!\nЗагружать следующий корень?"_w,
                              desktop::Icon::Warning,
                              desktop::mbYes | desktop::mbNo) == desktop::mrNo)
        return false;
    }
  }
  // Roots given up with NextRoot end here as well: true means not cancelled, not that each file
  // was copied.
  return true;
}
