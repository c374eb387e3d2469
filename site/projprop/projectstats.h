#pragma once
// The figures of the open project that the project properties dialog's "Statistics" tab and
// the statistics window show: alias, dates, version, roots and files, sizes, and per root its
// files, type, upload flag and size.
#include <string>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
class TProject;

struct TProjectStats {
  // typeNames: the root type shows as its name, else as its number.
  TProjectStats(QWidget* parent, bool typeNames, const char* uploadCaption);

  // Fills the project figures and the root list (mirror roots left out).
  void Fill(const TProject& project);
  void RootBoxChange();
  void CalcBtnClick();

  QWidget* General;  // "Project general information "
  QWidget* Roots;    // "Roots information "
  QLabel* AliasDL;
  QLabel* CreateDL;
  QLabel* EditDL;
  QLabel* VersionDL;
  QLabel* FilesDL;
  QLabel* SizeDL;
  QPushButton* CalcBtn;
  QLabel* RootsDL;
  QComboBox* RootBox;
  QLabel* RootFilesDL;
  QLabel* RootSizeDL;
  QLabel* RootTypeDL;
  QLabel* RootUploadDL;

 private:
  const TProject* FProject = nullptr;
  bool FTypeNames;
};
