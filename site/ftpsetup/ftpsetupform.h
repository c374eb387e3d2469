#pragma once
// The "FTP settings" dialog: edits one set of FTP and proxy settings. Callers assign FInfo, run
// the dialog modally and take FInfo back; after Cancel it holds what it was given.
#include <QDialog>
#include <string>

#include "project/model/projectmodel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

class TFtpSetupForm : public QDialog {
  Q_OBJECT

 public:
  explicit TFtpSetupForm(QWidget* parent = nullptr);

  TFTPInfo FInfo;
  bool FFillFromInfo = true;  // the controls are filled from FInfo when shown

  // Reads a site file into the controls (see ReadFtpSiteFile); a file that cannot be read leaves
  // them as they were. Always true.
  bool LoadFtpFile(const std::string& fileName);
  void StoreToInfo();
  void FillFromInfo();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillControls(const TFTPInfo& info);
  void PagesChange();
  void OkBtnClick();
  void LoadBtnClick();

  QTabWidget* Pages;
  QLabel* HeadLbl;
  QLabel* TitleLbl;
  QLineEdit* HostEd;
  QSpinBox* PortSpn;
  QLineEdit* LoginEd;
  QLineEdit* PassEd;
  QLineEdit* DirEd;
  QCheckBox* SavePassChk;
  QCheckBox* BinaryChk;
  QComboBox* NamesCodePageBox;  // the code page of the server's names
  // What Automatic decided for the site the controls were filled with (server, port, folder):
  // kept while they stay, forgotten for another site.
  int FCodePageFound = 0;
  std::string FFilledSite;
  QCheckBox* UseProxyChk;
  QLineEdit* ProxyEd;
  QComboBox* SocksTypeBox;
  QSpinBox* SPortSpn;
  QLineEdit* PLoginEd;
  QLineEdit* PPassEd;
  QCheckBox* PSavePassChk;
  QCheckBox* PLoginChk;
};

// Runs the dialog modally (through the desktop services) on a copy of info; on OK info takes
// the edited settings and the result is true.
bool EditFtpSettings(TFTPInfo& info);
