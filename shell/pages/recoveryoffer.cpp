/*
 * Goes through the texts that ended runs left, oldest first, and asks about each in turn. A yes
 * reads the text, finds or opens a page for it, replaces the page's lines and hands the recovery
 * file over to that page; a no discards the file. Damage is reported both when the store has
 * already marked a file and when reading it fails.
 */
#include "shell/pages/recoveryoffer.h"

#include <QDateTime>
#include <algorithm>

#include "editor/buffer/lines.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/shown/shownformats.h"
#include "platform/text/wintext.h"
#include "shell/messages.h"
#include "shell/pages/editorpages.h"
#include "shell/pages/pagerecovery.h"
#include "shellapi/myedit.h"

namespace {

std::string PageName(const recovery::TKeptPage& about) {
  return about.FileName.empty() ? "без имени"_w : files::ShownPathText(about.FileName);
}

std::string KeptTime(const recovery::TKeptPage& about) {
  return ShownDateTime(FromQDateTime(QDateTime::fromSecsSinceEpoch(about.KeptAt)));
}

std::string Shown(const TPageRecovery& recovery, const std::string& name) {
  return files::ShownPathText(files::FromNative(recovery.Store().Folder() + "/" + name));
}

void TellDamaged(const TPageRecovery& recovery, const std::string& aside,
                 const recovery::TKeptPage& about) {
  desktop::MessageDlg("Файл восстановления страницы "_w + PageName(about) +
                          " повреждён, и его текст не возвращён на страницу. Файл сохранён как "_w +
                          Shown(recovery, aside) + "; удалите его, когда он станет не нужен."_w,
                      desktop::Icon::Warning, desktop::mbOK);
}

// The page the text goes into: the page of its file (opened when it is not), else a new one.
TMyEdit* PageFor(TEditorPages& pages, const recovery::TKeptPage& about) {
  if (!about.FileName.empty()) {
    const int open = pages.FindPageByFileName(about.FileName);
    if (open >= 0) return pages.PageEditor(open);
    if (FileExists(about.FileName) && pages.OpenFilePage(about.FileName, -1, -1))
      return pages.PageEditor(pages.FindPageByFileName(about.FileName));
  }
  return pages.NewPage();
}

void Restore(TEditorPages& pages, TPageRecovery& recovery, const recovery::TLeftText& left) {
  std::string text, aside;
  if (!recovery.Store().ReadText(left.Name, text, &aside)) {
    if (!aside.empty()) TellDamaged(recovery, aside, left.About);
    return;
  }
  // The page is chosen only after the text was read, so a file that can't be read opens no page.
  TMyEdit* page = PageFor(pages, left.About);
  if (!page) return;  // it said why; the file stays for the next start
  if (page->ReadOnly()) {
    ShowError("Страница "_w + PageName(left.About) +
              " открыта только для чтения: текст восстановления оставлен до следующего запуска."_w);
    return;
  }
  page->Lines().LoadFromText(std::move(text));
  page->ClearUndo();
  // TPageRecovery::KeepNow asks for the removal of the recovery file of a changed page that is not
  // modified, so without this flag the restored text could lose its copy on disk.
  page->SetModified(true);
  page->SetCaretXY({1, 1});
  pages.SetActivePage(page);
  pages.UpdateStatus(page);
  // Adopt waits for writes and removals already asked for, then ties the left file to the page's
  // serial; from then on saving or closing the page drops it.
  recovery.Adopt(left.Name, *page);
}

}  // namespace

void OfferLeftTexts(TEditorPages& pages, TPageRecovery& recovery) {
  std::vector<recovery::TLeftText> left = recovery.Store().Left();
  // The order matters when two texts belong to one file: kept at 100 and 200, the one of 200 is
  // offered last and, if both are accepted, is the one left on the page.
  std::sort(left.begin(), left.end(),
            [](const auto& a, const auto& b) { return a.About.KeptAt < b.About.KeptAt; });
  for (const recovery::TLeftText& found : left) {
    if (found.Damaged) {
      TellDamaged(recovery, found.Name, found.About);
      continue;
    }
    const int answer = desktop::MessageDlg(
        "Работа программы была прервана, когда на странице "_w + PageName(found.About) +
            " были несохранённые изменения. Её текст сохранён в "_w + KeptTime(found.About) +
            ".\nВернуть этот текст на страницу? Затем его можно будет сохранить.\n«Нет» удалит "
            "сохранённый текст, «Отмена» оставит его до следующего запуска."_w,
        desktop::Icon::Question, desktop::mbYes | desktop::mbNo | desktop::mbCancel);
    if (answer == desktop::mrYes)
      Restore(pages, recovery, found);
    else if (answer == desktop::mrNo)
      recovery.Store().Discard(found.Name);
  }
}
