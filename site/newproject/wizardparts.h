#pragma once
// Texts, lists and controls the new project wizard and the root dialog share.
#include <string>

#include "platform/text/wintext.h"

// Captions of the Next button.
inline const std::string kNextCaption = "&Далее >"_w;
inline const std::string kFinishCaption = "&Готово"_w;
// Another root of the project has the alias typed.
inline const std::string kAliasTakenText = "Корень с указанным именем уже существует!"_w;

inline constexpr const char* kCharsets[] = {
    "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-4", "ISO-8859-5", "Windows-1250", "Windows-1251",
    "Windows-1252", "Windows-1257", "KOI8-R",     "KOI8-U",     "UTF-8"};
// The type combo's items and the root types they stand for.
inline constexpr const char* kRootTypeNames[] = {"WWW (HTML)", "FTP", "CGI", "Images"};
inline constexpr int kRootTypes[] = {0, 2, 1, 3};

// A drive path or one from the top; any other is read from a folder of the caller's.
bool IsFullPath(const std::string& path);
// "The file exists. Overwrite?"; true on Yes.
bool AskOverwrite();
// Copies a file, creating nothing else; false (and a message) when it cannot be written.
bool CopyIntoRoot(const std::string& source, const std::string& target, bool overwrite);

class QCheckBox;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class TDecoration;

// The language, charset and charset-information controls (each dialog lays them out).
struct TCharsetControls {
  explicit TCharsetControls(const char* onFtpCaption);
  // The charset, code page, charset-information choice and conversion into the decoration; the
  // code page always follows the charset.
  void StoreInto(TDecoration& decoration) const;
  // 0 without charset information, 1 on file creation, 2 on publishing.
  int AddCharset() const;

  QComboBox* LangBox;
  QComboBox* CharsetBox;
  QCheckBox* ConvertChk;
  QCheckBox* AddCharsetChk;
  QRadioButton* OnCreateRadio;
  QRadioButton* OnFtpRadio;
};

// Selects the charset of that name in the box, ignoring case ("windows-1251" is "Windows-1251");
// an unknown name leaves the box as it is.
void SelectCharset(QComboBox* box, const std::string& name);

// The buttons "< &Back", Next, "Cancel" and "&Help" at the foot of a wizard page (Cancel
// rejects the dialog).
struct TWizardButtons {
  explicit TWizardButtons(QDialog& dialog);
  QHBoxLayout* Row;
  QPushButton* BackBtn;
  QPushButton* NextBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
};
