#include "authoring/find/projectsearch.h"

#include <QApplication>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/text/pageencoding.h"
#include "shellapi/myedit.h"
#include "shellapi/shellservices.h"

namespace {

// The question before a replace writes, with what it would change and how many files with hits
// it leaves (each named with its cause in the message list); then the question about unsaved
// pages.
bool MayReplace(int hits, int files, int refused) {
  // The caller's wait cursor is not the question's.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  std::string question = "Найдено совпадений: "_w + std::to_string(hits) + ", файлов: "_w +
                         std::to_string(files) + ".\r\n";
  if (refused > 0)
    question += "Файлов, которые нельзя изменить (причины в списке сообщений): "_w +
                std::to_string(refused) + ".\r\n";
  const bool go = desktop::MessageDlg(question + "Изменить во всем проекте (отмена невозможна)?"_w,
                                      desktop::Icon::Question,
                                      desktop::mbOK | desktop::mbCancel) == desktop::mrOk &&
                  SaveOpenPagesFirst(true);
  QApplication::restoreOverrideCursor();
  return go;
}

// Replaces the hits of the page's text in the page, the last first, as one undo step: the page
// keeps its unsaved edits and the replacements can be undone. Letters the page's file cannot
// hold are named.
void ReplaceInPage(TMyEdit& page, std::string_view text, const std::vector<TTextHit>& hits,
                   const std::vector<std::string>& replacements) {
  std::vector<TTextHit> ends;
  for (const TTextHit& hit : hits) ends.push_back({hit.Offset + hit.Length, 0, 0, 0});
  PlaceHits(text, ends);
  page.BeginUndoBlock();
  for (size_t k = hits.size(); k-- > 0;) {
    const TBufferCoord end{ends[k].Column, ends[k].Line};
    page.SetCaretAndSelection(end, {hits[k].Column, hits[k].Line}, end);
    page.SetSelText(replacements[k]);
    page.NameLackingLetters(replacements[k]);
  }
  page.EndUndoBlock();
}

}  // namespace

int TProjectSearch::Run(TProject& project) const {
  const bool wasModified = project.Modified;
  // A replace first counts what it would change and asks: files once written stay so. A file it
  // could not write is named with its cause, and its hits are not counted.
  std::vector<std::pair<TUnit*, int>> taking;
  int total = 0, refused = 0;
  for (int r = 0; r < project.NumRoots(); ++r) {
    TProjectRoot& root = *project.Roots[r];
    for (auto& unit : root.Units) {
      if (!unit->UnitType.IsText() || (Takes && !Takes(r, root, *unit))) continue;
      const int hits = RunFile(*unit, r, Replace);
      if (hits > 0) taking.emplace_back(unit.get(), r);
      if (hits < 0) ++refused;
      total += std::max(hits, 0);
    }
  }
  if (!Replace || total == 0) return total;
  if (!MayReplace(total, static_cast<int>(taking.size()), refused)) return -1;
  total = 0;
  for (const auto& [unit, rootIndex] : taking)
    total += std::max(RunFile(*unit, rootIndex, false), 0);
  project.Modified = wasModified || total > 0;
  return total;
}

int TProjectSearch::RunFile(TUnit& unit, int rootIndex, bool countOnly) const {
  // A page with unsaved edits is searched and changed in what it shows; its file stays.
  TMyEdit* page = Shell() ? Shell()->EditorOfUnit(unit) : nullptr;
  if (page && !page->Modified()) page = nullptr;
  std::string bytes;
  if (!page && !ReadFileBytes(unit.FullPath, bytes)) return 0;  // a missing file is skipped
  TPageEncoding encoding;
  const std::string text = page ? page->GetText() : encoding.Read(bytes);
  const std::vector<TTextHit> hits = WholeText ? FindInText(text, Query) : FindInLines(text, Query);
  const int found = static_cast<int>(hits.size());
  if (hits.empty() || !Shell() || (countOnly && (!Replace || page))) return found;
  if (!Replace) {
    for (const TTextHit& hit : hits)
      Shell()->AddMessage(HitMessage(unit), unit.FullPath, hit.Column, hit.Line, unit.Index,
                          rootIndex);
    return found;
  }
  const auto replacements = [&] {
    return Replacements(text, hits, Query,
                        WholeText ? WithLineBreaks(Replacement, LineBreakOf(text)) : Replacement);
  };
  if (page) {
    ReplaceInPage(*page, text, hits, replacements());
    return found;
  }
  const auto refuse = [&](const std::string& why) {
    Shell()->AddMessage(
        "Файл \""_w + files::ShownPathText(unit.FullPath) + "\" не изменен: "_w + why,
        unit.FullPath, 0, 0, unit.Index, rootIndex);
    return -1;
  };
  if (encoding.Malformed())
    return refuse("он объявлен в кодировке UTF-8, но содержит недопустимые в ней байты"_w);
  const std::string replaced = ReplaceHits(text, hits, replacements());
  std::string written;
  if (!encoding.Write(replaced, written))
    return refuse("в его кодировке ("_w + CodePageCaption(encoding.CodePage(replaced)) +
                  ") нет символов "_w + LackingCharacterNames(encoding.Lacking(replaced)));
  if (countOnly) {
    return files::RewriteBlocker(unit.FullPath) ? refuse(files::LastWriteFailure()) : found;
  }
  if (!RewriteFileBytes(unit.FullPath, written)) {
    Shell()->AddMessage("Не удалось записать файл \""_w + files::ShownPathText(unit.FullPath) +
                            "\": "_w + files::LastWriteFailure(),
                        unit.FullPath, 0, 0, unit.Index, rootIndex);
    return -1;
  }
  unit.DateModified = Now();
  if (TMyEdit* open = Shell()->EditorOfUnit(unit)) Shell()->ReloadPage(open);
  return found;
}

bool SaveOpenPagesFirst(bool replace) {
  IShellServices* shell = Shell();
  if (!shell) return true;
  bool unsaved = false;
  for (int i = 0; i < shell->PageCount(); ++i) {
    const TMyEdit* page = shell->PageEditor(i);
    unsaved = unsaved || (page->IsProjectFile() && page->Modified());
  }
  if (!unsaved) return true;
  std::string question = "Сохранить открытые файлы перед поиском/заменой?"_w;
  if (replace) question += "\r\n" + "(файлы могут быть перезаписаны!)"_w;
  const int answer = desktop::MessageDlg(question, desktop::Icon::Warning,
                                         desktop::mbYes | desktop::mbNo | desktop::mbCancel);
  if (answer == desktop::mrCancel) return false;
  if (answer == desktop::mrYes) shell->SaveAllPages(true);
  return true;
}

void ShowSearchCount(bool replace, int count) {
  desktop::ShowMessage((replace ? "Произведено замен: "_w : "Всего найдено: "_w) +
                       std::to_string(count));
}
