// Every form of the program, shown with the language file as the program applies it, shows no
// English but the words the program keeps in English and the data it displays.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "authoring/newfile/newfileform.h"
#include "authoring/object/insobjform.h"
#include "authoring/table/tableform.h"
#include "authoring/tagdialogs/listform.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/openweb/openwebform.h"
#include "site/options/addappform.h"
#include "tests/shell/everyform.h"
#include "tests/shell/visibletexts.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Latin words that the program shows as they are, wherever they stand.
const std::map<QString, const char*> kOwnWords = {
    // Languages, formats and the names the web gives them.
    {"HTML", "markup language"},
    {"XHTML", "markup language"},
    {"CSS", "style sheet language"},
    {"JavaScript", "language"},
    {"VBScript", "language"},
    {"VB", "language: VB Script"},
    {"Script", "language: VB Script"},
    {"PHP", "language"},
    {"Perl", "language"},
    {"Java", "language"},
    {"SQL", "language"},
    {"C", "language: C++"},
    {"Pascal", "language, also Object Pascal"},
    {"XML", "format"},
    {"JPEG", "picture format"},
    {"PNG", "picture format"},
    {"GIF", "picture format"},
    {"BMP", "picture format"},
    {"DOCTYPE", "declaration"},
    {"DTD", "document type definition"},
    {"MIME", "content types"},
    {"DOM", "document object model"},
    // Tags and attributes written as the page has them.
    {"A", "tag name in the title of a tag dialog"},
    {"TABLE", "tag name in a dialog title"},
    {"LIST", "tag name in a dialog title"},
    {"FONT", "tag name in a dialog title"},
    {"OBJECT", "tag name in a dialog title"},
    {"DIV", "tag name in a dialog title"},
    {"H", "tag name in the heading dialog's title"},
    {"META", "tag"},
    {"HEAD", "tag"},
    {"BODY", "tag"},
    {"STYLE", "tag"},
    {"LINK", "tag"},
    {"NAME", "attribute"},
    {"ID", "attribute"},
    // Protocols and network terms.
    {"FTP", "protocol"},
    {"HTTP", "protocol"},
    {"URL", "web address"},
    {"URI", "web address"},
    {"CGI", "server interface"},
    {"CHMOD", "FTP site command"},
    {"ESI", "server-side include preprocessor"},
    {"ICQ", "messenger"},
    {"WWW", "root type"},
    // Code pages: Windows-1251, KOI8-R, KOI8-U, ISO-8859-5, UTF-8, CP866, Mac Cyrillic.
    {"Windows", "code page"},
    {"Win", "code page"},
    {"KOI", "code page"},
    {"Koi", "code page"},
    {"ISO", "code page"},
    {"UTF", "code page"},
    {"Alt", "code page Alt-866; key"},
    {"Mac", "code page Mac-Cyr"},
    {"Cyr", "code page Mac-Cyr"},
    {"R", "code page KOI8-R"},
    {"U", "code page KOI8-U"},
    // Units, coordinates and keys.
    {"em", "CSS unit"},
    {"pt", "CSS unit"},
    {"px", "CSS unit"},
    {"X", "coordinate"},
    {"Y", "coordinate"},
    {"x", "size: 1024x768"},
    {"k", "modem speed: 33k"},
    {"Shift", "key"},
    {"Space", "key"},
    {"Qwerty", "keyboard layout of the layout-fix commands"},
    {"XP", "look of the toolbars"},
    {"CSV", "table file format"},
    {"ASCII", "character set"},
    // Names of the product and its maker.
    {"Brindlepress", "product"},
    {"BPX", "product: its project files"},
    {"bpj", "extension of the project files"},
    {"Loomery", "product"},
    {"Quorvane", "maker"},
    {"PL", "version: 4.3 PL4"},
    // The rest: what the dialogs name as the page, the server or the system writes it.
    {"OK", "button caption the language file keeps, as Windows does"},
    {"if", "JavaScript statement"},
    {"else", "JavaScript statement"},
    {"switch", "JavaScript statement"},
    {"default", "JavaScript statement"},
    {"UserSite", "SOCKS proxy type"},
    {"UserPass", "SOCKS proxy type"},
    {"SITE", "FTP command (proxy type)"},
    {"lastmod", "site map tag"},
    {"cgi", "folder name cgi-bin"},
    {"bin", "folder name cgi-bin"},
    {"ANSI", "character set"},
    {"ALT", "attribute"},
    {"import", "CSS rule @import"},
    {"F", "key F1"},
};

// Components (or their ".items") that show data: names of files, folders, roots, fonts, tags,
// samples, types and addresses rather than captions.
const std::map<QString, const char*> kDataComponents = {
    {"MainForm.<TbxBarButton in MainForm>", "recent files and projects: file names"},
    {"TSpellCheckConfigDialog.<QComboBox in TSpellCheckConfigDialog>.items",
     "custom dictionary file names"},
    {"TCustomDictionariesDialog.<QListWidget in TCustomDictionariesDialog>.items",
     "custom dictionary file names"},
    {"PrefForm.LangList.items", "the highlighters' language names"},
    {"PrefForm.LangListCA.items", "the highlighters' language names"},
    {"PrefForm.LangListAC.items", "the highlighters' language names"},
    {"StatForm.HeadLbl", "the project's name"},
    {"ProjPropForm.HeadLbl", "the project's name"},
    {"NewFileForm2.RootBox.items", "root names"},
    {"CSSBForm.ElBox.items", "tag names"},
    {"CSSBForm.TagBox.items", "tag names"},
    {"CSSBForm.FontBox.items", "the system's font names"},
    {"FontForm.FontBox.items", "the system's font names"},
    {"TagRollForm.TagList.items", "tag names"},
    {"TagRollForm.AttrList.items", "attribute names"},
    {"FilePropForm.HeadLbl", "the file's name"},
    {"FilePropForm.PathLbl", "the file's folder"},
    {"FilePropForm2.HeadLbl", "the file's name"},
    {"JSMasterForm.SamplesList.items", "file names of the script samples"},
    {"JSMasterForm.LoopTypeBox.items", "JavaScript statements"},
    {"PrefForm.ACKeyList.items", "the user's AutoText keywords"},
    {"PrefForm.DoctypeBox.items", "DOCTYPE identifiers"},
    {"FileWizForm.DoctypeBox.items", "DOCTYPE identifiers"},
    {"LinkForm.URLEd.items", "web addresses"},
    {"NewFileForm2.DirBox.items", "folder names"},
    {"NewFileForm2.SubDirBox.items", "folder names"},
    {"NewProjForm.FileWizRadio", "the start page's file name"},
    {"PrefForm.DTDBox.items", "DTD addresses"},
    {"InsObjForm.MimeBox.items", "MIME types"},
    {"InsObjForm.TypeBox.items", "URI schemes"},
    {"LinkForm.TypeBox.items", "URI schemes"},
    {"LinkForm.TargetBox.items", "frame names"},
    // Extensions of the owner's file-type table.
    {"AddFileForm.FEBox.items", "extensions"},
    {"FilePropForm.ExtBox.items", "extensions"},
    {"FilePropForm2.ExtBox.items", "extensions"},
    {"PrefForm.FileExtList.items", "extensions"},
    // The fixture project's roots and folders.
    {"AddFileForm.RootBox.items", "root names"},
    {"DirImportForm.RootBox.items", "root names"},
    {"FilePropForm.RootBox.items", "root names"},
    {"FilePropForm.DirBox.items", "folder names"},
    {"MirrorForm.RootBox.items", "root names"},
    {"NewDirForm.RootBox.items", "root names"},
    {"NewDirForm.DirBox.items", "folder names"},
    {"NewDirForm.SubDirBox.items", "folder names"},
    {"AdvFindForm.RootBox.items", "root names"},
    {"NewRootForm.SourceBox.items[0]", "root name"},
    {"NewRootForm.SourceBox.items[1]", "root name"},
};

bool Allowed(const TVisibleText& shown) {
  static const QRegularExpression index(QStringLiteral("\\[\\d+\\]$"));
  const QString list = QString(shown.key).remove(index);
  if (kDataComponents.count(shown.component) || kDataComponents.count(list) ||
      kDataComponents.count(shown.key))
    return true;
  // Tags (the program writes their names in capitals), character entities and colours
  // ("#ffffff") stand as the page writes them; a word in angle brackets is no tag.
  static const QRegularExpression markup(
      QStringLiteral("<[!/?]?[A-Z][A-Z0-9]*\\b[^>]*>|&#?\\w+;|^#[0-9a-f]{6}$"));
  static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]+"));
  const QString text = QString(shown.text).remove(markup);
  for (const QRegularExpressionMatch& word : latinWord.globalMatch(text))
    if (!kOwnWords.count(word.captured())) return false;
  return true;
}

class LanguageCoverage : public EveryFormTest {};

TEST_F(LanguageCoverage, EveryFormShowsOnlyRussianTexts) {
  ASSERT_NE(Program().LanguageIni, nullptr);
  std::vector<TVisibleText> english;
  const auto check = [&](QWidget& shownForm) {
    for (const TVisibleText& shown : VisibleTexts(shownForm))
      if (!Allowed(shown)) english.push_back(shown);
  };
  form->Action("NewBlankFM")->DirectClick();  // a page, its tab and its editor's menus
  form->Action("SaveProjM")->DirectClick();   // a line in the message list
  ASSERT_GT(form->MessList()->count(), 0);
  check(*form);
  for (int i = 0; i < form->MessList()->count(); ++i) {
    const QString line = form->MessList()->item(i)->text();
    if (!Allowed({"MessList", "MessList", line})) english.push_back({"MessList", "MessList", line});
  }
  for (const FormMaker& make : Forms(checker, browse)) {
    std::unique_ptr<QWidget> window = make(*form);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    testenv::DeliverPosted();  // what the showing posted, such as a list filled later
    check(*window);
    window->hide();
  }
  std::string list;
  for (const TVisibleText& shown : english)
    list += (shown.key + "=" + shown.text).toStdString() + "\n";
  EXPECT_TRUE(english.empty()) << english.size() << " texts in English:\n" << list;
}

// Every file chooser names its kinds of files in Russian.
TEST_F(LanguageCoverage, EveryFileChooserNamesItsFilesInRussian) {
  form->Action("NewBlankFM")->DirectClick();
  const std::vector<std::pair<const char*, std::function<void()>>> choosers = {
      {"InstTextFFM", [&] { form->Action("InstTextFFM")->DirectClick(); }},
      {"SaveAsFileM", [&] { form->Action("SaveAsFileM")->DirectClick(); }},
      {"OpenFileM", [&] { form->Action("OpenFileM")->DirectClick(); }},
      {"SaveProjectAsFileM", [&] { form->Action("SaveProjectAsFileM")->DirectClick(); }},
      {"AddAppForm", [] { TAddAppForm().SpeedButton1Click(); }},
      {"ListForm", [] { TListForm(std::string("one")).LoadBtnClick(); }},
      {"InsObjForm", [] { TInsObjForm(std::string("OBJECT")).SpeedButton2Click(); }},
      {"FtpSetupForm", [] { TFtpSetupForm().findChild<QAbstractButton*>("LoadBtn")->click(); }},
      {"OpenWebFrm", [] { TOpenWebFrm().PathBtnClick(); }},
      {"TableForm CSV", [] { TTableForm().LoadBtnClick(); }},
      {"TableForm picture", [] { TTableForm().BgPicBtnClick(); }},
      {"NewFileForm2", [] { TNewFileForm2().BrowsePathBtnClick(); }},
      // Last: it closes the project.
      {"OpenProjectFileM", [&] { form->Action("OpenProjectFileM")->DirectClick(); }},
  };
  std::vector<desktop::FileDialog>& opened = testenv::Desktop().fileDialogs;
  std::string english;
  for (const auto& [name, open] : choosers) {
    SCOPED_TRACE(name);
    const size_t before = opened.size();
    open();
    ASSERT_GT(opened.size(), before);
    const QStringList parts = wintext::ToQt(opened.back().Filter).split('|');
    // A name may repeat its masks.
    static const QRegularExpression masks(QStringLiteral("\\*\\.[\\w*]+"));
    for (int i = 0; i + 1 < parts.size(); i += 2)
      if (!Allowed({QString(name), QString(name), QString(parts[i]).remove(masks)}))
        english += std::string(name) + ": " + parts[i].toStdString() + "\n";
  }
  EXPECT_TRUE(english.empty()) << "Filters in English:\n" << english;
}

// A caption of the language file marks an accelerator key where the designed caption marks one.
TEST_F(LanguageCoverage, TranslatedCaptionsKeepTheirKeys) {
  TMemIniFile* const language = Program().LanguageIni;
  ASSERT_NE(language, nullptr);
  const auto shownTexts = [&](const FormMaker& make) {
    std::unique_ptr<QWidget> window = make(*form);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    testenv::DeliverPosted();
    std::vector<TVisibleText> texts = VisibleTexts(*window);
    window->hide();
    return texts;
  };
  std::string lost;
  // An empty language file leaves the designed captions, its labels named as the real one names
  // them.
  TMemIniFile designedOnly;
  for (const FormMaker& make : Forms(checker, browse)) {
    Program().LanguageIni = &designedOnly;
    std::map<QString, bool> designed;
    for (const TVisibleText& shown : shownTexts(make)) designed[shown.key] = shown.marksKey;
    Program().LanguageIni = language;
    for (const TVisibleText& shown : shownTexts(make)) {
      const auto english = designed.find(shown.key);
      const std::string key = shown.key.toStdString();
      const bool fromFile = !language->ReadString(key.substr(0, key.find('.')), key, "").empty();
      if (fromFile && english != designed.end() && english->second && !shown.marksKey)
        lost += (shown.key + "=" + shown.text).toStdString() + "\n";
    }
  }
  EXPECT_TRUE(lost.empty()) << "Captions without their key:\n" << lost;
}

}  // namespace
}  // namespace shelltest
