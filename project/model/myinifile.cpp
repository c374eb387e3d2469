#include "project/model/myinifile.h"

#include "platform/files.h"
#include "project/text/localeformats.h"
#include "project/text/textroutines.h"

bool ParseProjectDate(std::string_view text, bool compact, bool withTime, TDateTime& out) {
  if (!compact)
    return withTime ? TryLocaleTextToDateTime(text, out) : TryLocaleTextToDate(text, out);
  bool ok = true;
  out = withTime ? ParseDateTimeStamp(text, &ok) : ParseDateStamp(text, &ok);
  return ok;
}

std::string ProjectDateText(TDateTime value, bool compact, bool withTime) {
  if (compact) return withTime ? FormatDateTimeStamp(value) : FormatDateStamp("", value);
  return withTime ? LocaleDateTimeText(value) : LocaleDateText(value);
}

TDateTime TMyIniFile::ReadDateValue(std::string_view section, std::string_view key, TDateTime def,
                                    bool withTime) {
  const std::string text =
      ReadString(section, key, CompactDates ? ProjectDateText(def, true, withTime) : "");
  if (text.empty() && !CompactDates) return def;
  TDateTime value = def;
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

void TMyIniFile::WriteDate(std::string_view section, std::string_view key, TDateTime value) {
  WriteText(section, key, ProjectDateText(value, CompactDates, false));
}

void TMyIniFile::WriteDateTime(std::string_view section, std::string_view key, TDateTime value) {
  WriteText(section, key, ProjectDateText(value, CompactDates, true));
}

void TMyIniFile::ReadInt(std::string_view section, std::string_view key, int& field) const {
  field = static_cast<int>(ReadInteger(section, key, field));
}

void TMyIniFile::WriteFTPInfo(std::string_view section, const TFTPInfo& ftp) {
  WriteText(section, "FTPServer", ftp.FTPServer);
  WriteText(section, "FTPDir", ftp.FTPDir);
  WriteText(section, "FTPuser", ftp.FTPuser);
  WriteText(section, "FTPpass", ftp.FTPsavepass ? ftp.FTPpass : "");
  WriteText(section, "FTPaccount", ftp.FTPaccount);
  WriteBool(section, "FTPsavepass", ftp.FTPsavepass);
  WriteInteger(section, "FTPport", ftp.FTPport);
  WriteBool(section, "FTPbinary", ftp.FTPbinary);
  WriteBool(section, "FTPuseproxy", ftp.FTPuseproxy);
  WriteText(section, "ProxyServer", ftp.ProxyServer);
  WriteInteger(section, "SocksType", ftp.SocksType);
  WriteInteger(section, "SocksPort", ftp.SocksPort);
  WriteBool(section, "UsePLogin", ftp.UsePLogin);
  WriteBool(section, "SavePPass", ftp.SavePPass);
  WriteText(section, "ProxyPass", ftp.SavePPass ? ftp.ProxyPass : "");
  WriteText(section, "ProxyUser", ftp.ProxyUser);
}

void TMyIniFile::ReadFTPInfo(std::string_view section, TFTPInfo& ftp) const {
  ftp.FTPServer = ReadString(section, "FTPServer", ftp.FTPServer);
  ftp.FTPDir = ReadString(section, "FTPDir", ftp.FTPDir);
  ftp.FTPuser = ReadString(section, "FTPuser", ftp.FTPuser);
  ftp.FTPpass = ReadString(section, "FTPpass", ftp.FTPpass);
  ftp.FTPaccount = ReadString(section, "FTPaccount", ftp.FTPaccount);
  ftp.FTPsavepass = ReadBool(section, "FTPsavepass", ftp.FTPsavepass);
  ReadInt(section, "FTPport", ftp.FTPport);
  ftp.FTPbinary = ReadBool(section, "FTPbinary", ftp.FTPbinary);
  ftp.FTPuseproxy = ReadBool(section, "FTPuseproxy", ftp.FTPuseproxy);
  ftp.ProxyServer = ReadString(section, "ProxyServer", ftp.ProxyServer);
  ReadInt(section, "SocksType", ftp.SocksType);
  ReadInt(section, "SocksPort", ftp.SocksPort);
  ftp.UsePLogin = ReadBool(section, "UsePLogin", ftp.UsePLogin);
  ftp.SavePPass = ReadBool(section, "SavePPass", ftp.SavePPass);
  ftp.ProxyPass = ReadString(section, "ProxyPass", ftp.ProxyPass);
  ftp.ProxyUser = ReadString(section, "ProxyUser", ftp.ProxyUser);
}

void TMyIniFile::WriteDecoration(std::string_view section, const TDecoration& d) {
  WriteText(section, "BGColor", d.BGColor);
  WriteText(section, "BGImage", ExtractFileName(d.BGImage));
  WriteText(section, "TextStyle", d.TextStyle);
  WriteText(section, "LinkStyle", d.LinkStyle);
  WriteText(section, "VLinkStyle", d.VLinkStyle);
  WriteText(section, "ALinkStyle", d.ALinkStyle);
  WriteText(section, "HLinkStyle", d.HLinkStyle);
  WriteBool(section, "DefLinkUnderline", d.DefLinkUnderline);
  WriteBool(section, "DefHLinkRev", d.DefHLinkRev);
  WriteText(section, "StyleFile", ExtractFileName(d.StyleFile));
  WriteInteger(section, "CSSFileID", d.CSSFileID);
  WriteInteger(section, "IMGFileID", d.IMGFileID);
  WriteBool(section, "UseCSS", d.UseCSS);
  WriteText(section, "Keywords", d.Keywords);
  WriteText(section, "Description", d.Description);
  WriteText(section, "CodePageName", d.CodePageName);
  WriteInteger(section, "CodePage", d.CodePage);
  WriteBool(section, "ConvertOnFtp", d.ConvertOnFtp);
  WriteInteger(section, "AddCharset", d.AddCharset);
  WriteText(section, "HeadIns", d.HeadIns);
  WriteText(section, "BodyIns", d.BodyIns);
  WriteInteger(section, "DefBGPosX", d.DefBGPosX);
  WriteInteger(section, "DefBGPosY", d.DefBGPosY);
  WriteInteger(section, "DefBGRepeat", d.DefBGRepeat);
  WriteBool(section, "DefBgNoScroll", d.DefBgNoScroll);
  WriteText(section, "DefFontName", d.DefFontName);
  WriteInteger(section, "DefFontSize", d.DefFontSize);
  WriteText(section, "DefFontSzType", d.DefFontSzType);
  WriteInteger(section, "DefBold", d.DefBold);
}

void TMyIniFile::ReadDecoration(std::string_view section, TDecoration& d) const {
  d.BGColor = ReadString(section, "BGColor", d.BGColor);
  d.BGImage = ReadString(section, "BGImage", d.BGImage);
  d.TextStyle = ReadString(section, "TextStyle", d.TextStyle);
  d.LinkStyle = ReadString(section, "LinkStyle", d.LinkStyle);
  d.VLinkStyle = ReadString(section, "VLinkStyle", d.VLinkStyle);
  d.ALinkStyle = ReadString(section, "ALinkStyle", d.ALinkStyle);
  d.HLinkStyle = ReadString(section, "HLinkStyle", d.HLinkStyle);
  d.DefLinkUnderline = ReadBool(section, "DefLinkUnderline", d.DefLinkUnderline);
  d.DefHLinkRev = ReadBool(section, "DefHLinkRev", d.DefHLinkRev);
  d.StyleFile = ReadString(section, "StyleFile", d.StyleFile);
  ReadInt(section, "CSSFileID", d.CSSFileID);
  ReadInt(section, "IMGFileID", d.IMGFileID);
  d.UseCSS = ReadBool(section, "UseCSS", d.UseCSS);
  d.Keywords = ReadString(section, "Keywords", d.Keywords);
  d.Description = ReadString(section, "Description", d.Description);
  d.CodePageName = ReadString(section, "CodePageName", d.CodePageName);
  ReadInt(section, "CodePage", d.CodePage);
  d.ConvertOnFtp = ReadBool(section, "ConvertOnFtp", d.ConvertOnFtp);
  ReadInt(section, "AddCharset", d.AddCharset);
  d.HeadIns = ReadString(section, "HeadIns", d.HeadIns);
  d.BodyIns = ReadString(section, "BodyIns", d.BodyIns);
  ReadInt(section, "DefBGPosX", d.DefBGPosX);
  ReadInt(section, "DefBGPosY", d.DefBGPosY);
  ReadInt(section, "DefBGRepeat", d.DefBGRepeat);
  d.DefBgNoScroll = ReadBool(section, "DefBgNoScroll", d.DefBgNoScroll);
  d.DefFontName = ReadString(section, "DefFontName", d.DefFontName);
  ReadInt(section, "DefFontSize", d.DefFontSize);
  d.DefFontSzType = ReadString(section, "DefFontSzType", d.DefFontSzType);
  ReadInt(section, "DefBold", d.DefBold);
}
