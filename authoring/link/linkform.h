#pragma once
// The link dialog: builds one hyperlink from a URI type and an address, link text, target, class,
// ID, NAME and tooltip, and inserts it around the page's selection.
#include <QDialog>
#include <string>

#include "authoring/common/addressrow.h"
#include "authoring/common/historyfile.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TLinkForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLinkForm(QWidget* parent = nullptr);
  ~TLinkForm() override;

  bool IsNewURL(const std::string& text) const;
  void FormShow();
  std::string BuildOpenTag() const;
  void OkBtnClick();

  QLabel* TitlePanel;
  TAddressRow* Address;
  QComboBox* TargetBox;
  QLineEdit *TextEd, *CSSClassEd, *IdEd, *TitleEd;
  QCheckBox* AndNameChk;
  QPushButton *OkBtn, *CloseBtn, *HelpBtn;

 private:
  THistoryFile FHistory{"lasturi.dat", 30, true};
};

// Creates the dialog with the link text, shows it modally and releases it.
int RunLinkDialog(const std::string& text);
