#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/files.h"

namespace testenv {

namespace {
QTemporaryDir*& TempDirPtr() {
  static QTemporaryDir* dir = nullptr;
  return dir;
}
}  // namespace

const std::string& Root() {
  static std::string root = [] {
    TempDirPtr() = new QTemporaryDir(QDir::tempPath() + "/bptest-XXXXXX");
    return TempDirPtr()->path().toStdString();
  }();
  return root;
}

std::string FreshDir(const std::string& name) {
  QDir dir(QString::fromStdString(Root() + "/work/" + name));
  dir.removeRecursively();
  dir.mkpath(".");
  return Win(dir.path().toStdString()) + "\\";
}

std::string Win(const std::string& nativePath) { return files::FromNative(nativePath); }

std::string Slurp(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

int ScriptedDesktop::Message(std::string_view text, std::string_view caption, desktop::Icon icon,
                             int buttons, int helpContext) {
  shown.push_back({std::string(text), std::string(caption), icon, buttons});
  if (!answers.empty()) {
    int r = answers.front();
    answers.pop_front();
    return r;
  }
  if (buttons & desktop::mbOK) return desktop::mrOk;
  if (buttons & desktop::mbYes) return desktop::mrYes;
  return desktop::mrCancel;
}

int ScriptedDesktop::OpenDocument(std::string_view fileOrUrl, std::string_view, std::string_view) {
  opened.emplace_back(fileOrUrl);
  return openResult;
}

int ScriptedDesktop::StartProgram(std::string_view program, const std::vector<std::string>& args,
                                  std::string_view) {
  std::vector<std::string> call{std::string(program)};
  call.insert(call.end(), args.begin(), args.end());
  started.push_back(call);
  return startResult;
}

bool ScriptedDesktop::ShowHelp(int context) {
  helpShown.push_back(context);
  return true;
}

bool ScriptedDesktop::ShowHelpKeyword(std::string_view, std::string_view) { return true; }

void ScriptedDesktop::Clear() { *this = ScriptedDesktop(); }

ScriptedDesktop& Desktop() {
  static ScriptedDesktop d;
  return d;
}

}  // namespace testenv
