// Projects of the older format ("@BPJ") are converted in place (the loader has asked the user):
// the old file is kept with ".bak" appended and replaced by one in the current format. Nothing is
// written before the old file has been read completely, so a failure leaves it as it was.
#include "platform/desktop/desktop.h"
#include "platform/desktop/overwritequestion.h"
#include "platform/files/files.h"
#include "platform/files/ownfiles.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/model/oldproject_convert.h"
#include "project/model/oldproject_reader.h"
#include "project/model/projectfile.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"

namespace {

bool GoOnWithoutFrames() {
  const std::string question =
      "Ошибка определения набора фреймов.\nПопытаться продолжить загрузку?"_w;
  return desktop::MessageDlg(question, desktop::Icon::Error, desktop::mbYes | desktop::mbNo) ==
         desktop::mrYes;
}

bool Refuse(const std::string& fileName, const std::string& reason) {
  desktop::MessageDlg(files::ShownPathText(fileName) + ": " +
                          "проект старого формата не сконвертирован: "_w + reason + ".\n" +
                          "Файл оставлен без изменений."_w,
                      desktop::Icon::Error, desktop::mbOK);
  return false;
}

// The current user's first and last name run together, else the user's alias.
std::string AuthorName() {
  const TCurrentUser* user = Program().CurrentUser;
  if (!user) return {};
  const std::string name = user->First_Name + user->Last_Name;
  return name.empty() ? user->Alias : name;
}

}  // namespace

bool TProject::ImportOldProject(const std::string& fileName) {
  std::string text;
  if (!ReadFileBytes(fileName, text)) return Refuse(fileName, "файл не читается"_w);
  return ConvertOldProject(fileName, text);
}

bool TProject::ConvertOldProject(const std::string& fileName, std::string& text) {
  TOldProject old;
  std::string error;
  // The old format is Windows-1251 throughout, names as they are.
  if (!ReadOldProject(wintext::FromCp1251(text), old, error, GoOnWithoutFrames))
    return Refuse(fileName, error);
  // Without a folder of its own the project lives beside its file.
  if (old.PathVirtual || old.ProjectDir.empty()) old.ProjectDir = ExtractFilePath(fileName);

  const std::string home = ExtractFilePath(fileName);
  std::string converted = OldProjectFileText(old, fileName, AuthorName());
  // Another file where a template text goes, an earlier project's of this folder perhaps.
  for (const std::string& path : TemplateFilesReplacing(old, home))
    if (!AskOverwriteFile(path))
      return Refuse(fileName, "не перезаписан файл "_w + files::ShownPathText(path));
  if (!WriteTemplateFiles(old, home) || !CopyToOwnFile(fileName, fileName + ".bak") ||
      !WriteFileBytes(fileName, converted, FileReaders::UserOnly))
    return Refuse(fileName, kWriteErrorText);
  text = std::move(converted);
  FileName = fileName;
  if (old.PathVirtual) SetRootDir(old.ProjectDir);
  ConvertOldPageFiles(old, home);
  desktop::ShowMessage("Проект старого формата сохранён как \""_w +
                       files::ShownPathText(fileName + ".bak") + "\"");
  return true;
}
