#pragma once
// The profile part of a project file: dates in the compact stamp form or in the regional form,
// and the FTP and decoration key groups.
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/inifile.h"
#include "project/model/projectmodel.h"
#include "project/settings/storedtext.h"

class TMyIniFile : public TMemIniFile {
 public:
  using TMemIniFile::TMemIniFile;

  bool CompactDates = false;  // YYYYMMDD and YYYYMMDDHHMMSS instead of the regional forms
  // "key=value" of every date read that did not parse. Such a date reads as the stamp rules
  // give it in the compact form, else as the default.
  std::vector<std::string> BadDates;
  // The file named when a text value is cut (see ReadText).
  std::string ShownFile;

  // A text value, at most limit bytes (kMaxProfileText, as the profile routines read it); a longer
  // one is cut and the message list names ShownFile and the key.
  std::string ReadText(std::string_view section, std::string_view key, std::string_view def,
                       std::size_t limit = kMaxProfileText) const;

  // A file's name or path (see ReadProfilePath), cut as ReadText cuts.
  std::string ReadPath(std::string_view section, std::string_view key, std::string_view def,
                       std::size_t limit = kMaxProfileText) const;
  void WritePath(std::string_view section, std::string_view key, std::string_view path) {
    WriteProfilePath(*this, section, key, path);
  }
  // A user name or password (see wintext::CredentialToStored).
  std::string ReadCredential(std::string_view section, std::string_view key,
                             std::string_view def) const;

  TDateTime ReadDate(std::string_view section, std::string_view key, TDateTime def);
  TDateTime ReadDateTime(std::string_view section, std::string_view key, TDateTime def);
  void WriteDate(std::string_view section, std::string_view key, TDateTime value);
  void WriteDateTime(std::string_view section, std::string_view key, TDateTime value);

  // Passwords whose save flag is off are written empty.
  void WriteFTPInfo(std::string_view section, const TFTPInfo& ftp);
  // Missing keys keep the object's values.
  void ReadFTPInfo(std::string_view section, TFTPInfo& ftp) const;
  // The background picture and the style sheet are written as bare file names.
  void WriteDecoration(std::string_view section, const TDecoration& decoration);
  void ReadDecoration(std::string_view section, TDecoration& decoration) const;

 private:
  void ReadInt(std::string_view section, std::string_view key, int& field) const;
  TDateTime ReadDateValue(std::string_view section, std::string_view key, TDateTime def,
                          bool withTime);
};

// A date line of a project file in the stamp or the regional form; false when it does not parse.
bool ParseProjectDate(std::string_view text, bool compact, bool withTime, TDateTime& out);
std::string ProjectDateText(TDateTime value, bool compact, bool withTime);
