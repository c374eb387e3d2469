/*
 * Converts between the key groups of a project file and the program's dates, TFTPInfo and
 * TDecoration. Dates pass through ParseProjectDate and ProjectDateText, which choose the stamp or
 * the regional form by a flag; TMyIniFile takes that flag from CompactDates, so it must be set
 * before the first date is read or written. Group readers pass the object's present values as
 * defaults, which lets a caller prefill it. Text, path and credential reads go through the shared
 * profile routines with ShownFile as the file to name, so that field should be set before reading
 * too.
 */
#include "project/model/myinifile.h"

#include "platform/files/files.h"
#include "project/settings/storedtext.h"
#include "project/text/localeformats.h"
#include "project/text/textroutines.h"

// The result tells whether the text parsed, but out may have been changed even on false: in the
// compact form it takes whatever the stamp parser returns.
bool ParseProjectDate(std::string_view text, bool compact, bool withTime, TDateTime& out) {
  if (!compact)
    return withTime ? TryLocaleTextToDateTime(text, out) : TryLocaleTextToDate(text, out);
  bool ok = true;
  out = withTime ? ParseDateTimeStamp(text, &ok) : ParseDateStamp(text, &ok);
  return ok;
}

// The inverse of ParseProjectDate for the same two flags. 5 March 2024, 14:07:09 gives
// "20240305140709" in the compact form with time and "20240305" without; the regional forms depend
// on the locale.
std::string ProjectDateText(TDateTime value, bool compact, bool withTime) {
  if (compact) return withTime ? FormatDateTimeStamp(value) : FormatDateStamp("", value);
  return withTime ? LocaleDateTimeText(value) : LocaleDateText(value);
}

// Common path of ReadDate and ReadDateTime. It is not const because a date that fails to parse is
// added to BadDates; reading goes on with a usable value instead of stopping.
TDateTime TMyIniFile::ReadDateValue(std::string_view section, std::string_view key, TDateTime def,
                                    bool withTime) {
  // In the compact form the default is itself turned into a stamp, so a missing key passes through
  // the parser like a stored one and comes back cut to the stamp's precision. ReadDate with a
  // default of 14:07 on some day therefore gives that day without the time.
  const std::string text =
      ReadText(section, key, CompactDates ? ProjectDateText(def, true, withTime) : "");
  // In the regional form an empty text means no date and is not reported. In the compact form it
  // goes on to the parser.
  if (text.empty() && !CompactDates) return def;
  TDateTime value = def;
  // Only the key and text are kept, without the section, so equal keys of two sections look alike
  // in the list.
  if (!ParseProjectDate(text, CompactDates, withTime, value))
    BadDates.push_back(std::string(key) + "=" + text);
  return value;
}

TDateTime TMyIniFile::ReadDate(std::string_view section, std::string_view key, TDateTime def) {
  return ReadDateValue(section, key, def, false);
}

TDateTime TMyIniFile::ReadDateTime(std::string_view section, std::string_view key, TDateTime def) {
  return ReadDateValue(section, key, def, true);
}

// The form follows CompactDates at the moment of the call; changing the flag between writes would
// mix both forms in one file.
void TMyIniFile::WriteDate(std::string_view section, std::string_view key, TDateTime value) {
  WriteText(section, key, ProjectDateText(value, CompactDates, false));
}

void TMyIniFile::WriteDateTime(std::string_view section, std::string_view key, TDateTime value) {
  WriteText(section, key, ProjectDateText(value, CompactDates, true));
}

// The field is both the default and the target: a missing key leaves it as it was. The value is
// narrowed to int without a range check, so callers that need a range test it afterwards.
void TMyIniFile::ReadInt(std::string_view section, std::string_view key, int& field) const {
  field = static_cast<int>(ReadInteger(section, key, field));
}

// The save flags are written next to the passwords they govern. User names are written whatever
// the flags say.
void TMyIniFile::WriteFTPInfo(std::string_view section, const TFTPInfo& ftp) {
  WriteText(section, "FTPServer", ftp.FTPServer);
  WriteText(section, "FTPDir", ftp.FTPDir);
  WriteProfileCredential(*this, section, "FTPuser", ftp.FTPuser);
  WriteProfileCredential(*this, section, "FTPpass", ftp.FTPsavepass ? ftp.FTPpass : "");
  WriteText(section, "FTPaccount", ftp.FTPaccount);
  WriteBool(section, "FTPsavepass", ftp.FTPsavepass);
  WriteInteger(section, "FTPport", ftp.FTPport);
  WriteBool(section, "FTPbinary", ftp.FTPbinary);
  // Only a site set to one code page has the key: other files stay as they were.
  if (ftp.FTPCodePage != 0) WriteInteger(section, "FTPCodePage", ftp.FTPCodePage);
  // Zero only skips the write; it does not delete a key the object already holds.
  if (ftp.FTPCodePageFound != 0) WriteInteger(section, "FTPCodePageFound", ftp.FTPCodePageFound);
  WriteBool(section, "FTPuseproxy", ftp.FTPuseproxy);
  WriteText(section, "ProxyServer", ftp.ProxyServer);
  WriteInteger(section, "SocksType", ftp.SocksType);
  WriteInteger(section, "SocksPort", ftp.SocksPort);
  WriteBool(section, "UsePLogin", ftp.UsePLogin);
  WriteBool(section, "SavePPass", ftp.SavePPass);
  WriteProfileCredential(*this, section, "ProxyPass", ftp.SavePPass ? ftp.ProxyPass : "");
  WriteProfileCredential(*this, section, "ProxyUser", ftp.ProxyUser);
}

// Takes a password as found, whatever the save flag says: the flag acts on writing.
void TMyIniFile::ReadFTPInfo(std::string_view section, TFTPInfo& ftp) const {
  ftp.FTPServer = ReadText(section, "FTPServer", ftp.FTPServer);
  ftp.FTPDir = ReadText(section, "FTPDir", ftp.FTPDir);
  ftp.FTPuser = ReadCredential(section, "FTPuser", ftp.FTPuser);
  ftp.FTPpass = ReadCredential(section, "FTPpass", ftp.FTPpass);
  ftp.FTPaccount = ReadText(section, "FTPaccount", ftp.FTPaccount);
  ftp.FTPsavepass = ReadBool(section, "FTPsavepass", ftp.FTPsavepass);
  ReadInt(section, "FTPport", ftp.FTPport);
  ftp.FTPbinary = ReadBool(section, "FTPbinary", ftp.FTPbinary);
  ReadInt(section, "FTPCodePage", ftp.FTPCodePage);
  // Checked after the read, so it also corrects a bad value the object held before. A stored 7
  // becomes 0, the value for which WriteFTPInfo writes no key.
  if (ftp.FTPCodePage < 0 || ftp.FTPCodePage > 2) ftp.FTPCodePage = 0;
  ReadInt(section, "FTPCodePageFound", ftp.FTPCodePageFound);
  if (ftp.FTPCodePageFound < 0 || ftp.FTPCodePageFound > 2) ftp.FTPCodePageFound = 0;
  ftp.FTPuseproxy = ReadBool(section, "FTPuseproxy", ftp.FTPuseproxy);
  ftp.ProxyServer = ReadText(section, "ProxyServer", ftp.ProxyServer);
  ReadInt(section, "SocksType", ftp.SocksType);
  ReadInt(section, "SocksPort", ftp.SocksPort);
  ftp.UsePLogin = ReadBool(section, "UsePLogin", ftp.UsePLogin);
  ftp.SavePPass = ReadBool(section, "SavePPass", ftp.SavePPass);
  ftp.ProxyPass = ReadCredential(section, "ProxyPass", ftp.ProxyPass);
  ftp.ProxyUser = ReadCredential(section, "ProxyUser", ftp.ProxyUser);
}

// Key names here and in ReadDecoration must match one for one; a name changed on one side would
// silently read as the default. File names go through WritePath, the rest through plain text,
// number and flag writes.
void TMyIniFile::WriteDecoration(std::string_view section, const TDecoration& d) {
  WriteText(section, "BGColor", d.BGColor);
  // The folder is dropped: "C:\site\img\bg.gif" is stored as "bg.gif". ReadDecoration does not put
  // it back, so a caller that needs a full path has to build it.
  WritePath(section, "BGImage", ExtractFileName(d.BGImage));
  WriteText(section, "TextStyle", d.TextStyle);
  WriteText(section, "LinkStyle", d.LinkStyle);
  WriteText(section, "VLinkStyle", d.VLinkStyle);
  WriteText(section, "ALinkStyle", d.ALinkStyle);
  WriteText(section, "HLinkStyle", d.HLinkStyle);
  WriteBool(section, "DefLinkUnderline", d.DefLinkUnderline);
  WriteBool(section, "DefHLinkRev", d.DefHLinkRev);
  WritePath(section, "StyleFile", ExtractFileName(d.StyleFile));
  WriteInteger(section, "CSSFileID", d.CSSFileID);
  WriteInteger(section, "IMGFileID", d.IMGFileID);
  WriteBool(section, "UseCSS", d.UseCSS);
  WriteText(section, "Keywords", d.Keywords);
  WriteText(section, "Description", d.Description);
  WriteText(section, "CodePageName", d.CodePageName);
  WriteInteger(section, "CodePage", d.CodePage);
  WriteBool(section, "ConvertOnFtp", d.ConvertOnFtp);
  WriteInteger(section, "AddCharset", d.AddCharset);
  // Unlike BGImage and StyleFile, the insert files keep whatever folder their names carry.
  WritePath(section, "HeadIns", d.HeadIns);
  WritePath(section, "BodyIns", d.BodyIns);
  WriteInteger(section, "DefBGPosX", d.DefBGPosX);
  WriteInteger(section, "DefBGPosY", d.DefBGPosY);
  WriteInteger(section, "DefBGRepeat", d.DefBGRepeat);
  WriteBool(section, "DefBgNoScroll", d.DefBgNoScroll);
  WriteText(section, "DefFontName", d.DefFontName);
  WriteInteger(section, "DefFontSize", d.DefFontSize);
  WriteText(section, "DefFontSzType", d.DefFontSzType);
  WriteInteger(section, "DefBold", d.DefBold);
}

// Each field is its own default, so an object filled beforehand, for example from a wider scope,
// keeps its values where the section has no key.
void TMyIniFile::ReadDecoration(std::string_view section, TDecoration& d) const {
  d.BGColor = ReadText(section, "BGColor", d.BGColor);
  d.BGImage = ReadPath(section, "BGImage", d.BGImage);
  d.TextStyle = ReadText(section, "TextStyle", d.TextStyle);
  d.LinkStyle = ReadText(section, "LinkStyle", d.LinkStyle);
  d.VLinkStyle = ReadText(section, "VLinkStyle", d.VLinkStyle);
  d.ALinkStyle = ReadText(section, "ALinkStyle", d.ALinkStyle);
  d.HLinkStyle = ReadText(section, "HLinkStyle", d.HLinkStyle);
  d.DefLinkUnderline = ReadBool(section, "DefLinkUnderline", d.DefLinkUnderline);
  d.DefHLinkRev = ReadBool(section, "DefHLinkRev", d.DefHLinkRev);
  d.StyleFile = ReadPath(section, "StyleFile", d.StyleFile);
  ReadInt(section, "CSSFileID", d.CSSFileID);
  ReadInt(section, "IMGFileID", d.IMGFileID);
  d.UseCSS = ReadBool(section, "UseCSS", d.UseCSS);
  d.Keywords = ReadText(section, "Keywords", d.Keywords);
  d.Description = ReadText(section, "Description", d.Description);
  d.CodePageName = ReadText(section, "CodePageName", d.CodePageName);
  ReadInt(section, "CodePage", d.CodePage);
  d.ConvertOnFtp = ReadBool(section, "ConvertOnFtp", d.ConvertOnFtp);
  ReadInt(section, "AddCharset", d.AddCharset);
  d.HeadIns = ReadPath(section, "HeadIns", d.HeadIns);
  d.BodyIns = ReadPath(section, "BodyIns", d.BodyIns);
  ReadInt(section, "DefBGPosX", d.DefBGPosX);
  ReadInt(section, "DefBGPosY", d.DefBGPosY);
  ReadInt(section, "DefBGRepeat", d.DefBGRepeat);
  d.DefBgNoScroll = ReadBool(section, "DefBgNoScroll", d.DefBgNoScroll);
  d.DefFontName = ReadText(section, "DefFontName", d.DefFontName);
  ReadInt(section, "DefFontSize", d.DefFontSize);
  d.DefFontSzType = ReadText(section, "DefFontSzType", d.DefFontSzType);
  ReadInt(section, "DefBold", d.DefBold);
}

// Paths have a stored form of their own: what WritePath wrote must be read here, not with
// ReadText.
std::string TMyIniFile::ReadPath(std::string_view section, std::string_view key,
                                 std::string_view def, std::size_t limit) const {
  return ReadProfilePath(*this, section, key, def, ShownFile, limit);
}

// Counterpart of WriteProfileCredential, used for user names as well as passwords. It takes no
// limit of its own, unlike ReadText and ReadPath.
std::string TMyIniFile::ReadCredential(std::string_view section, std::string_view key,
                                       std::string_view def) const {
  return ReadProfileCredential(*this, section, key, def, ShownFile);
}

std::string TMyIniFile::ReadText(std::string_view section, std::string_view key,
                                 std::string_view def, std::size_t limit) const {
  return ReadProfileText(*this, section, key, def, ShownFile, limit);
}
