// Every form of the program, shown with the language file as the program applies it, shows no
// English but the words the program keeps in English and the data it displays.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "authoring/clips/tagrollform.h"
#include "authoring/filewiz/filewizform.h"
#include "authoring/find/advfindform.h"
#include "authoring/find/findform.h"
#include "authoring/imageopt/convertimgform.h"
#include "authoring/jsbuilder/jsmasterform.h"
#include "authoring/link/linkform.h"
#include "authoring/newfile/newfileform.h"
#include "authoring/object/insobjform.h"
#include "authoring/picture/insertimgform.h"
#include "authoring/stylebuilder/cssbform.h"
#include "authoring/table/tableform.h"
#include "authoring/tagdialogs/blockpropform.h"
#include "authoring/tagdialogs/fontform.h"
#include "authoring/tagdialogs/listform.h"
#include "controls/shellitemmenu.h"
#include "controls/versioninfo.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/about/aboutbox.h"
#include "shell/srcview/srcviewform.h"
#include "shell/startwin/passform.h"
#include "shell/startwin/tipofday.h"
#include "shell/startwin/welcome.h"
#include "site/addfiles/addfileform.h"
#include "site/browse/browseftpform.h"
#include "site/browse/newftpdirform.h"
#include "site/browse/savewebform.h"
#include "site/dirimport/dirimportform.h"
#include "site/doctor/doctorform.h"
#include "site/fileprop/filepropform.h"
#include "site/fileprop/filepropform2.h"
#include "site/ftp/ftpwork.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/mirror/mirrorform.h"
#include "site/newfolder/newdirform.h"
#include "site/newproject/newprojform.h"
#include "site/newroot/newrootform.h"
#include "site/openweb/openwebform.h"
#include "site/options/addappform.h"
#include "site/options/prefform.h"
#include "site/projprop/projpropform.h"
#include "site/projprop/statform.h"
#include "site/sitemap/sitemapform.h"
#include "site/wizard/ftpwizform.h"
#include "spell/dialogs/configdialog.h"
#include "spell/dialogs/customdictionariesdialog.h"
#include "spell/dialogs/dictionaryeditdialog.h"
#include "spell/dialogs/spelldialog.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/visibletexts.h"

namespace shelltest {
namespace {

// Latin words that the program shows as they are, wherever they stand.
const std::map<QString, const char*> kOwnWords = {
};

// Components that show data (names of files, servers, fonts, samples) rather than captions.
const std::map<QString, const char*> kDataComponents = {
};

bool Allowed(const TVisibleText& shown) {
  if (kDataComponents.count(shown.component) || kDataComponents.count(shown.key)) return true;
  static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]+"));
  for (const QRegularExpressionMatch& word : latinWord.globalMatch(shown.text))
    if (!kOwnWords.count(word.captured())) return false;
  return true;
}

using FormMaker = std::function<std::unique_ptr<QWidget>(TMainForm&)>;

template <class Form, class... Args>
FormMaker Make(Args... args) {
  return [=](TMainForm&) { return std::make_unique<Form>(args...); };
}

// Every window of the program but the main window, made as the program makes it.
std::vector<FormMaker> Forms() {
  return {
      Make<TAddFileForm>(), Make<TBrowseFTPFrm>(),
      [](TMainForm&) {
        return std::make_unique<TNewFTPDirForm>([](const std::string&) { return true; });
      },
      Make<TSaveWebFrm>(), Make<TDirImportForm>(), Make<TDoctorForm>(),
      [](TMainForm&) {
        return std::make_unique<TFilePropForm>(*Program().CurrentProject->Roots[0]->Units[0]);
      },
      Make<TFilePropForm2>(std::string("a.txt")), Make<TFTPWorkForm>(), Make<TFtpSetupForm>(),
      Make<TMirrorForm>(nullptr), Make<TNewDirForm>(), Make<TNewProjForm>(),
      Make<TNewRootForm>(nullptr), Make<TOpenWebFrm>(), Make<TAddAppForm>(), Make<TPrefForm>(),
      Make<TProjPropForm>(), Make<TStatForm>(), Make<TSiteMapForm>(), Make<TFTPWizForm>(),
      Make<TTagRollForm>(), Make<TFileWizForm>(), Make<TFindForm>(), Make<TAdvFindForm>(),
      Make<TConvertImgForm>(), Make<TJSMasterForm>(), Make<TLinkForm>(), Make<TNewFileForm2>(),
      Make<TInsObjForm>(std::string("OBJECT")), Make<TInsertImgForm>(), Make<TCSSBForm>(),
      Make<TTableForm>(), Make<TBlockPropForm>(std::string("DIV")),
      Make<TFontForm>(), Make<TListForm>(std::string("one")),
      [](TMainForm& main) { return std::make_unique<TSpellCheckConfigDialog>(&main); },
      [](TMainForm& main) { return std::make_unique<TNewCustomDictionary>(&main); },
      [](TMainForm& main) { return std::make_unique<TCustomDictionariesDialog>(&main); },
      [](TMainForm& main) { return std::make_unique<TCustomDictionaryEditDialog>(&main); },
      [](TMainForm& main) { return std::make_unique<TSpellDialog>(&main); },
      [](TMainForm&) { return std::make_unique<TdlgAbout>(TVersionInfoResource()); },
      Make<TSrcViewForm>(), Make<TPassForm>(std::string(), std::string()), Make<TTipForm>(),
      Make<TWelcomeForm>(),
      [](TMainForm& main) { return std::make_unique<TShellItemMenu>(&main); },
  };
}

class LanguageCoverage : public SiteTest {};

TEST_F(LanguageCoverage, EveryFormShowsOnlyRussianTexts) {
  ASSERT_NE(Program().LanguageIni, nullptr);
  std::vector<TVisibleText> english;
  const auto check = [&](QWidget& shownForm) {
    for (const TVisibleText& shown : VisibleTexts(shownForm))
      if (!Allowed(shown)) english.push_back(shown);
  };
  check(*form);
  for (const FormMaker& make : Forms()) {
    std::unique_ptr<QWidget> window = make(*form);
    window->show();
    Pump(30);
    check(*window);
    window->hide();
  }
  std::string list;
  for (const TVisibleText& shown : english)
    list += (shown.key + "=" + shown.text).toStdString() + "\n";
  EXPECT_TRUE(english.empty()) << english.size() << " texts in English:\n" << list;
}

}  // namespace
}  // namespace shelltest
