#pragma once
// The object dialog: builds an OBJECT, EMBED or APPLET element around the page's selection from
// an address, MIME type, plug-in page, playback flags, style and attributes.
#include <QDialog>
#include <string>

#include "authoring/common/addressrow.h"
#include "authoring/common/historyfile.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TInsObjForm : public QDialog {
  Q_OBJECT
 public:
  // element: "OBJECT", "EMBED" or "APPLET".
  explicit TInsObjForm(const std::string& element, QWidget* parent = nullptr);
  ~TInsObjForm() override;

  bool IsNewURL(const std::string& text) const;
  bool IsNewPlugin(const std::string& text) const;
  void SpeedButton2Click();
  void StyleBuilderClick();
  std::string BuildOpenTag() const;
  void OkBtnClick();

  std::string FElement;
  std::string FStyle;
  QLabel* TitlePanel;
  TAddressRow* Address;
  QComboBox *MimeBox, *PluginBox;
  QPushButton *SpeedButton2, *SpeedButton1;
  QCheckBox *AutoChk, *HideChk, *CSSChk, *AndNameChk;
  QLineEdit *CSSClassEd, *IdEd, *TitleEd, *HeightEd, *WidthEd;
  QPushButton *OkBtn, *CancelBtn, *HelpBtn;

 private:
  THistoryFile FAddresses{"lastobj.dat", 30, true};
  THistoryFile FPlugins{"lastplug.dat", 30, true};
};

int RunObjectDialog(const std::string& element);
