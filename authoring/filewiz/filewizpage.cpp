// Writing the page of the HTML file wizard: head, decoration text, the style-sheet file and
// background picture it refers to, the page's project file and the sample page.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>

#include "authoring/common/markup.h"
#include "authoring/common/projectlink.h"
#include "authoring/filewiz/filewizform.h"
#include "controls/dialoghelpers.h"
#include "flatcombo/fontnamecombobox.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/syntaxopt.h"
#include "project/text/codepage.h"
#include "project/text/pageencoding.h"
#include "project/text/sampletext.h"
#include "project/text/textroutines.h"
#include "shellapi/samplepreview.h"
#include "shellapi/shellservices.h"

namespace {

// Page text is built with CR LF whatever line ends the templates had; only the sample page uses a
// bare LF.
const char* const NL = "\r\n";

// The line in the user's tag case, with its line end.
std::string Line(const std::string& text) { return ApplyTagCaseOption(text) + NL; }

// The folder of the path can take a new file (the page is written through a temporary file).
bool CanWriteFile(const std::string& path) {
  // Only the folder is tested, not the attributes of a file already at the path. A path that names
  // a folder is refused, as is one whose folder does not exist.
  const QFileInfo target(QString::fromStdString(files::ToNative(path, files::Access::Write)));
  const QFileInfo folder(target.absolutePath());
  return !target.isDir() && folder.isDir() && folder.isWritable();
}

// Without a first name the alias stands alone, even if a last name is set. With no current user
// the result is empty, and BuildPage then leaves out the Author line.
std::string Author() {
  const TCurrentUser* user = Program().CurrentUser;
  if (!user) return {};
  return user->First_Name.empty() ? user->Alias : user->First_Name + " " + user->Last_Name;
}

// The lines of a template file in tag case, CR LF ended; "" when it cannot be read.
std::string FileLines(const std::string& path) {
  // A missing or unreadable template gives an empty string, so a bad path costs the page only that
  // insert and does not stop it from being written.
  std::string bytes;
  if (!FileExists(path) || !ReadFileBytes(path, bytes)) return {};
  std::string text;
  for (const std::string& line : SplitToList(TextOfAnyFile(bytes), "\n")) {
    std::string l = line;
    // The split is at LF, so a CR LF file leaves a CR on each line. It is dropped here before NL
    // is added; otherwise the line would end in CR CR LF.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    text += l + NL;
  }
  if (bytes.empty() || bytes.back() == '\n') text.resize(text.size() - 2);
  return ApplyTagCaseOption(text) + NL;
}

}  // namespace

// Any folder in the name is dropped: for a page C:\site\index.htm, D:\css\main.css becomes
// C:\site\main.css.
std::string TFileWizForm::BesidePage(const std::string& name) const {
  return ExtractFilePath(FTargetPath) + ExtractFileName(name);
}

// Until FFinished is set the picture is named by a file URL, so a preview finds it where it lies
// now. After that the page gets the project link, or the bare file name when there is none, which
// fits a copy lying beside the page.
std::string TFileWizForm::PictureRef() const {
  const std::string picture = Text(BgPicFnEd);
  if (!FFinished) return FileUrl(picture);
  return FBgPicLink.empty() ? ExtractFileName(picture) : FBgPicLink;
}

// Reads the controls directly and calls PictureRef, so the same settings give a different picture
// address before and after FFinished is set. Both the inline style block and a generated
// style-sheet file take their rules from here.
std::string TFileWizForm::CssRules() const {
  const std::string picture = Text(BgPicFnEd);
  std::string text = std::string("BODY {") + NL + " background: " + Text(BgColorEd);
  if (!picture.empty()) text += " URL(\"" + PictureRef() + "\")";
  static const char* const kHoriz[] = {"", " left", " center", " right"};
  static const char* const kVert[] = {"", " top", " center", " bottom"};
  static const char* const kRepeat[] = {"", " repeat-x", " repeat-y", " no-repeat"};
  // Index 0 and no selection (-1) add nothing; the upper bound keeps the index inside the
  // four-entry tables. Boxes at 2, 1 and 3 give " center top no-repeat" after the colour and
  // picture.
  auto pick = [](const char* const* names, const QComboBox* box) {
    const int i = box->currentIndex();
    return i > 0 && i < 4 ? names[i] : "";
  };
  text += pick(kHoriz, BgHorizPosBox);
  text += pick(kVert, BgVertPosBox);
  text += pick(kRepeat, BgRepeatBox);
  if (BgFixChk->isChecked()) text += " fixed";
  text += std::string(";") + NL + " color: " + Text(TextColorEd) + ";";
  const std::string font = FontNameBox->FontName();
  if (!font.empty()) text += " font-family: " + font + ";";
  // Zero means no size is set. A value of 12 with "pt" in the box gives "font-size: 12pt;".
  if (FontSzEd->value() > 0)
    text += " font-size: " + std::to_string(FontSzEd->value()) + Text(FontSzBox) + ";";
  if (BoldChk->isChecked()) text += " font-weight: bold;";
  text += std::string("}") + NL;
  if (!UndLinkChk->isChecked()) text += std::string("A {text-decoration: none}") + NL;
  std::string hover;
  // The box reverses the links' normal state under the mouse: underlined links lose the line,
  // plain ones gain it. Unchecked, the hover rule says nothing of decoration and the state set for
  // A stays.
  if (UndHLinkChk->isChecked())
    hover = UndLinkChk->isChecked() ? "; text-decoration: none" : "; text-decoration: underline";
  // An empty colour drops the whole rule, and for hover the text-decoration goes with it.
  auto rule = [&](const char* selector, const QLineEdit* edit, const std::string& extra) {
    if (!edit->text().isEmpty())
      text += std::string(selector) + " {color: " + Text(edit) + extra + "}" + NL;
  };
  rule("A:link", LinkColorEd, "");
  rule("A:visited", VLinkColorEd, "");
  rule("A:active", ALinkColorEd, "");
  // The four selectors weigh the same in CSS, so the later of two matching rules wins. Hover
  // stands last and therefore overrides the other three while the mouse is over the link.
  rule("A:hover", HLinkColorEd, hover);
  return text;
}

// Replaces whatever text held. With style sheets on, the result is the rules or one LINK tag. With
// them off it is an attribute list with a leading space, made to be put straight after "<BODY", as
// BuildPage and WriteSamplePage do.
void TFileWizForm::BuildDecorationStyle(std::string& text) const {
  if (UseCSSChk->isChecked()) {
    text = CssRules();
    if (ExportCSSChk->isChecked() && !CSSfilenameEd->text().isEmpty())
      text = "<LINK REL=STYLESHEET HREF=\"" + AttrText(Text(CSSfilenameEd)) + "\">";
    return;
  }
  text = " TEXT=\"" + Text(TextColorEd) + "\" LINK=\"" + Text(LinkColorEd) + "\" ALINK=\"" +
         Text(ALinkColorEd) + "\" VLINK=\"" + Text(VLinkColorEd) + "\"" + " BGCOLOR=\"" +
         Text(BgColorEd) + "\"";
  if (!BgPicFnEd->text().isEmpty()) text += " BACKGROUND=\"" + AttrText(PictureRef()) + "\"";
}

// The style sheet as the page's LINK names it; "" for no LINK line.
std::string TFileWizForm::StyleSheetRef() const {
  const std::string name = Text(CSSfilenameEd);
  if (name.empty() || !UseCSSChk->isChecked()) return {};
  // In project mode the field is taken as it stands. GenerateHTMLFile runs PrepareStyleSheetFile
  // before BuildPage, and that call has already turned the field into a link relative to the page
  // where it could.
  if (FProjectMode)
    return ExportCSSChk->isChecked() || CSSinFileChk->isChecked() ? name : std::string();
  // An empty result with this box unchecked makes BuildPage write the rules into the page itself.
  if (!CSSinFileChk->isChecked()) return {};
  // A file beside the page takes precedence over the path typed by the user. The written page then
  // names it without a folder, while a preview gets a full file URL.
  const bool beside = FileExists(BesidePage(name));
  if (!FFinished) return FileUrl(beside ? BesidePage(name) : name);
  return beside ? ExtractFileName(name) : name;
}

std::string TFileWizForm::TemplateText(const QCheckBox* check, const QLineEdit* edit) const {
  return check->isChecked() ? FileLines(Text(edit)) : std::string();
}

// Only composes text: files, links and the style-sheet field must be ready before the call,
// because PictureRef and StyleSheetRef read them here. The result is still in the program's own
// encoding, and PageBytes converts it afterwards.
std::string TFileWizForm::BuildPage() {
  const TSyntaxOpt& options = CurrentSyntaxOpt();
  // The closing slash of empty tags depends on the option alone. The XML prolog, the namespace
  // attributes and the text/xml type also need "XHTML" in the chosen DOCTYPE, in capitals.
  const std::string x = options.UseXHTML ? " /" : "";
  const std::string doctype = Text(DoctypeBox);
  const std::string charset = Text(CharsetNameBox);
  const bool withCharset = InsCharsetChk->isChecked() && !charset.empty();
  std::string text;
  std::string contentType = "text/html";
  std::string attributes;
  if (options.UseXHTML && doctype.find("XHTML") != std::string::npos) {
    // The prolog names the charset the META declares, so the page has one encoding.
    text += "<?xml version=\"1.0\" encoding=\"" + (withCharset ? charset : "UTF-8") + "\"?>" + NL;
    const std::string& lang = options.LangName;
    const std::string code = lang.size() < 3 ? "en" : wintext::AsciiLowerCase(lang.substr(0, 2));
    attributes =
        " xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"" + code + "\" lang=\"" + code + "\"";
    contentType = "text/xml";
  }
  if (InsDocTypeChk->isChecked()) {
    text += "<!DOCTYPE html PUBLIC \"" + AttrText(doctype) + "\"";
    if (options.InsDTD) text += " \"" + options.DTDStr + "\"";
    text += std::string(">") + NL;
  }
  text += Line("<HTML" + attributes + ">");
  text += Line("<HEAD>");
  if (TitleChk->isChecked()) text += Line(" <TITLE>" + Text(TitleEd) + "</TITLE>");
  text += Line(" <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"" + contentType +
               (withCharset ? "; Charset=" + AttrText(charset) : "") + "\"" + x + ">");
  auto meta = [&](const std::string& kind, const std::string& value) {
    text += Line(" <META " + kind + " CONTENT=\"" + AttrText(value) + "\"" + x + ">");
  };
  if (RefreshChk->isChecked()) meta("HTTP-EQUIV=\"Refresh\"", std::to_string(RefreshSpn->value()));
  if (KeyChk->isChecked()) meta("NAME=\"KeyWords\"", Text(KeyEd));
  if (DescrChk->isChecked()) meta("NAME=\"Description\"", Text(DescrEd));
  if (const std::string author = Author(); !author.empty()) meta("NAME=\"Author\"", author);
  meta("NAME=\"Generator\"", "Quorvane Loomery 4.3");
  // A sheet name gives a LINK. Without one the rules go inline, but only while CSSinFileChk is
  // unchecked; if it is checked, neither is written. In the inline block only the style tags pass
  // through the tag case option, so the rules keep their case.
  if (UseCSSChk->isChecked()) {
    if (const std::string sheet = StyleSheetRef(); !sheet.empty())
      text += Line(" <LINK REL=\"Stylesheet\" HREF=\"" + AttrText(sheet) + "\" TYPE=\"text/css\"" +
                   x + ">");
    else if (!CSSinFileChk->isChecked())
      text += ApplyTagCaseOption("<style type=\"text/css\">") + "<!--" + NL + CssRules() + "-->" +
              ApplyTagCaseOption("</style>") + NL;
  }
  text += TemplateText(ToHeadChk, ToHeadFnEd);
  text += Line("</HEAD>");
  if (UseCSSChk->isChecked()) {
    text += Line("<BODY>");
  } else {
    std::string attributesText;
    BuildDecorationStyle(attributesText);
    text += Line("<BODY" + attributesText + ">");
  }
  text += TemplateText(ToBodyChk, ToBodyFnEd);
  text += NL + Line("</BODY>") + Line("</HTML>");
  return text;
}

std::string TFileWizForm::PageBytes(const std::string& text) const {
  const std::string charset = Text(CharsetNameBox);
  // A page that names no charset is read as UTF-8 when it holds other than ASCII.
  if (!InsCharsetChk->isChecked() || charset.empty()) return text;
  // The root's charset and the page's are compared as code page numbers, so different spellings of
  // one charset can still match.
  const int codePage = CharsetToCodePage(charset);
  // A root that converts its pages on upload keeps them in Windows-1251 on disk, declared so.
  if (FProjectMode && FRoot && FRoot->Decoration.ConvertOnFtp &&
      CharsetToCodePage(FRoot->Decoration.CodePageName) == codePage)
    return TextInCodePage(WithDeclaredCharset(text, "Windows-1251"), cpWin);
  return TextInCodePage(text, -codePage);
}

// The order matters. The page's unit comes first, because links are made relative to it. The
// picture comes before the style sheet, because a generated sheet holds the picture's link. Both
// come before BuildPage, which reads their results. A refused overwrite in either step does not
// stop the page.
bool TFileWizForm::GenerateHTMLFile() {
  if (FTargetPath.empty() || !CanWriteFile(FTargetPath)) return false;
  TProject* project = Program().CurrentProject;
  const bool projectMode = FProjectMode && project && FRoot;
  FBgPicLink.clear();
  FPageUnit = nullptr;
  if (projectMode) {
    AddPageUnit();
    // A null unit means the project limit was hit and the user has been told; nothing has been
    // written yet.
    if (!FPageUnit) return false;
  }
  if (!BgPicFnEd->text().isEmpty()) PrepareBackgroundPicture();
  PrepareStyleSheetFile();
  const std::string text = PageBytes(BuildPage());
  if (!WriteFileBytes(FTargetPath, text)) {
    // The unit was added before the file existed, so a failed write takes it out again and the
    // project does not list a page that is not there.
    if (FPageUnit) project->RemoveUnit(FPageUnit, *FRoot);
    FPageUnit = nullptr;
    return false;
  }
  if (FPageUnit && !FSilent) HangPage();
  FPageUnit = nullptr;
  return true;
}

// Needs a current project and FRoot, which GenerateHTMLFile checks first. On the project limit
// FPageUnit keeps the null set by the caller, and that is how the failure is passed on.
void TFileWizForm::AddPageUnit() {
  auto unit = std::make_unique<TUnit>();
  unit->Name = ExtractFileName(FTargetPath);
  unit->Folder = FDir ? FDir->Name : std::string();
  unit->SubFolder = FSubDir;
  unit->RootIndex = FRoot->RootID;
  unit->UnitType.TypeId = 0;
  unit->Open = true;
  unit->FullPath = FTargetPath;
  unit->Upload = FRoot->Uploaded;
  // The count before adding is the position the unit takes at the end of the list: with five units
  // present, the new one gets index 5.
  unit->Index = FRoot->NumUnits();
  try {
    FPageUnit = Program().CurrentProject->AddUnit(std::move(unit), *FRoot);
  } catch (const EProjectLimit& e) {
    desktop::MessageDlg(e.what(), desktop::Icon::Error, desktop::mbOK);
  }
}

void TFileWizForm::HangPage() {
  TUnit& unit = *FPageUnit;
  HangUnitNode(unit);
  if (!unit.Open) return;
  if (!Shell() || !Shell()->OpenFilePage(unit.FullPath, unit.Index, unit.RootIndex)) {
    desktop::MessageDlg(
        "Файл создан но не может быть загружен для редактирования.\nЗакройте сначала один или несколько файлов."_w,
        desktop::Icon::Error, desktop::mbOK);
    // The page stays in the project, but it must not be marked open when no editor holds it. A
    // missing shell is handled in the same way.
    unit.Open = false;
  }
}

// Unlike the page's unit, the sheet is not marked open, and hitting the project limit is only
// reported: the file stays on disk and the page is still written.
void TFileWizForm::AddSheetUnit(const std::string& path) {
  auto unit = std::make_unique<TUnit>();
  unit->Name = ExtractFileName(path);
  unit->Folder = FDir ? FDir->Name : std::string();
  unit->SubFolder = FSubDir;
  unit->RootIndex = FRoot->RootID;
  unit->UnitType.TypeId = 1;
  unit->FullPath = path;
  unit->Upload = FRoot->Uploaded;
  unit->Index = FRoot->NumUnits();
  try {
    TUnit* added = Program().CurrentProject->AddUnit(std::move(unit), *FRoot);
    if (!FSilent) HangUnitNode(*added);
  } catch (const EProjectLimit& e) {
    desktop::MessageDlg(e.what(), desktop::Icon::Error, desktop::mbOK);
  }
}

// FPageUnit decides between project placement and a plain file beside the page, so in project mode
// this must run while GenerateHTMLFile holds the unit.
bool TFileWizForm::PrepareStyleSheetFile() {
  std::string name = Text(CSSfilenameEd);
  bool done = true;
  if (FPageUnit) {
    // A sheet the project already holds is only linked, never copied or rewritten.
    if (TUnit* held = name.empty() ? nullptr : FindProjectUnit(name)) {
      name = RelativeLink(*held, *FPageUnit);
    } else if (!ExportCSSChk->isChecked() && CSSinFileChk->isChecked() && !name.empty()) {
      if (FileExists(name)) {
        // An empty answer leaves the name empty, and the page then gets no LINK.
        name = PickIntoProject(FRoot, FDir, FSubDir, name, FSilent);
        if (TUnit* added = name.empty() ? nullptr : FindProjectUnit(name))
          name = RelativeLink(*added, *FPageUnit);
      } else {
        const std::string beside = BesidePage(name);
        // The rules go beside the page even if the typed name had a folder. After a refusal the
        // existing file is kept and not added to the project, but the page still links to it by
        // its bare name.
        done = WriteAsking(beside, CssRules() + NL);
        if (done) AddSheetUnit(beside);
        name = ExtractFileName(name);
      }
    }
  } else if (CSSinFileChk->isChecked() && !name.empty()) {
    const std::string beside = BesidePage(name);
    if (!ExportCSSChk->isChecked())
      done = WriteAsking(beside, CssRules() + NL);
    else if (FileExists(name) && !wintext::SameText(ExpandFileName(name), ExpandFileName(beside)))
      done = CopyAsking(name, beside);
  }
  // The field carries the result to StyleSheetRef, so what the user typed is replaced by the link.
  CSSfilenameEd->setText(wintext::ToQt(name));
  return done;
}

// False comes only from a refused copy outside a project; the project branch reports true even
// when no link could be made.
bool TFileWizForm::PrepareBackgroundPicture() {
  const std::string picture = Text(BgPicFnEd);
  if (picture.empty()) return true;
  if (FPageUnit) {
    if (ExportCSSChk->isChecked() && CSSinFileChk->isChecked()) return true;
    const TUnit* held = FindProjectUnit(picture);
    if (!held && !ExportCSSChk->isChecked()) {
      const std::string added = PickIntoProject(FRoot, FDir, FSubDir, picture, FSilent);
      // The picture is looked up again under the path it was given, since the link needs its unit.
      // If that fails FBgPicLink stays empty and PictureRef falls back to the bare file name.
      if (!added.empty()) held = FindProjectUnit(added);
    }
    if (held) FBgPicLink = RelativeLink(*held, *FPageUnit);
    return true;
  }
  const std::string beside = BesidePage(picture);
  if (!FileExists(picture) || wintext::SameText(ExpandFileName(picture), ExpandFileName(beside)))
    return true;
  return CopyAsking(picture, beside);
}

void TFileWizForm::WriteSamplePage() {
  const char* const LF = "\n";
  std::string page = "<html>";
  if (UseCSSChk->isChecked()) {
    const std::string name = Text(CSSfilenameEd);
    if (ExportCSSChk->isChecked() && !name.empty()) {
      std::string href = name;
      // A browser would resolve a bare name against the sample page's own folder, so in project
      // mode it is joined to the root's folder and given as a file URL.
      if (ExtractFileName(name) != name)
        href = FileUrl(name);
      else if (FProjectMode && FRoot)
        href = FileUrl(AppendBackslash(FRoot->FullFolder) + name);
      page += " <LINK REL=\"Stylesheet\" HREF=\"" + AttrText(href) + "\" TYPE=\"text/css\">" + LF +
              "<body>";
    } else {
      page += "<style type=\"text/css\"><!--\n" + CssRules() + "--></style>" + LF + "<body>";
    }
  } else {
    std::string attributes;
    BuildDecorationStyle(attributes);
    page += "<body" + attributes + ">";
  }
  page += LF + std::string("<h1>Hello!</h1>") + LF +
          "<p>This is how the body text of the page looks.</p>" + LF;
  page += "<p><a href=\"foo\">Unvisited link</a></p>" + std::string(LF);
  // This link points to the sample page itself, so following it makes the browser show it in the
  // visited colour.
  page += "<p><a href=\"" + FileUrl(SamplePagePath()) +
          "\">Click here for make tihs link visited!</a></p>" + LF;
  std::string sample;
  ReadSampleText(sample);
  page += sample + LF + "</body>" + LF + "</html>" + LF;
  // Stays true once any write has succeeded, even if a later one fails.
  FSampleWritten = WriteFileBytes(SamplePagePath(), page) || FSampleWritten;
}
