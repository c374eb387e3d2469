#pragma once
// The console sheet: the script lines (ConsoleEd) and the "Пуск" panel that runs them.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class TMyEdit;

class TConsolePanel : public QWidget {
 public:
  explicit TConsolePanel(std::function<void()> run, QWidget* parent = nullptr);

  // The lines as the page they run on holds text (a UTF-8 page keeps letters Windows-1251
  // lacks); Windows-1251 without a page.
  std::vector<std::string> Lines(TMyEdit* page) const;
  void SetText(const std::string& text);  // CR LF or LF separated

  QPlainTextEdit* ConsoleEd;
  QPushButton* ExecBtnPan;
};
