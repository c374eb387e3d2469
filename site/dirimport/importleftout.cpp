#include "site/dirimport/importleftout.h"

#include "platform/wintext.h"

namespace {

const char* ReasonText(TLeftOutReason reason) {
  switch (reason) {
    case TLeftOutReason::BelowDepth:
      return "ниже выбранной глубины";
    case TLeftOutReason::Destination:
      return "папка назначения";
    case TLeftOutReason::Empty:
      return "пустые";
    case TLeftOutReason::Hidden:
      return "скрытые";
    case TLeftOutReason::FolderLink:
      return "ссылки на папки";
    case TLeftOutReason::AlreadyInPlace:
      return "уже в проекте";
    case TLeftOutReason::NotCopied:
      return "не скопированы";
    case TLeftOutReason::Count:
      break;
  }
  return "";
}

// "файлов: 2, папок: 1" with the zero counts left out, unless both are wanted.
std::string CountsText(int files, int folders, bool withZeros) {
  std::string text;
  if (files > 0 || withZeros) text = "файлов: "_w + std::to_string(files);
  if (folders > 0 || withZeros)
    text += (text.empty() ? "" : ", ") + "папок: "_w + std::to_string(folders);
  return text;
}

}  // namespace

void TImportLeftOut::Add(TLeftOutReason reason, bool isFile) {
  TCounts& counts = FCounts[static_cast<size_t>(reason)];
  ++(isFile ? counts.Files : counts.Folders);
}

int TImportLeftOut::Files(TLeftOutReason reason) const {
  return FCounts[static_cast<size_t>(reason)].Files;
}

std::string TImportLeftOut::Summary() const {
  const std::string dash = " — "_w;
  int files = 0, folders = 0;
  std::string reasons;
  for (size_t i = 0; i < FCounts.size(); ++i) {
    const TCounts& counts = FCounts[i];
    if (counts.Files == 0 && counts.Folders == 0) continue;
    files += counts.Files;
    folders += counts.Folders;
    reasons += (reasons.empty() ? "" : "; ") +
               wintext::FromUtf8(ReasonText(static_cast<TLeftOutReason>(i))) + dash +
               CountsText(counts.Files, counts.Folders, false);
  }
  std::string line = "Найдено, но не импортировано"_w + dash + CountsText(files, folders, true);
  return reasons.empty() ? line : line + " (" + reasons + ")";
}
