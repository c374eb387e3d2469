#include "shell/pages/diskchange.h"

#include <QPointer>
#include <string>

#include "platform/desktop/desktop.h"
#include "platform/desktop/messagebuttons.h"
#include "platform/files/files.h"
#include "platform/files/strangerat.h"
#include "platform/text/wintext.h"
#include "shell/pages/editorpages.h"
#include "shellapi/myedit.h"
#include "shellapi/pagedocument.h"

namespace {

using TDiskChange = TPageDocument::TDiskChange;

// What another program did to the page's file, or what keeps it from being read.
std::string WhatHappened(const TMyEdit& page, TDiskChange change) {
  const std::string file = files::ShownPathText(page.FileName());
  switch (change) {
    case TDiskChange::Gone:
      return file + " удален или перемещен внешней программой!"_w;
    case TDiskChange::Unreadable:
      return "Файл "_w + file + " не удается прочитать: "_w +
             files::ReadFailureReason(page.Document().DiskError());
    default:
      return file + " изменен внешней программой!"_w;
  }
}

// What reading the file again costs a modified page.
std::string ReloadLoss(const TMyEdit& page) {
  return page.Modified() ? "\n" + "Несохраненные изменения страницы будут потеряны."_w : "";
}

// What stands at a page's name in place of its file (a link or another owner's file, in words).
std::string StrangerText(const std::string& fileName, const std::string& stranger) {
  return files::ShownPathText(fileName) + ": на месте файла страницы теперь "_w + stranger + ".";
}

// The same for the page's own name (see TPageDocument::StrangerAtName); "" when none stands there.
std::string StrangerText(const TMyEdit& page) {
  const std::string stranger = page.Document().StrangerAtName();
  return stranger.empty() ? stranger : StrangerText(page.FileName(), stranger);
}

}  // namespace

void AskAboutDiskChange(TEditorPages& pages, TMyEdit& page) {
  const TDiskChange change = page.Document().DiskChange();
  if (change == TDiskChange::None) return;
  page.Document().NoteChangeAsked();
  // What a stranger put there is not the page's file: it is neither read nor written.
  if (const std::string stranger = StrangerText(page); !stranger.empty()) {
    desktop::MessageDlg(stranger + "\n" + "Текст остается на странице."_w, desktop::Icon::Warning,
                        desktop::mbOK);
    return;
  }
  if (change != TDiskChange::Changed) {
    desktop::MessageDlg(WhatHappened(page, change) + "\n" +
                            (change == TDiskChange::Gone && !page.ReadOnly()
                                 ? "Текст остается на странице; сохранение запишет файл заново."_w
                                 : "Текст остается на странице."_w),
                        desktop::Icon::Warning, desktop::mbOK);
    return;
  }
  const QPointer<TMyEdit> asked(&page);  // the page may close while the question is open
  // Enter keeps what the user typed.
  const int answer = desktop::MessageDlg(
      WhatHappened(page, change) + "\n" + "Перегрузить этот файл?"_w + ReloadLoss(page),
      desktop::Icon::Warning,
      desktop::mbYes | desktop::mbNo | (page.Modified() ? desktop::mbDefaultNo : 0));
  if (asked && answer == desktop::mrYes) pages.ReloadChangedPage(asked);
}

TWriteOver MayWriteOverDiskChange(TEditorPages& pages, TMyEdit& page) {
  TPageDocument& document = page.Document();
  if (const std::string stranger = document.StrangerAtName(); !stranger.empty()) {
    document.NoteChangeAsked();
    return MayReplaceStranger(page.FileName(), stranger) ? TWriteOver::Replace
                                                         : TWriteOver::Nothing;
  }
  const TDiskChange change = document.DiskChange();
  // A file that cannot be read is not asked about: the write says why it fails.
  if (change == TDiskChange::None || change == TDiskChange::Unreadable) return TWriteOver::Write;
  document.NoteChangeAsked();
  if (change == TDiskChange::Gone)
    return desktop::MessageDlg(
               WhatHappened(page, change) + "\n" + "Записать текст страницы в этот файл заново?"_w,
               desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) == desktop::mrYes
               ? TWriteOver::Write
               : TWriteOver::Nothing;
  // Enter writes nothing: the other program's work stays.
  const int answer = desktop::MessageDlg(
      WhatHappened(page, change) + "\n" +
          "Записать поверх него текст страницы? (Нет - перегрузить страницу из файла)"_w +
          ReloadLoss(page),
      desktop::Icon::Warning,
      desktop::mbYes | desktop::mbNo | desktop::mbCancel | desktop::mbDefaultCancel);
  if (answer == desktop::mrNo) pages.ReloadChangedPage(&page);
  return answer == desktop::mrYes ? TWriteOver::Write : TWriteOver::Nothing;
}

bool RewritesUnchangedPage(TEditorPages& pages, TMyEdit& page) {
  const TDiskChange change = page.Document().DiskChange();
  if (change == TDiskChange::Gone && !page.ReadOnly()) return true;
  AskAboutDiskChange(pages, page);  // offers the file's new text, or tells why it is gone
  return false;
}

bool MayReplaceStranger(const std::string& fileName, const std::string& stranger) {
  return desktop::MessageDlg(
             StrangerText(fileName, stranger) + "\n" +
                 "Записать страницу в новый файл на месте этого? (тот файл не изменится)"_w,
             desktop::Icon::Warning,
             desktop::mbYes | desktop::mbNo | desktop::mbDefaultNo) == desktop::mrYes;
}

TCopyWrite WritePageCopy(const TPageDocument& document, const std::string& fileName,
                         bool askOverwrite) {
  files::NameSeen seen = files::FolderSeenAt(fileName);
  if (const std::string stranger = files::StrangerAtName(fileName, &seen); !stranger.empty()) {
    if (!MayReplaceStranger(fileName, stranger)) return TCopyWrite::Declined;
    seen.replace = true;
  } else if (askOverwrite && FileExists(fileName) &&
             desktop::MessageDlg(files::ShownPathText(fileName) + " уже существует. Заменить?"_w,
                                 desktop::Icon::Question,
                                 desktop::mbYes | desktop::mbNo | desktop::mbDefaultNo) !=
                 desktop::mrYes) {
    return TCopyWrite::Declined;
  }
  return document.WriteCopy(fileName, seen) ? TCopyWrite::Written : TCopyWrite::Failed;
}
