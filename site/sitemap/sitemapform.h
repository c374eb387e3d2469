#pragma once
// The site map builder: writes the project's site map (an HTML list or an XML site map) into
// the active page at the caret, as one undo step. The active page must be a project file.
#include <QDialog>

class QCheckBox;
class QRadioButton;
struct TSiteMapOptions;

class TSiteMapForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSiteMapForm(QWidget* parent = nullptr);

  void OkBtnClick();
  void RegularRBClick();
  TSiteMapOptions Options() const;

  QRadioButton* RegularRB;
  QRadioButton* XMLRB;
  QCheckBox* TitleChk;
  QCheckBox* OnlyHTMLChk;
  QCheckBox* DescrChk;
  QCheckBox* CurrentRootChk;
  QCheckBox* FullPathChk;
  QCheckBox* AddHeaderChk;
  QCheckBox* LastmodChk;

 protected:
  void showEvent(QShowEvent* event) override;
};

int RunSiteMapForm();
