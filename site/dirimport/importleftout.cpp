/*
 * Keeps a pair of counters, files and folders, for each reason and turns them into one line of
 * text. The scan and the import add to them as they go, and the summary is built from whatever has
 * been counted by then.
 */
#include "site/dirimport/importleftout.h"

#include <iterator>

#include "platform/text/wintext.h"

namespace {

// In the order of TLeftOutReason.
constexpr const char* kReasonTexts[] = {"ниже выбранной глубины",
                                        "папка назначения",
                                        "пустые",
                                        "скрытые",
                                        "ссылки на папки",
                                        "уже в проекте",
                                        "с переводом строки в имени",
                                        "не скопированы"};
// A reason added without a text stops the build. The order is not checked, so a new text must go
// at the same position as its reason.
static_assert(std::size(kReasonTexts) == static_cast<size_t>(TLeftOutReason::Count));

// "файлов: 2, папок: 1" with the zero counts left out, unless both are wanted.
std::string CountsText(int files, int folders, bool withZeros) {
  // No files and one folder give "папок: 1", or "файлов: 0, папок: 1" with zeros wanted.
  std::string text;
  if (files > 0 || withZeros) text = "файлов: "_w + std::to_string(files);
  if (folders > 0 || withZeros)
    text += (text.empty() ? "" : ", ") + "папок: "_w + std::to_string(folders);
  return text;
}

}  // namespace

void TImportLeftOut::Add(TLeftOutReason reason, bool isFile) {
  // Count marks the size of the array and must not be passed as a reason.
  TCounts& counts = FCounts[static_cast<size_t>(reason)];
  ++(isFile ? counts.Files : counts.Folders);
}

int TImportLeftOut::Files(TLeftOutReason reason) const {
  return FCounts[static_cast<size_t>(reason)].Files;
}

// One pass adds up the totals and collects the reasons. The totals show zeros too; with nothing
// left out the brackets are dropped.
std::string TImportLeftOut::Summary() const {
  const std::string dash = " — "_w;
  int files = 0, folders = 0;
  std::string reasons;
  for (size_t i = 0; i < FCounts.size(); ++i) {
    const TCounts& counts = FCounts[i];
    if (counts.Files == 0 && counts.Folders == 0) continue;
    files += counts.Files;
    folders += counts.Folders;
    reasons += (reasons.empty() ? "" : "; ") + std::string(kReasonTexts[i]) + dash +
               CountsText(counts.Files, counts.Folders, false);
  }
  std::string line = "Найдено, но не импортировано"_w + dash + CountsText(files, folders, true);
  return reasons.empty() ? line : line + " (" + reasons + ")";
}
