#pragma once
// The link dialog: builds one hyperlink from a URI type and an address, link text, target, class,
// ID, NAME and tooltip, and inserts it around the page's selection.
#include <QDialog>
#include <string>

#include "authoring/common/historyfile.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TLinkForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLinkForm(QWidget* parent = nullptr);
  ~TLinkForm() override;

  bool IsNewURL(const std::string& text) const;
  void FormShow();
  void SelectUrlBtnClick();
  // Takes a chosen file: a shortcut's address, or the file linked from the page.
  void UseChosenFile(const std::string& path);
  void Paste1Click();
  std::string BuildOpenTag() const;
  void OkBtnClick();

  QLabel* TitlePanel;
  QComboBox *TypeBox, *URLEd, *TargetBox;
  QPushButton* SelectUrlBtn;
  QMenu* BookMarkMenu;
  QAction *Paste1, *Import1;
  QLineEdit *TextEd, *CSSClassEd, *IdEd, *TitleEd;
  QCheckBox* AndNameChk;
  QPushButton *OkBtn, *CloseBtn, *HelpBtn;

 private:
  void FillAddresses();
  THistoryFile FHistory{"lasturi.dat", 30, true};
};

// The program maker's web site, without protocol.
extern const char* const kMakerSite;

// Creates the dialog with the link text, shows it modally and releases it.
int RunLinkDialog(const std::string& text);
