/*
 * Tells the user about trouble with the settings store, in message boxes and in the message list.
 * CheckUserStore records in one process-wide flag whether the store is blocked, and
 * ReportUserStoreSaveError looks at that flag before it shows a box. The other two reports show
 * their box on each call.
 */
#include "project/settings/settingserror.h"

#include <string>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/settings/regstore.h"
#include "platform/text/wintext.h"
#include "project/messagelist.h"

namespace {

void Report(const std::string& text, std::string_view reason) {
  desktop::MessageDlg(text + std::string(reason), desktop::Icon::Error, desktop::mbOK);
}

}  // namespace

void ReportSettingsSaveError(std::string_view reason) {
  Report("Не удалось сохранить настройки: "_w, reason);
}

namespace {

// Handed out by reference, so that CheckUserStore can set it and the save report can read it. It
// is false until the check has run, so an earlier save failure is still told.
bool& StoreRefusalTold() {
  static bool told = false;
  return told;
}

std::string StoreFileText() {
  return files::ShownPathText(regstore::FileName(RegRoot::CurrentUser));
}

}  // namespace

void ReportUserStoreSaveError() {
  if (StoreRefusalTold()) return;
  Report("Не удалось сохранить настройки: "_w,
         "файл "_w + StoreFileText() + ": " + files::LastWriteFailure());
}

void CheckUserStore() {
  const std::string copy = regstore::KeepDamagedCopy(RegRoot::CurrentUser);
  if (!copy.empty())
    AddMessage("Файл настроек "_w + StoreFileText() +
               " был повреждён: прочитанное из него сохранено, остальное взято по умолчанию. "
               "Копия повреждённого файла: "_w +
               files::ShownPathText(copy));
  const int blocker = regstore::WriteBlocker(RegRoot::CurrentUser);
  // Assigned on each check and not just raised, so a later check that finds no blocker lets save
  // failures be told again.
  StoreRefusalTold() = blocker != 0;
  if (blocker != 0)
    desktop::MessageDlg("Настройки не будут сохранены: файл "_w + StoreFileText() +
                            " нельзя записать ("_w + files::WriteFailureReason(blocker) + ").",
                        desktop::Icon::Warning, desktop::mbOK);
}

void ReportSettingsReadError(std::string_view reason) {
  Report("Не удалось прочитать настройки: "_w, reason);
}
