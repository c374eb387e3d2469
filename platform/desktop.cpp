/*
 * Gives the program message boxes, document and program launching and help pages behind the
 * Services interface, along with a small random generator. Callers reach the services through
 * Get(), which returns the object given to Set() or, without one, the Qt implementation. File
 * names come in the program's form and go through files::ToNative() before Qt opens them, while
 * message texts go through wintext::ToQt(). Launches report their outcome as sc codes.
 */
#include "platform/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <random>

#include "platform/datetime.h"
#include "platform/files.h"
#include "platform/messagebuttons.h"
#include "platform/wintext.h"

namespace desktop {
namespace {

QMessageBox::Icon ToQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

// The failure code of a native path that does not exist.
int MissingCode(const QString& native) {
  // With folder /a present, a missing /a/b.txt gives scFileNotFound; without the folder it gives
  // scPathNotFound.
  return QFileInfo(native).dir().exists() ? scFileNotFound : scPathNotFound;
}

// The text is a URL rather than a file name.
bool IsUrl(const QString& s) { return s.contains(QStringLiteral("://")) || s.startsWith("mailto:"); }

class QtServices final : public Services {
 public:
  int Message(std::string_view text, std::string_view caption, Icon icon, int buttons,
              int helpContext) override {
    QMessageBox box(ToQtIcon(icon), wintext::ToQt(caption.empty() ? "Brindlepress" : caption),
                    wintext::ToQt(text), QMessageBox::NoButton, QApplication::activeWindow());
    const MessageButtons answers = AddMessageButtons(box, buttons);
    // A button whose answer is mrNone opens the help and the loop shows the box again; another
    // button ends it.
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
      // Parameters make this a program start, with the whole params text passed as one argument;
      // workDir counts only here.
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
      // A name that is no existing path is looked up in the system's PATH.
      QString found = QStandardPaths::findExecutable(wintext::ToQt(program));
      if (found.isEmpty()) return MissingCode(prog);
      prog = found;
    }
    QStringList qargs;
    for (const auto& a : args) {
      // Only an argument that has a backslash and names an existing file is rewritten as a native
      // path; a switch or plain word stays as given.
      bool isPath = !a.empty() && (a.find('\\') != std::string::npos) && FileExists(a);
      qargs << (isPath ? QString::fromStdString(files::ToNative(a)) : wintext::ToQt(a));
    }
    QString dir = workDir.empty() ? QString() : QString::fromStdString(files::ToNative(workDir));
    // The detached program can outlive this one, and scOk says only that it started.
    return QProcess::startDetached(prog, qargs, dir) ? scOk : scGeneralError;
  }

  bool ShowHelp(int context) override {
    std::string page = files::ProgramDir() + "help\\" + std::to_string(context) + ".html";
    // Context 12 tries 12.html in the help folder, then index.html; with neither the answer is
    // false.
    if (!FileExists(page)) page = files::ProgramDir() + "help\\index.html";
    if (!FileExists(page)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(files::ToNative(page))));
  }

  bool ShowHelpKeyword(std::string_view keyword, std::string_view helpFile) override {
    return ShowHelp(0);
  }
};

QtServices& Default() {
  static QtServices s;
  return s;
}

// Returns a reference to the pointer, so that Set() can assign through it.
Services*& Current() {
  static Services* s = nullptr;
  return s;
}

std::mt19937& Generator() {
  // The fixed seed gives the same sequence on each run until Randomize() or RandSeed() is called.
  static std::mt19937 g(12345u);
  return g;
}

}  // namespace

Services& Get() { return Current() ? *Current() : Default(); }
// The object is not owned and must outlive its use; nullptr brings the Qt implementation back.
void Set(Services* services) { Current() = services; }

int MessageDlg(std::string_view text, Icon icon, int buttons, int helpContext) {
  return Get().Message(text, "", icon, buttons, helpContext);
}

void ShowMessage(std::string_view text) { Get().Message(text, "", Icon::None, mbOK, 0); }

void Randomize() {
  std::random_device rd;
  Generator().seed(rd() ^ static_cast<unsigned>(Now() * 86400000.0));
}

void RandSeed(unsigned seed) { Generator().seed(seed); }

int Random(int range) {
  // The distribution needs a lower bound no greater than the upper one, and range - 1 would be
  // below 0 here.
  if (range <= 0) return 0;
  return std::uniform_int_distribution<int>(0, range - 1)(Generator());
}

}  // namespace desktop
