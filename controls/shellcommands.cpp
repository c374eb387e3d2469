/*
 * Carries out menu commands on lists of native paths through Qt and the desktop service. Each
 * command reports success as a bool and returns false for an empty list. Small helpers split a
 * path into name and parent and build the text of the properties box; no state is kept between
 * calls.
 */
#include "controls/shellcommands.h"

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>

#include <sys/stat.h>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/shown/plural.h"
#include "platform/text/backslashname.h"
#include "platform/text/wintext.h"

namespace shellcmd {
namespace {

QString Native(const std::string& item) {
  return QFile::decodeName(QByteArray::fromStdString(item));
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
std::string NameOf(const std::string& item) {
  return files::NameFromDisk(item.substr(item.rfind('/') + 1));
}

// The slash at position 0 is kept: /etc has the parent /, while /home/a has /home.
std::string ParentOf(const std::string& item) {
  const size_t slash = item.rfind('/');
  return slash == 0 ? std::string("/") : item.substr(0, slash);
}

std::string Permissions(mode_t mode) {
  std::string text;
  // Takes the owner's, the group's and the others' three bits in turn: octal 754 gives rwxr-xr--.
  for (int shift = 6; shift >= 0; shift -= 3) {
    text += mode >> shift & 4 ? 'r' : '-';
    text += mode >> shift & 2 ? 'w' : '-';
    text += mode >> shift & 1 ? 'x' : '-';
  }
  return text;
}

std::string DateText(const QDateTime& time) {
  return wintext::FromQt(time.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

std::string Properties(const std::string& item) {
  struct stat info {};
  // stat follows links, so size and kind are those of the target. A link whose target is gone
  // gives an empty text, which ShowProperties skips.
  if (stat(item.c_str(), &info) != 0) return {};
  const QFileInfo file(Native(item));
  const bool folder = S_ISDIR(info.st_mode);
  std::string kind = folder ? "Папка"_w : "Файл"_w;
  if (file.isSymLink()) kind = folder ? "Ссылка на папку"_w : "Ссылка на файл"_w;
  std::string text = "Имя: "_w + NameOf(item) + "\nТип: "_w + kind;
  if (!folder)
    text += "\nРазмер: "_w + std::to_string(info.st_size) + " " + BytesWord(info.st_size);
  // Not every file system records a creation time; the line is left out then.
  if (file.birthTime().isValid()) text += "\nСоздан: "_w + DateText(file.birthTime());
  text += "\nИзменён: "_w + DateText(file.lastModified());
  return text + "\nПрава: "_w + Permissions(info.st_mode);
}

}  // namespace

bool Open(const std::vector<std::string>& items) {
  bool opened = !items.empty();
  // The call stands to the left of &&, so the remaining items are still opened after one has
  // failed.
  for (const std::string& item : items)
    opened =
        desktop::Get().OpenDocument(files::FromNative(item), "", "") >= desktop::scOk && opened;
  return opened;
}

bool OpenContainingFolders(const std::vector<std::string>& items) {
  std::vector<std::string> folders;
  // Each folder is opened once, in the order of first appearance: /a/x, /a/y and /b/z open /a and
  // /b.
  for (const std::string& item : items)
    if (std::find(folders.begin(), folders.end(), ParentOf(item)) == folders.end())
      folders.push_back(ParentOf(item));
  return Open(folders);
}

bool CopyPaths(const std::vector<std::string>& items) {
  QStringList paths;
  for (const std::string& item : items) paths << Native(item);
  // An empty list still replaces the clipboard's text, with an empty one, before false is
  // returned.
  QGuiApplication::clipboard()->setText(paths.join(QLatin1Char('\n')));
  return !items.empty();
}

bool MoveToTrash(const std::vector<std::string>& items, bool ask) {
  if (items.empty()) return false;
  const std::string question =
      items.size() == 1
          ? "Переместить \""_w + NameOf(items[0]) + "\" в корзину?"_w
          : "Переместить в корзину выбранные объекты ("_w + std::to_string(items.size()) + ")?"_w;
  if (ask && desktop::MessageDlg(question, desktop::Icon::Question,
                                 desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return false;
  // Stops at the first item that cannot be moved. Those before it stay in the trash, so false does
  // not mean that nothing was moved.
  for (const std::string& item : items) {
    if (QFile::moveToTrash(Native(item))) continue;
    if (ask)
      desktop::MessageDlg("Не удалось переместить в корзину "_w +
                              files::ShownPathText(files::FromNative(item)) + ".",
                          desktop::Icon::Error, desktop::mbOK);
    return false;
  }
  return true;
}

bool ShowProperties(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    const std::string block = Properties(item);
    if (block.empty()) continue;
    text += (text.empty() ? "" : "\n\n") + block;
  }
  // One item that can be described is enough for success; the box fails to appear just when none
  // can.
  if (text.empty()) return false;
  desktop::Get().Message(text, "Свойства"_w, desktop::Icon::Information, desktop::mbOK, 0);
  return true;
}

}  // namespace shellcmd
