/*
 * Tells the user about text kept from an interrupted save of a file and acts on the answer.
 * CheckKeptCopy sorts the case: an unrelated copy is only reported, a cut file is offered its
 * former text back. The result is the native name of the copy that still holds the former text, or
 * empty when the file need not be marked as cut; LoadEditorFile stores it in FCutCopy and then
 * reads the file.
 */
#include "shell/pages/keptoffer.h"

#include <cerrno>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/keptcopies.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "shell/messages.h"

namespace {

std::string Shown(const std::string& native) {
  return files::ShownPathText(files::FromNative(native));
}

}  // namespace

std::string OfferKeptCopy(const std::string& fileName) {
  const files::TKeptCopy kept = files::CheckKeptCopy(fileName);
  if (kept.kind == files::KeptKind::Other)
    desktop::MessageDlg(
        "Прерванное сохранение файла "_w + files::ShownPathText(fileName) +
            " оставило копию прежнего текста, но файл с тех пор заменён или изменён иначе: "
            "копия не относится к нынешнему файлу и в него не записывается. Она сохранена в "_w +
            Shown(kept.copy) + "; удалите её, когда она станет не нужна."_w,
        desktop::Icon::Information, desktop::mbOK);
  // An unrelated copy, already reported above, also ends here, so the page is not marked.
  if (kept.kind != files::KeptKind::Cut) return {};
  const std::string aside = files::KeptAsideName(fileName);
  const int answer = desktop::MessageDlg(
      "Сохранение файла "_w + files::ShownPathText(fileName) +
          " не было завершено (программа прервана или диск отказал), и файл может содержать "
          "не весь текст. Прежний текст файла сохранён в "_w +
          Shown(kept.copy) +
          ".\nВернуть прежний текст в файл?\n«Нет» оставит файл как есть, а "
          "прежний текст — в "_w +
          Shown(aside) + ", пока вы его не удалите."_w,
      desktop::Icon::Warning, desktop::mbYes | desktop::mbNo);
  if (answer == desktop::mrYes) {
    // The file is whole again, so no mark is needed.
    if (files::PutBackKeptCopy(fileName)) return {};
    ShowError("Не удалось вернуть прежний текст в файл "_w + files::ShownPathText(fileName) +
              ": "_w + files::LastWriteFailure() + "; он остаётся в "_w + Shown(kept.copy));
    // The file is still cut, and the copy stays where it was.
    return kept.copy;
  }
  // After a No the copy moves to the aside name, which becomes the result.
  if (files::SetKeptCopyAside(fileName, aside)) return aside;
  ShowError("Не удалось сохранить прежний текст файла "_w + files::ShownPathText(fileName) +
            " в "_w + Shown(aside) + ": "_w + files::WriteFailureReason(errno) +
            "; он остаётся в "_w + Shown(kept.copy));
  return kept.copy;
}
