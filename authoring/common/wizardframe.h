#pragma once
// The frame of the builder wizards: a header over a notebook of pages, a welcome page 0 that
// leads to the others, and a button row with the preview button at the left. The derived form
// adds its pages, then shows page 0.
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

class TBuilderWizard : public QDialog {
  Q_OBJECT
 public:
  struct TTexts {
    std::vector<std::pair<QString, QString>> Headers;  // title and line of each page
    QString Preview, Back, Next;
  };
  TBuilderWizard(const char* name, const char* caption, TTexts texts, QWidget* parent);

  virtual void OkBtnClick() = 0;
  virtual void ChkBtnClick() = 0;
  void BackBtnClick();

  QLabel* HeaderLbl;
  QStackedWidget* Book1;
  QPushButton *ChkBtn, *BackBtn, *OkBtn, *CancelBtn, *HelpBtn;

 protected:
  virtual int HelpContext() const = 0;
  void ShowPage(int index);
  // Leaves the welcome page for a chosen one: OK now finishes, Back and Preview are usable.
  void EnterPage(int index);

 private:
  TTexts FTexts;
};
