#include "authoring/find/projectsearch.h"

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/text/pageencoding.h"
#include "shellapi/shellservices.h"

int TProjectSearch::Run(TProject& project) const {
  const bool wasModified = project.Modified;
  int total = 0;
  for (int r = 0; r < project.NumRoots(); ++r) {
    TProjectRoot& root = *project.Roots[r];
    for (auto& unit : root.Units) {
      if (unit->UnitType.IsText() && (!Takes || Takes(r, root, *unit))) total += RunFile(*unit, r);
    }
  }
  project.Modified = wasModified || (Replace && total > 0);
  return total;
}

int TProjectSearch::RunFile(TUnit& unit, int rootIndex) const {
  std::string bytes;
  if (!ReadFileBytes(unit.FullPath, bytes)) return 0;  // a missing file is skipped
  TPageEncoding encoding;
  const std::string text = encoding.Read(bytes);
  const std::vector<TTextHit> hits = WholeText ? FindInText(text, Query) : FindInLines(text, Query);
  if (hits.empty() || !Shell()) return static_cast<int>(hits.size());
  if (!Replace) {
    for (const TTextHit& hit : hits)
      Shell()->AddMessage(HitMessage(unit), unit.FullPath, hit.Column, hit.Line, unit.Index,
                          rootIndex);
    return static_cast<int>(hits.size());
  }
  const std::string replacement =
      WholeText ? WithLineBreaks(Replacement, LineBreakOf(text)) : Replacement;
  if (encoding.Malformed()) {
    Shell()->AddMessage("Файл \""_w + files::ShownPathText(unit.FullPath) +
                            "\" не изменен: он объявлен в кодировке UTF-8, "
                            "но содержит недопустимые в ней байты"_w,
                        unit.FullPath, 0, 0, unit.Index, rootIndex);
    return 0;
  }
  if (!RewriteFileBytes(unit.FullPath, encoding.Write(ReplaceHits(text, hits, replacement)))) {
    Shell()->AddMessage(
        "Не удалось записать файл \""_w + files::ShownPathText(unit.FullPath) + "\"", unit.FullPath,
        0, 0, unit.Index, rootIndex);
    return 0;
  }
  unit.DateModified = Now();
  if (TMyEdit* page = Shell()->EditorOfUnit(unit)) Shell()->ReloadPage(page);
  return static_cast<int>(hits.size());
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
