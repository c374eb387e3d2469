#include "shell/pages/diskchange.h"

#include <QPointer>
#include <string>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "shell/pages/editorpages.h"
#include "shellapi/myedit.h"

namespace {

// What another program did to the page's file.
std::string WhatHappened(const TMyEdit& page) {
  return files::ShownPathText(page.FileName()) +
         (page.Document().GoneFromDisk() ? " удален или перемещен внешней программой!"_w
                                         : " изменен внешней программой!"_w);
}

// What reading the file again costs a modified page.
std::string ReloadLoss(const TMyEdit& page) {
  return page.Modified() ? "\n" + "Несохраненные изменения страницы будут потеряны."_w : "";
}

}  // namespace

void AskAboutDiskChange(TEditorPages& pages, TMyEdit& page) {
  page.Document().NoteChangeAsked();
  if (page.Document().GoneFromDisk()) {
    desktop::MessageDlg(
        WhatHappened(page) + "\n" + "Текст остается на странице; сохранение запишет файл заново."_w,
        desktop::Icon::Warning, desktop::mbOK);
    return;
  }
  const QPointer<TMyEdit> asked(&page);  // the page may close while the question is open
  const int answer =
      desktop::MessageDlg(WhatHappened(page) + "\n" + "Перегрузить этот файл?"_w + ReloadLoss(page),
                          desktop::Icon::Warning, desktop::mbYes | desktop::mbNo);
  if (asked && answer == desktop::mrYes) pages.ReloadChangedPage(asked);
}

bool MayWriteOverDiskChange(TEditorPages& pages, TMyEdit& page) {
  TPageDocument& document = page.Document();
  if (!document.ChangedOnDisk()) return true;
  document.NoteChangeAsked();
  if (document.GoneFromDisk())
    return desktop::MessageDlg(
               WhatHappened(page) + "\n" + "Записать текст страницы в этот файл заново?"_w,
               desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) == desktop::mrYes;
  const int answer = desktop::MessageDlg(
      WhatHappened(page) + "\n" +
          "Записать поверх него текст страницы? (Нет - перегрузить страницу из файла)"_w +
          ReloadLoss(page),
      desktop::Icon::Warning, desktop::mbYes | desktop::mbNo | desktop::mbCancel);
  if (answer == desktop::mrNo) pages.ReloadChangedPage(&page);
  return answer == desktop::mrYes;
}
