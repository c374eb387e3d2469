#pragma once
// The source view: a read-only window showing generated code or a file's content.
#include <QWidget>
#include <string>

class QAction;
class QMenu;
class QPlainTextEdit;

class TSrcViewForm : public QWidget {
 public:
  TSrcViewForm();
  ~TSrcViewForm() override;
  // Shows the window with the caption "Источник: " + what and the text: Windows-1251, or a file's
  // bytes, shown as UTF-8 where a page would read them so.
  void ShowText(const std::string& what, const std::string& text);
  QPlainTextEdit* Memo1() const { return Memo1_; }
  QMenu* PopupMenu1() const { return PopupMenu1_; }
  void PopupMenu1Popup();
  void copy1Click();
  void Close1Click();

 private:
  QPlainTextEdit* Memo1_;
  QMenu* PopupMenu1_;
  QAction* copy1_;
};

// The one instance, created on first use; nullptr once it was destroyed.
TSrcViewForm* SrcViewForm(bool create = true);
// Registers the "SourceView" launcher: shows the place's text, titled with its What.
void RegisterSourceView();
