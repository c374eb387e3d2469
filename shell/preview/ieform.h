#pragma once
// The browser window "Browsing...": a bar of navigation and size buttons that folds away, a hidden
// size panel, the embedded browser and a status line with the shown address. Escape closes it.
#include <QMainWindow>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QToolButton;
class TBrowserControl;

class TIEForm : public QMainWindow {
 public:
  // The window is made without a browser when none can be made: check IE.
  TIEForm();
  ~TIEForm() override;

  void Navigate(const std::string& address);

  void BackBtnClick();
  void FwdBtnClick();
  void StopBtnClick();
  void RefreshBtnClick();
  void SetSize(int width, int height);
  // "Custom...": with Shift the size panel, else the user's default size.
  void CustomSzBtnMouseUp(bool shift);
  void AppyBtnClick();
  void hgimgClick();   // folds the bar
  void hg_imgClick();  // unfolds it
  void Image1Click();

  QWidget *BrowsPan, *SizePan, *SubPan;
  QToolButton *BackBtn, *FwdBtn, *StopBtn, *ReloadBtn, *Btn640, *Btn800, *Btn1000, *CustomSzBtn,
      *CloseBtn, *hgimg, *hg_img, *Image1;
  QSpinBox *WSpn, *HSpn;
  QCheckBox* DefaultChk;
  QPushButton* AppyBtn;
  TBrowserControl* IE = nullptr;
  QStatusBar* AddressBar;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void IEDocumentComplete();
  QLabel* FStatus;
};

// The browser window while it exists; made on first use.
TIEForm*& IEForm();
