/*
 * Gives a test program its own temporary root, points the environment at it, and stands in for the
 * desktop's dialogs. The root is made on first use and removed by an exit handler; FreshDir hands
 * out folders below it. ScriptedDesktop's methods share one pattern: most record the call, and
 * those that need an answer take the next one from a queue, or fall back to a default or a cancel
 * when it is empty, so no test blocks on a window.
 */
#include "tests/support/test_env.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPoint>
#include <QPrinter>
#include <QTimer>

#include "platform/files/files.h"

namespace testenv {

namespace {
// The test program's folder and the process that made it; never destroyed, so the exit handler
// can still read them.
struct TRoot {
  std::string path;
  pid_t owner;
};

// Removed by bytes: Qt skips names that are not UTF-8. A forked child leaves it to its parent.
void RemoveRoot();

const TRoot& TheRoot() {
  static const TRoot* root = [] {
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    std::string pattern = QDir::tempPath().toStdString() + "/bptest-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    const TRoot* made = new TRoot{pattern, getpid()};
    std::atexit(RemoveRoot);
    return made;
  }();
  return *root;
}

void RemoveRoot() {
  // A forked child inherits the exit handler and a copy of owner, so its own process id differs
  // and the folder stays.
  if (getpid() != TheRoot().owner) return;
  std::error_code error;
  std::filesystem::remove_all(TheRoot().path, error);
}
}  // namespace

const std::string& Root() { return TheRoot().path; }

std::string FreshDir(const std::string& name) {
  // Removed by bytes: Qt skips names that are not UTF-8.
  const std::string path = Root() + "/work/" + name;
  std::error_code error;
  // A second call with the same name empties the folder again, so earlier paths into it go stale.
  std::filesystem::remove_all(path, error);
  std::filesystem::create_directories(path, error);
  return Win(path) + "\\";
}

std::string Win(const std::string& nativePath) { return files::FromNative(nativePath); }

std::string Slurp(const std::string& path) {
  std::string bytes;
  // EXPECT rather than ASSERT: the test is marked failed but runs on with the empty string.
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

void IsolateFolders() {
  // Fetched before TMPDIR changes below, so the root itself is made in the caller's temporary
  // folder.
  const std::string root = Root();
  for (const char* sub : {"home", "config", "data", "cache", "etc-xdg", "tmp"})
    QDir().mkpath(QString::fromStdString(root + "/" + sub));
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (root + "/etc-xdg").c_str(), 1);
  setenv("TMPDIR", (root + "/tmp").c_str(), 1);  // tests running side by side share no files
  // The final 0 keeps a value that is already set, while the calls above overwrite.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

void Wait(int ms) {
  QEventLoop loop;
  // With the loop as context, the timer cannot fire into a loop that is gone.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) Wait(5);
  // Asked once more, so a condition that comes true in the last wait still counts. done runs at
  // least twice even on immediate success, so it must bear repeating.
  return done();
}

int ScriptedDesktop::Message(std::string_view text, std::string_view caption, desktop::Icon icon,
                             int buttons, int helpContext) {
  shown.push_back({std::string(text), std::string(caption), icon, buttons});
  if (!answers.empty()) {
    int r = answers.front();
    answers.pop_front();
    return r;
  }
  // The default flags come before the plain buttons: Yes and No with mbDefaultNo gives mrNo, while
  // the same pair without a default flag gives mrYes.
  if (buttons & desktop::mbDefaultCancel) return desktop::mrCancel;
  if (buttons & desktop::mbDefaultNo) return desktop::mrNo;
  if (buttons & desktop::mbOK) return desktop::mrOk;
  if (buttons & desktop::mbYes) return desktop::mrYes;
  return desktop::mrCancel;
}

int ScriptedDesktop::MessageAt(std::string_view text, desktop::Icon icon, int buttons,
                               const QPoint& place) {
  const int answer = Message(text, "", icon, buttons, 0);
  // Message has just appended the entry for this question, so back() is the one to place.
  shown.back().placeX = place.x();
  shown.back().placeY = place.y();
  return answer;
}

int ScriptedDesktop::OpenDocument(std::string_view fileOrUrl, std::string_view, std::string_view) {
  opened.emplace_back(fileOrUrl);
  return openResult;
}

int ScriptedDesktop::StartProgram(std::string_view program, const std::vector<std::string>& args,
                                  std::string_view) {
  std::vector<std::string> call{std::string(program)};
  call.insert(call.end(), args.begin(), args.end());
  // Nothing is launched; the call is kept as one list with the program at index 0.
  started.push_back(call);
  return startResult;
}

bool ScriptedDesktop::ShowHelp(int context) {
  helpShown.push_back(context);
  return true;
}

bool ScriptedDesktop::ShowHelpKeyword(std::string_view keyword, std::string_view) {
  helpKeywords.emplace_back(keyword);
  return true;
}

std::vector<std::string> ScriptedDesktop::OpenFiles(const desktop::FileDialog& dialog, bool) {
  // A copy taken before any answer is applied, so it shows the dialog as the caller set it up.
  fileDialogs.push_back(dialog);
  if (fileAnswers.empty()) return {};
  std::vector<std::string> chosen = fileAnswers.front();
  fileAnswers.pop_front();
  return chosen;
}

bool ScriptedDesktop::SaveFile(desktop::FileDialog& dialog) {
  fileDialogs.push_back(dialog);
  if (fileAnswers.empty()) return false;
  std::vector<std::string> chosen = fileAnswers.front();
  fileAnswers.pop_front();
  // A queued empty list is a deliberate cancel and is used up like any other answer.
  if (chosen.empty()) return false;
  dialog.FileName = chosen.front();
  return true;
}

bool ScriptedDesktop::PickColor(unsigned int& color) {
  if (colorAnswers.empty()) return false;
  color = colorAnswers.front();
  colorAnswers.pop_front();
  return true;
}

bool ScriptedDesktop::PickFont(std::string& family) {
  // Noted before the answer overwrites family, which goes both in and out.
  fontStarts.push_back(family);
  if (fontAnswers.empty()) return false;
  family = fontAnswers.front();
  fontAnswers.pop_front();
  return true;
}

bool ScriptedDesktop::PrintSetup(QPrinter& printer) {
  if (printAnswers.empty()) return false;
  bool ok = printAnswers.front();
  printAnswers.pop_front();
  // A cancelled dialog leaves the file queue alone: with answers false, true and one file, the
  // second dialog gets that file.
  if (ok && !printFiles.empty()) {
    printer.setOutputFileName(QString::fromStdString(printFiles.front()));
    printFiles.pop_front();
  }
  return ok;
}

int ScriptedDesktop::RunModal(QDialog& dialog) {
  // 0 is QDialog::Rejected.
  if (modalAnswers.empty()) return 0;
  auto answer = std::move(modalAnswers.front());
  // Taken off the queue before it runs, because the handler may open another modal window and come
  // back here for the next answer.
  modalAnswers.pop_front();
  return answer(dialog);
}

std::string ScriptedDesktop::ChooseFolder(std::string_view title, std::string_view initialDir) {
  folderTitles.emplace_back(title);
  folderStarts.emplace_back(initialDir);
  if (folderAnswers.empty()) return "";
  std::string folder = folderAnswers.front();
  folderAnswers.pop_front();
  return folder;
}

// Assigning a new object resets every field, the result codes as well as the queues and records.
void ScriptedDesktop::Clear() { *this = ScriptedDesktop(); }

ScriptedDesktop& Desktop() {
  static ScriptedDesktop d;
  return d;
}

}  // namespace testenv
