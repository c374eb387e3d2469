#pragma once
// The console sheet: the script lines (ConsoleEd) and the "Пуск" panel that runs them.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class TConsolePanel : public QWidget {
 public:
  explicit TConsolePanel(std::function<void()> run, QWidget* parent = nullptr);

  // The lines typed.
  std::vector<std::string> Lines() const;
  // The user's own text in place of the console's (CR LF or LF separated).
  void SetText(const std::string& text);
  // A script from elsewhere (a template's) loaded into the console: it keeps that mark, and runs
  // with Пуск as such, until the console is emptied or given the user's own text.
  void LoadForeign(const std::string& text);
  bool HoldsForeign() const { return foreign_; }

  QPlainTextEdit* ConsoleEd;
  QPushButton* ExecBtnPan;

 private:
  bool foreign_ = false;
};
