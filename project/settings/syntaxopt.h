#pragma once
// The user's HTML generation options: XHTML form, tag case, CSS use, and what a new page's head
// receives (DOCTYPE, title, keywords, description, charset, DTD address, language).
#include <string>
#include <string_view>

class TMemIniFile;

class TSyntaxOpt {
 public:
  // Copies every field.
  void Assign(const TSyntaxOpt& source);
  // A missing key keeps the current value ("StrictChk" defaults to the InsDTD just read, the
  // insert-charset flag of a profile without its key reads as on).
  bool LoadFromIni(const TMemIniFile& ini, std::string_view section, std::string_view prefix);
  void SaveToIni(TMemIniFile& ini, std::string_view section, std::string_view prefix) const;

  bool operator==(const TSyntaxOpt&) const = default;

  bool UseXHTML = true;
  bool Lowercase = true;
  bool MostCSS = true;
  bool CopyObj = true;
  bool InsDocType = true;
  bool InsTitle = true;
  bool InsKeyWords = true;
  bool InsDescript = true;
  bool InsCharset = true;
  bool InsDTD = true;
  bool StrictChk = true;
  std::string CharsetName = "Windows-1251";
  std::string DoctypeStr = "-//W3C//DTD HTML 4.01 Transitional//EN";
  std::string DTDStr = "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd";
  std::string LangName = "Russian";
};
