/*
 * Turns a project, its FTP settings or its decoration into text that tests can compare. Each
 * statement that begins with a temporary TFieldLine writes one line: a word for the kind of
 * record, then its fields. DumpProject writes the project's lines first, then for each root its
 * own line, its FTP and decoration lines, its folders and its files, in the order the model holds
 * them, so a changed order shows as well.
 */
#include "tests/project/projectdump.h"

#include "project/text/textroutines.h"

namespace {

// Fields joined by "|", a line end after the last.
class TFieldLine {
 public:
  explicit TFieldLine(std::string& out) : out_(out) {}
  // The temporary dies at the end of its statement, so the line end follows the last field however
  // many there are.
  ~TFieldLine() { out_ += "\n"; }
  // The bar follows the last field too, so empty fields stay visible: "a", "" and 1 give a||1|.
  TFieldLine& operator<<(const std::string& text) {
    out_ += text + "|";
    return *this;
  }
  // Without this overload a literal such as "ftp" would go to the bool one, because a pointer
  // converts to bool by a built-in conversion, which is preferred to making a std::string; the
  // line would then open with 1.
  TFieldLine& operator<<(const char* text) { return *this << std::string(text); }
  TFieldLine& operator<<(int value) { return *this << std::to_string(value); }
  TFieldLine& operator<<(bool flag) { return *this << (flag ? "1" : "0"); }
  TFieldLine& operator<<(TDateTime date) { return *this << FormatDateTimeStamp(date); }

 private:
  // Held by reference, so the string must outlive the TFieldLine, whose destructor still writes to
  // it.
  std::string& out_;
};

void AppendFtp(std::string& out, const TFTPInfo& f) {
  TFieldLine(out) << "ftp" << f.FTPServer << f.FTPDir << f.FTPuser << f.FTPpass << f.FTPaccount
                  << f.FTPport << f.FTPsavepass << f.FTPbinary << f.FTPuseproxy << f.ProxyServer
                  << f.SocksType << f.SocksPort << f.UsePLogin << f.SavePPass << f.ProxyPass
                  << f.ProxyUser;
}

void AppendDecoration(std::string& out, const TDecoration& d) {
  TFieldLine(out) << "decor" << d.BGColor << d.BGImage << d.DefBGPosX << d.DefBGPosY
                  << d.DefBGRepeat << d.DefBgNoScroll << d.DefFontName << d.DefFontSize
                  << d.DefFontSzType << d.TextStyle << d.LinkStyle << d.VLinkStyle << d.ALinkStyle
                  << d.HLinkStyle << d.DefLinkUnderline << d.DefHLinkRev << d.UseCSS << d.StyleFile
                  << d.CSSFileID << d.IMGFileID << d.DefBold << d.HeadIns << d.BodyIns << d.Keywords
                  << d.Description << d.CodePage << d.CodePageName << d.AddCharset
                  << d.ConvertOnFtp;
}

}  // namespace

std::string DumpFtp(const TFTPInfo& ftp) {
  std::string out;
  AppendFtp(out, ftp);
  return out;
}

std::string DumpDecoration(const TDecoration& decoration) {
  std::string out;
  AppendDecoration(out, decoration);
  return out;
}

std::string DumpProject(const TProject& p) {
  std::string out;
  TFieldLine(out) << "project" << p.Alias << p.Author << p.DefRoot << p.DateOfBegin
                  << p.DateOfFinish << p.PathVirtual << p.RootDir << p.ProjectVersion << p.LastFTP
                  << p.ProjUrl << p.ProjUrlOne << JoinList(p.FrameList, ";") << p.TemplateRootId
                  << p.ProjLocalURL << p.NumRoots();
  AppendFtp(out, p.FTP);
  AppendDecoration(out, p.Decoration);
  for (const auto& r : p.Roots) {
    TFieldLine(out) << "root" << r->RootAlias << r->RootID << r->RootType << r->Uploaded
                    << r->RootDescr << r->IsMirror << r->MirroredRootId << r->RootURL
                    << r->RootLocalURL << r->FullFolder << r->RootDir << r->FullPath << r->NumDirs()
                    << r->NumUnits();
    AppendFtp(out, r->FTP);
    AppendDecoration(out, r->Decoration);
    for (const auto& dir : r->Dirs)
      TFieldLine(out) << "dir" << dir->Name << dir->SubDirCount() << JoinList(dir->SubDirs, ",");
    for (const auto& u : r->Units)
      TFieldLine(out) << "unit" << u->Name << u->Folder << u->SubFolder << u->FullPath
                      << u->RootIndex << u->Open << u->Index << u->UnitType.TypeId << u->DateCreated
                      << u->DateModified << u->DateUploaded << u->Upload << u->Chmod;
  }
  return out;
}

