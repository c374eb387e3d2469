#pragma once
// The welcome window: the start actions offered at program start. Its result is the start
// action: 20..70 for the six items, 1 for Cancel, 2 for Escape or the close button.
#include <QDialog>
#include <QTimer>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TWelcomeForm : public QDialog {
 public:
  explicit TWelcomeForm(QWidget* parent = nullptr);

  void FormShow();
  void Timer1Timer();
  void ListView1Click();
  void ListView1DblClick();
  void ItemHovered(int item);
  void OkBtnClick();
  void CancelBtnClick();
  void HelpBtnClick();
  void ShowLblClick();
  int Alpha() const { return FAlpha; }
  void done(int result) override;  // FormClose
  void reject() override;

  QListWidget* ListView1;
  QLabel* InfoLbl;
  QCheckBox* ShowChk;
  QLabel* ShowLbl;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  QTimer Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int FAlpha = 5;
};
