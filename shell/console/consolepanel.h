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
  void SetText(const std::string& text);  // CR LF or LF separated

  QPlainTextEdit* ConsoleEd;
  QPushButton* ExecBtnPan;
};
