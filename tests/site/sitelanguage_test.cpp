// The language file's sections of the publishing dialogs name controls that exist, and showing
// a dialog puts its Russian texts in place.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <set>

#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "site/addfiles/addfileform.h"
#include "site/browse/browseftpform.h"
#include "site/browse/newftpdirform.h"
#include "site/browse/savewebform.h"
#include "site/dirimport/dirimportform.h"
#include "site/doctor/doctorform.h"
#include "site/fileprop/filepropform.h"
#include "site/fileprop/filepropform2.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/mirror/mirrorform.h"
#include "site/newfolder/newdirform.h"
#include "site/newproject/newprojform.h"
#include "site/newroot/newrootform.h"
#include "site/openweb/openwebform.h"
#include "site/options/addappform.h"
#include "site/projprop/projpropform.h"
#include "site/projprop/statform.h"
#include "site/sitemap/sitemapform.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/accessletters.h"
#include "tests/site/site_fixture.h"

namespace {

// Runs the same checks over a list of publishing dialogs, so a new dialog is covered once
// Dialogs() creates it. The language file is chosen through the program state, which has to be set
// before a form is shown.
class SiteLanguageTest : public SiteTest {
 protected:
  // Every publishing dialog, over the site MakeSite made.
  std::vector<std::unique_ptr<QDialog>> Dialogs() {
    // The forms exist side by side until the caller drops the list, though OnEveryPageInRussian
    // shows them one at a time.
    std::vector<std::unique_ptr<QDialog>> forms;
    // This dialog needs a real unit, so a file is written and added to the project first; that is
    // why MakeSite must have run before.
    forms.push_back(std::make_unique<TFilePropForm>(AddFile("", "", "a.htm", "<p>a</p>")));
    forms.push_back(std::make_unique<TFilePropForm2>(std::string("a.txt")));
    forms.push_back(std::make_unique<TNewDirForm>());
    forms.push_back(std::make_unique<TDirImportForm>());
    forms.push_back(std::make_unique<TAddFileForm>());
    forms.push_back(std::make_unique<TAddAppForm>());
    forms.push_back(std::make_unique<TFtpSetupForm>());
    forms.push_back(std::make_unique<TBrowseFTPFrm>());
    // The dialog takes a callback with a folder name; this one accepts whatever name it gets.
    forms.push_back(std::make_unique<TNewFTPDirForm>([](const std::string&) { return true; }));
    forms.push_back(std::make_unique<TSaveWebFrm>());
    forms.push_back(std::make_unique<TOpenWebFrm>());
    forms.push_back(std::make_unique<TFTPWizForm>());
    forms.push_back(std::make_unique<TMirrorForm>(nullptr));
    forms.push_back(std::make_unique<TDoctorForm>());
    forms.push_back(std::make_unique<TProjPropForm>());
    forms.push_back(std::make_unique<TStatForm>());
    forms.push_back(std::make_unique<TSiteMapForm>());
    forms.push_back(std::make_unique<TNewProjForm>());
    forms.push_back(std::make_unique<TNewRootForm>(nullptr));
    return forms;
  }

  // Shows each publishing dialog in Russian and checks it on every page of each of its page
  // controls (a tab control keeps its pages in one of these).
  void OnEveryPageInRussian(const std::function<void(const QDialog&)>& check) {
    MakeSite();
    const std::unique_ptr<TMemIniFile> ini = OpenLanguageFile("Russian.ini");
    // A failed assertion leaves this helper alone, not the test that called it. No dialog is
    // checked then, but the failure is still recorded.
    ASSERT_NE(ini, nullptr);
    Program().LanguageIni = ini.get();
    for (const auto& form : Dialogs()) {
      SCOPED_TRACE(form->objectName().toStdString());
      form->show();
      // Checked once as it opens, which also covers dialogs that have no page control.
      check(*form);
      for (QStackedWidget* pages : form->findChildren<QStackedWidget*>()) {
        // The page shown at first is remembered, so that after the walk the next page control is
        // checked with this one back in its opening state. Page controls are walked one after
        // another, not in combinations.
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
          SCOPED_TRACE(page);
          pages->setCurrentIndex(page);
          check(*form);
        }
        pages->setCurrentIndex(shown);
      }
      form->hide();
    }
    // The program holds a plain pointer to the language file, which is destroyed when this
    // function returns.
    Program().LanguageIni = nullptr;
  }
};

// Works from the file towards the forms: a key whose control was renamed or removed fails here. It
// does not look for controls that have no key.
TEST_F(SiteLanguageTest, EveryKeyNamesAControlOfItsForm) {
  MakeSite();
  const std::unique_ptr<TMemIniFile> ini = OpenLanguageFile("Russian.ini");
  ASSERT_NE(ini, nullptr);
  for (const auto& form : Dialogs()) {
    const std::string name = form->objectName().toStdString();
    ASSERT_TRUE(ini->SectionExists(name)) << name;
    for (const std::string& key : ini->ReadSection(name)) {
      // Cuts the control's name out of the key. For a form "Form" and the key "Form.OkBtn.Caption"
      // the part starts at 5, the next dot is at 10, and the length 10 - 4 - 1 = 5 gives "OkBtn".
      // Without a second dot the rest of the key is taken. The key must begin with the form's name
      // and a separator.
      const std::string component =
          key.substr(name.size() + 1, key.find('.', name.size() + 1) - name.size() - 1);
      // The caption of the form itself belongs to no child control, so there is nothing to find.
      if (component == "Caption") continue;
      EXPECT_NE(form->findChild<QObject*>(QString::fromStdString(component)), nullptr) << key;
    }
  }
}

TEST_F(SiteLanguageTest, TheBrowserShowsItsRussianTexts) {
  const std::unique_ptr<TMemIniFile> ini = OpenLanguageFile("Russian.ini");
  ASSERT_NE(ini, nullptr);
  Program().LanguageIni = ini.get();
  // Declared after the language file and so destroyed before it; TearDown then clears the
  // program's pointer.
  TBrowseFTPFrm browser;
  browser.show();
  EXPECT_EQ(wintext::FromQt(browser.windowTitle()), "Обзор FTP"_w);
  // Column 4 is the fifth one, as columns count from 0.
  EXPECT_EQ(wintext::FromQt(browser.findChild<QTreeWidget*>("ListV")->headerItem()->text(4)),
            "Атрибуты"_w);
  EXPECT_EQ(wintext::FromQt(browser.findChild<QWidget*>("UpDirBtn")->toolTip()), "Вверх"_w);
  browser.hide();
}

// Titles start at the margin (no room left for a picture the dialog does not have), and no two
// captions shown together read alike.
TEST_F(SiteLanguageTest, TitlesStartAtTheMarginAndCaptionsDiffer) {
  OnEveryPageInRussian([](const QDialog& form) {
    // A new set for each call: the same caption may stand on two pages, just not twice on one
    // view.
    std::set<QString> captions;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
      // Asking an empty string for its first character is not allowed, so empty labels are passed
      // over first.
      if (label->text().isEmpty()) continue;
      EXPECT_FALSE(label->text().front().isSpace()) << label->objectName().toStdString();
      // Just labels ending in a colon count as captions, and just those on view now. The margin
      // check above also covers labels on hidden pages.
      if (label->isVisible() && label->text().endsWith(':')) {
        EXPECT_TRUE(captions.insert(label->text()).second) << label->text().toStdString();
      }
    }
  });
}

// No letter marked with "&" is shown twice at once.
TEST_F(SiteLanguageTest, EachAccessLetterOnceOnEveryPage) {
  OnEveryPageInRussian([](const QDialog& form) { ExpectAccessLettersOnce(form); });
}

}  // namespace
