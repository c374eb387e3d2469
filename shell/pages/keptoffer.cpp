#include "shell/pages/keptoffer.h"

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/keptcopies.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"
#include "shell/messages.h"

void OfferKeptCopy(const std::string& fileName) {
  const std::string kept = files::KeptCopyOf(fileName);
  if (kept.empty()) return;
  const std::string keptText = files::ShownPathText(files::FromNative(kept));
  const int answer = desktop::MessageDlg(
      "Сохранение файла "_w + files::ShownPathText(fileName) +
          " не было завершено (программа прервана или диск отказал), и файл может содержать "
          "не весь текст. Прежний текст файла сохранён в "_w +
          keptText + ".\nВернуть прежний текст в файл?"_w,
      desktop::Icon::Warning, desktop::mbYes | desktop::mbNo);
  if (answer == desktop::mrYes && !files::PutBackKeptCopy(fileName))
    ShowError("Не удалось вернуть прежний текст в файл "_w + files::ShownPathText(fileName) +
              ": "_w + files::LastWriteFailure() + "; он остаётся в "_w + keptText);
}
