#pragma once
// The tips of the day: their line format and the tip window.
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

struct TTip {
  std::string Text;
  std::string Link;
  std::string LinkCaption;
};

class TTipOfDay {
 public:
  std::string DefUrlText;

  // One tip per non-empty line: "text||link||caption"; the current tip becomes a random one.
  void Parse(const std::vector<std::string>& lines);
  void Next();
  const TTip& Current() const { return FTips[FIndex]; }
  int Count() const { return static_cast<int>(FTips.size()); }
  int Index() const { return FIndex; }

 private:
  std::vector<TTip> FTips;
  int FIndex = 0;
};

// The tips shipped with the program.
std::vector<std::string> ShippedTips();

class TTipForm : public QDialog {
 public:
  explicit TTipForm(QWidget* parent = nullptr);

  void FormShow();
  void tb2Click();  // "Next Tip"
  void tb1Click();  // "Close"
  void URLLblClick();

  QLabel* TipLbl;
  QLabel* URLLbl;
  QListWidget* Box;
  QComboBox* HowShowBox;
  QPushButton* NextBtn;
  QPushButton* CloseBtn;
  TTipOfDay TipOfDay;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::string FLink;
};
