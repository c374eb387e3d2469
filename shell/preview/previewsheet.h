#pragma once
// The main window's "Preview" tab: a bar with Back, Forward, Stop, Refresh, the maker's home and
// the address box, and below it the panel that holds the embedded browser once one is made.
#include <QWidget>
#include <string>

class QLineEdit;
class QToolButton;
class TBrowserControl;

class TPreviewSheet : public QWidget {
 public:
  explicit TPreviewSheet(QWidget* parent = nullptr);

  // Makes the browser when there is none and fits it to the panel; false, after an error box,
  // when it cannot be made.
  bool EnsureBrowser();
  // Shows the address (a URL or a file).
  void Navigate(const std::string& address);
  // Frees the browser with its history; the next preview makes a new one.
  void FreeBrowser();
  TBrowserControl* Browser() const { return FBrowser; }

  // The bar's buttons and the address box; each does nothing without a browser.
  void BackBtnClick();
  void FwdBtnClick();
  void StopBtnClick();
  void RefreshBtnClick();
  void GoQvBtnClick();
  void IEUrlEdKeyPress();

  QWidget* IEComPan;
  QToolButton *BackBtn, *FwdBtn, *StopBtn, *RefreshBtn, *GoQvBtn;
  QLineEdit* IEUrlEd;
  QWidget* IEPan;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TBrowserControl* FBrowser = nullptr;
};
