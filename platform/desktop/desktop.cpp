/*
 * Runs the program's dialogs, launches and help through Qt behind the Services interface. The free
 * functions go through Get(), which yields the object given to Set() or else the one QtServices,
 * so a substitute can answer in place of real windows. File names enter in the program's form,
 * pass through files::ToNative() on the way to Qt and through files::FromNative() on the way back.
 * A cancelled picker leaves the caller's values as they were or returns an empty result.
 */
#include "platform/desktop/desktop.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

#include "platform/desktop/messagebuttons.h"
#include "platform/desktop/shownfilecolumns.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace desktop {
namespace {

QMessageBox::Icon ToQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    default:
      return QMessageBox::NoIcon;
  }
}

// The failure code of a native path that does not exist.
int MissingCode(const QString& native) {
  // With folder /a present, a missing /a/b.txt gives scFileNotFound; without the folder it gives
  // scPathNotFound.
  return QFileInfo(native).dir().exists() ? scFileNotFound : scPathNotFound;
}

// The text is a URL rather than a file name.
bool IsUrl(const QString& s) {
  return s.contains(QStringLiteral("://")) || s.startsWith("mailto:");
}

// "Name|*.a;*.b|" entries as Qt's "Name (*.a *.b)" filters.
QStringList QtFilters(const std::string& filter) {
  QStringList parts = wintext::ToQt(filter).split('|');
  QStringList result;
  // Takes the parts in pairs: "Text|*.txt;*.log|" gives "Text (*.txt *.log)", and the empty part
  // after the last bar has no partner and is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2)
    result << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ').trimmed() + ")";
  return result;
}

QString NativeDir(const std::string& dir) {
  return dir.empty() ? QString() : QString::fromStdString(files::ToNative(dir));
}

// Without the caller's title the dialog keeps Qt's own ("Open", "Save As"), which follows the
// accept mode.
void SetUpFileDialog(QFileDialog& box, const FileDialog& dialog) {
  box.setProxyModel(new TShownFileColumns(&box));
  // The view is found by the object name Qt gives it; when there is none, the columns keep their
  // usual widths.
  if (auto* list = box.findChild<QTreeView*>(QStringLiteral("treeView")))
    for (const int column : {1, 3})  // the size and the date read whole
      list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  if (!dialog.Title.empty()) box.setWindowTitle(wintext::ToQt(dialog.Title));
  box.setDirectory(NativeDir(dialog.InitialDir));
  const QStringList filters = QtFilters(dialog.Filter);
  box.setNameFilters(filters);
  // FilterIndex counts from 1; a value outside the list leaves the box's own choice.
  if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
    box.selectNameFilter(filters[dialog.FilterIndex - 1]);
  box.setDefaultSuffix(wintext::ToQt(dialog.DefaultExt));
  if (!dialog.FileName.empty())
    box.selectFile(QString::fromStdString(files::ToNative(dialog.FileName)));
}

// The files named in the box's name field: each quoted name of a list, else the whole text.
QStringList TypedFiles(const QFileDialog& box) {
  const auto* edit = box.findChild<QLineEdit*>("fileNameEdit");
  const QString text = edit ? edit->text().trimmed() : QString();
  QStringList names;
  if (text.contains('"')) {
    // Splitting at the quotes puts the names at the odd places: "a" "b" gives empty, a, space, b,
    // empty.
    const QStringList parts = text.split('"');
    for (qsizetype i = 1; i < parts.size(); i += 2)
      if (!parts[i].isEmpty()) names << parts[i];
  } else if (!text.isEmpty()) {
    names << text;
  }
  QStringList files;
  // A relative name is taken in the folder the box shows and an absolute one stays; cleanPath
  // folds the dots, so that the results can be compared with selectedFiles().
  for (const QString& name : names)
    files << QDir::cleanPath(box.directory().absoluteFilePath(name));
  return files;
}

class QtServices final : public Services {
 public:
  int Message(std::string_view text, std::string_view caption, Icon icon, int buttons,
              int helpContext) override {
    return Ask(text, caption, icon, buttons, helpContext, nullptr);
  }

  int MessageAt(std::string_view text, Icon icon, int buttons, const QPoint& place) override {
    return Ask(text, "", icon, buttons, 0, &place);
  }

  // Serves both Message() and MessageAt(); place is null when Qt may choose the position. A button
  // whose answer is mrNone opens the help and the loop shows the same box again, until another
  // button or a close ends it.
  int Ask(std::string_view text, std::string_view caption, Icon icon, int buttons, int helpContext,
          const QPoint* place) {
    // Without a caption the box is titled with the program's display name alone, short enough
    // for a narrow box.
    QMessageBox box(
        ToQtIcon(icon),
        caption.empty() ? QGuiApplication::applicationDisplayName() : wintext::ToQt(caption),
        wintext::ToQt(text), QMessageBox::NoButton, QApplication::activeWindow());
    const MessageButtons answers = AddMessageButtons(box, buttons);
    // Must come before exec(), which returns only once the box is closed.
    if (place) box.move(*place);
    for (;;) {
      box.exec();
      auto it = std::find_if(answers.begin(), answers.end(),
                             [&](const auto& a) { return a.first == box.clickedButton(); });
      if (it == answers.end()) return mrCancel;  // closed without an answer
      if (it->second != mrNone) return it->second;
      ShowHelp(helpContext);
    }
  }

  int OpenDocument(std::string_view fileOrUrl, std::string_view workDir,
                   std::string_view params) override {
    QString target = wintext::ToQt(fileOrUrl);
    if (!IsUrl(target)) {
      QString native = QString::fromStdString(files::ToNative(fileOrUrl));
      if (!QFileInfo::exists(native)) return MissingCode(native);
      // Parameters turn the opening into a program start, with the whole params text as a single
      // argument; without them workDir is not used.
      if (!params.empty()) {
        std::vector<std::string> args{std::string(params)};
        return StartProgram(fileOrUrl, args, workDir);
      }
      return QDesktopServices::openUrl(QUrl::fromLocalFile(native)) ? scOk : scNoAssociation;
    }
    return QDesktopServices::openUrl(QUrl(target)) ? scOk : scNoAssociation;
  }

  int StartProgram(std::string_view program, const std::vector<std::string>& args,
                   std::string_view workDir) override {
    QString prog = QString::fromStdString(files::ToNative(program));
    if (!QFileInfo::exists(prog)) {
      // Lets a bare program name work: what is no existing path is searched for in PATH.
      QString found = QStandardPaths::findExecutable(wintext::ToQt(program));
      if (found.isEmpty()) return MissingCode(prog);
      prog = found;
    }
    QStringList qargs;
    for (const auto& a : args) {
      // The backslash test keeps switches and plain words as they are, even when a file of that
      // name exists; only an existing file written as a path is made native.
      bool isPath = !a.empty() && (a.find('\\') != std::string::npos) && FileExists(a);
      qargs << (isPath ? QString::fromStdString(files::ToNative(a)) : wintext::ToQt(a));
    }
    QString dir = workDir.empty() ? QString() : QString::fromStdString(files::ToNative(workDir));
    // scOk says only that the program started; its exit code is not seen.
    return QProcess::startDetached(prog, qargs, dir) ? scOk : scGeneralError;
  }

  bool ShowHelp(int context) override {
    std::string page = files::ProgramDir() + "help\\" + std::to_string(context) + ".html";
    // Context 12 tries 12.html in the help folder, then index.html; with neither the answer is
    // false.
    if (!FileExists(page)) page = files::ProgramDir() + "help\\index.html";
    if (!FileExists(page)) return false;
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromStdString(files::ToNative(page))));
  }

  // The keyword index ("keyword=page#place" lines in keywords.txt beside the help file) names
  // the place; a keyword it lacks shows the contents.
  bool ShowHelpKeyword(std::string_view keyword, std::string_view helpFile) override {
    const std::string folder = ExtractFilePath(helpFile);
    std::string index;
    if (!ReadFileBytes(folder + "keywords.txt", index)) return ShowHelp(0);
    for (const QString& line : wintext::ToQt(index).split('\n')) {
      const qsizetype eq = line.indexOf('=');
      if (eq <= 0 || line.startsWith(';')) continue;
      // compare() is 0 for a match, so any other result skips the line; the first matching line
      // wins.
      if (line.left(eq).trimmed().compare(wintext::ToQt(keyword).trimmed(), Qt::CaseInsensitive))
        continue;
      // For "fonts=edit.html#size" the page is edit.html and the place is size; trimmed() also
      // takes off a carriage return left at the line's end.
      const QStringList target = line.mid(eq + 1).trimmed().split('#');
      QUrl url = QUrl::fromLocalFile(
          QString::fromStdString(files::ToNative(folder + wintext::FromQt(target[0]))));
      // Set apart from the path, because fromLocalFile() takes a "#" as part of the file name.
      if (target.size() > 1) url.setFragment(target[1]);
      return QDesktopServices::openUrl(url);
    }
    return ShowHelp(0);
  }
  std::vector<std::string> OpenFiles(const FileDialog& dialog, bool several) override {
    QFileDialog box(QApplication::activeWindow());
    SetUpFileDialog(box, dialog);
    box.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    std::vector<std::string> chosen;
    if (box.exec() != QDialog::Accepted) return chosen;
    // With several files allowed, a typed name is added only when the box gave it neither as typed
    // nor with the default suffix: with suffix txt, a typed "a" is covered by "a.txt".
    QStringList names = box.selectedFiles();
    // The box selects only the typed names its type filter shows and gives those alone.
    if (several)
      for (const QString& typed : TypedFiles(box))
        if (!names.contains(typed) && !names.contains(typed + "." + box.defaultSuffix()))
          names << typed;
    for (const QString& name : names) chosen.push_back(files::FromNative(name.toStdString()));
    return chosen;
  }
  bool SaveFile(FileDialog& dialog) override {
    QFileDialog box(QApplication::activeWindow());
    SetUpFileDialog(box, dialog);
    box.setAcceptMode(QFileDialog::AcceptSave);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
    dialog.FileName = files::FromNative(box.selectedFiles().first().toStdString());
    // Back to a count from 1, as SetUpFileDialog() reads it; a filter not found gives -1 + 1 = 0.
    dialog.FilterIndex = static_cast<int>(box.nameFilters().indexOf(box.selectedNameFilter())) + 1;
    return true;
  }
  bool PickColor(unsigned int& color) override {
    // Red is the lowest byte: 0x0080FF is red 255, green 128, blue 0. The choice is packed in the
    // same order below, and a cancel leaves color unchanged.
    const QColor initial(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow());
    if (!chosen.isValid()) return false;
    color = static_cast<unsigned>(chosen.red()) | static_cast<unsigned>(chosen.green()) << 8 |
            static_cast<unsigned>(chosen.blue()) << 16;
    return true;
  }
  // Only the family goes in and comes back; a size or style picked in the dialog is not passed on.
  bool PickFont(std::string& family) override {
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, QFont(wintext::ToQt(family)), QApplication::activeWindow());
    if (ok) family = wintext::FromQt(chosen.family());
    return ok;
  }
  bool PrintSetup(QPrinter& printer) override {
    QPrintDialog box(&printer, QApplication::activeWindow());
    return box.exec() == QDialog::Accepted;
  }
  // Going through the interface lets an object given to Set() answer without showing the dialog.
  int RunModal(QDialog& dialog) override { return dialog.exec(); }
  std::string ChooseFolder(std::string_view title, std::string_view initialDir) override {
    const QString start =
        initialDir.empty() ? QString() : QString::fromStdString(files::ToNative(initialDir));
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                                             wintext::ToQt(title), start);
    return folder.isEmpty() ? std::string() : files::FromNative(folder.toStdString());
  }
};

QtServices& Default() {
  // Built on first use and kept until the program ends.
  static QtServices s;
  return s;
}

// Returns a reference to the pointer, so that Set() can assign through it.
Services*& Current() {
  static Services* s = nullptr;
  return s;
}

}  // namespace

Services& Get() { return Current() ? *Current() : Default(); }
// The object is not owned and must outlive its use; nullptr brings QtServices back.
void Set(Services* services) { Current() = services; }

int MessageDlg(std::string_view text, Icon icon, int buttons, int helpContext) {
  return Get().Message(text, "", icon, buttons, helpContext);
}

void ShowMessage(std::string_view text) { Get().Message(text, "", Icon::None, mbOK, 0); }

}  // namespace desktop
