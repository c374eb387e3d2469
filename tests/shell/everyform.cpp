/*
 * Builds the program's secondary windows one at a time and runs a caller's check on each while it
 * is on screen. Forms returns makers, not windows: a window comes into being only when
 * OnEveryShownForm calls its maker with the main window, and it is gone before the next maker
 * runs. OnEveryPage is a separate walk that a check can use to turn the page stacks inside a
 * window. The makers hold references to the checker and the browse dialog, and one reads the
 * current project, so these must be ready first and outlive the list.
 */
#include "tests/shell/everyform.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStackedWidget>
#include <QTest>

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
#include "controls/browsedir/browsedirectorydlg.h"
#include "controls/browsedir/browsedirectoryform.h"
#include "controls/versioninfo.h"
#include "platform/files/files.h"
#include "platform/twain/sanehelper.h"
#include "platform/twain/sourcelistdialog.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/about/aboutbox.h"
#include "shell/mainform.h"
#include "shell/preview/ieform.h"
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
#include "spell/dialogs/spellchecker.h"
#include "spell/dialogs/spelldialog.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// The form as its runner hands it over: the dialogs whose runner prepares them before showing
// get that preparation (and their language file) here.
template <class Form, class... Args>
FormMaker Make(Args... args) {
  // The arguments are captured by copy, so the maker can run after Make has returned, and each
  // call builds a new form.
  return [=](TMainForm&) {
    auto form = std::make_unique<Form>(args...);
    // Decided at compile time for each Form: a type with a FormShow() that takes no arguments gets
    // it called, and for the others the line vanishes. Forms that need other steps have a lambda
    // of their own in Forms.
    if constexpr (requires { form->FormShow(); }) form->FormShow();
    return form;
  };
}

// A spell form takes its texts from the checker it is connected to, in the checker's language.
template <class Form>
FormMaker SpellForm(TSpellChecker& checker) {
  return [&checker](TMainForm& main) {
    auto form = std::make_unique<Form>(&main);
    checker.ConnectDialogControl(form.get(), nullptr);
    return form;
  };
}

}  // namespace

std::vector<FormMaker> Forms(TSpellChecker& checker, TBrowseDirectoryDlg& browse) {
  return {
      Make<TAddFileForm>(),
      Make<TBrowseFTPFrm>(),
      [](TMainForm&) {
        return std::make_unique<TNewFTPDirForm>([](const std::string&) { return true; });
      },
      Make<TSaveWebFrm>(),
      Make<TDirImportForm>(),
      Make<TDoctorForm>(),
      [](TMainForm&) {
        // Evaluated when the maker runs, not when the list is built. By then a project must be
        // open whose first root holds at least one unit.
        return std::make_unique<TFilePropForm>(*Program().CurrentProject->Roots[0]->Units[0]);
      },
      Make<TFilePropForm2>(std::string("a.txt")),
      Make<TFTPWorkForm>(),
      Make<TFtpSetupForm>(),
      Make<TMirrorForm>(nullptr),
      Make<TNewDirForm>(),
      Make<TNewProjForm>(),
      Make<TNewRootForm>(nullptr),
      Make<TOpenWebFrm>(),
      Make<TAddAppForm>(),
      // As the Options command shows it: its pages filled, the packages' commands listed.
      [](TMainForm&) {
        // Written out because Make would call FormShow alone, without loading the settings before
        // it.
        auto options = std::make_unique<TPrefForm>();
        options->LoadAllSettings();
        options->FormShow();
        return options;
      },
      Make<TProjPropForm>(),
      Make<TStatForm>(),
      Make<TSiteMapForm>(),
      Make<TFTPWizForm>(),
      [](TMainForm&) {
        auto clips = std::make_unique<TTagRollForm>();
        clips->ShowWindow();
        return clips;
      },
      Make<TFileWizForm>(),
      Make<TFindForm>(),
      Make<TAdvFindForm>(),
      Make<TConvertImgForm>(),
      // The optimizer with a picture converted: both sizes in their units.
      [](TMainForm&) {
        auto form = std::make_unique<TConvertImgForm>();
        form->FSourcePath = testenv::FreshDir("coverage_picture") + "noise.bmp";
        QImage noise(120, 120, QImage::Format_RGB32);
        // The moduli keep each channel below 256 while neighbouring pixels differ. Pixel (40, 20)
        // gets red 280 % 251 = 29, green 260 % 241 = 19 and blue 800 % 239 = 83.
        for (int y = 0; y < noise.height(); ++y)
          for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 7 % 251, y * 13 % 241, x * y % 239));
        noise.save(QString::fromStdString(files::ToNative(form->FSourcePath)), "BMP");
        // EXPECT, because the ASSERT macros need a function that returns void. A failed step is
        // recorded and the form is still handed back.
        EXPECT_TRUE(form->FormActivate());
        EXPECT_TRUE(form->ConvertBtnClick());
        return form;
      },
      Make<TJSMasterForm>(),
      Make<TLinkForm>(),
      Make<TNewFileForm2>(),
      Make<TInsObjForm>(std::string("OBJECT")),
      Make<TInsertImgForm>(),
      Make<TCSSBForm>(),
      Make<TTableForm>(),
      Make<TBlockPropForm>(std::string("DIV")),
      Make<TBlockPropForm>(std::string("H")),  // the heading dialog with its level
      Make<TFontForm>(),
      Make<TListForm>(std::string("one")),
      SpellForm<TSpellCheckConfigDialog>(checker),
      SpellForm<TNewCustomDictionary>(checker),
      SpellForm<TCustomDictionariesDialog>(checker),
      SpellForm<TCustomDictionaryEditDialog>(checker),
      SpellForm<TSpellDialog>(checker),
      [](TMainForm&) { return std::make_unique<TdlgAbout>(TVersionInfoResource()); },
      Make<TSrcViewForm>(),
      Make<TPassForm>(std::string(), std::string()),
      Make<TTipForm>(),
      Make<TWelcomeForm>(),
      Make<TIEForm>(),
      // The scanner's list of sources while it searches; the helper goes with the list.
      [](TMainForm&) {
        // The list takes the helper by reference, so the helper has to exist first and can become
        // its child only afterwards. Qt deletes children after the list's own destructor body has
        // run, so the reference stays valid for the list's whole life.
        auto* helper = new twain::TSaneHelper;
        auto list = std::make_unique<twain::TSourceListDialog>(*helper, QString());
        helper->setParent(list.get());
        return list;
      },
      [&browse](TMainForm& main) { return std::make_unique<TBrowseDirectoryForm>(browse, &main); },
  };
}

void EveryFormTest::SetUp() {
  SiteTest::SetUp();
  // Needed before a maker from SpellForm runs, since those dialogs read their texts from this
  // checker.
  ConfigureForMainWindow(checker);
}

namespace {

// The page stacks below root that no other stack below root holds.
QList<QStackedWidget*> OuterStacks(QWidget& root) {
  QList<QStackedWidget*> outer;
  for (QStackedWidget* stack : root.findChildren<QStackedWidget*>()) {
    // Climbs from the stack until it meets root or another stack. If root holds stack A and a page
    // of A holds stack B, the climb from B ends at A, so B is left out; it turns up when
    // OnEveryPage recurses with that page as root. The climb cannot run past root, because
    // findChildren returns only descendants of root.
    QWidget* above = stack->parentWidget();
    while (above != &root && !qobject_cast<QStackedWidget*>(above)) above = above->parentWidget();
    if (above == &root) outer.push_back(stack);
  }
  return outer;
}

}  // namespace

// Stacks side by side are walked one after the other, not in combination: with 3 and 2 pages,
// check runs 5 times, not 6. Without a stack below root it does not run at all, so a caller that
// wants a plain window checked must do that itself.
void OnEveryPage(QWidget& root, const std::function<void()>& check) {
  for (QStackedWidget* stack : OuterStacks(root)) {
    // An empty stack gives -1; its loop then makes no pass, and setting -1 again changes nothing.
    const int shown = stack->currentIndex();
    for (int page = 0; page < stack->count(); ++page) {
      // Traces of nested stacks add up, so a failure names the outer page as well as the inner
      // one.
      SCOPED_TRACE(testing::Message() << stack->objectName().toStdString() << " page " << page);
      stack->setCurrentIndex(page);
      testenv::DeliverPosted();  // the page laid out as shown
      check();
      OnEveryPage(*stack->widget(page), check);
    }
    stack->setCurrentIndex(shown);
  }
}

void OnEveryShownForm(TMainForm& main, TSpellChecker& checker, TBrowseDirectoryDlg& browse,
                      const std::function<void(QWidget& window)>& check) {
  for (const FormMaker& make : Forms(checker, browse)) {
    std::unique_ptr<QWidget> window = make(main);
    const QString name = window->objectName();
    SCOPED_TRACE(name.isEmpty() ? window->metaObject()->className() : name.toStdString());
    window->show();
    // A window that is not exposed in time counts as a failure, but the check still runs on it.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    testenv::DeliverPosted();
    check(*window);
    // The window is hidden first and destroyed when the pass ends, as the unique_ptr goes out of
    // scope.
    window->hide();
  }
}

}  // namespace shelltest
