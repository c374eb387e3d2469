// The Options dialog's frame, life cycle and general pages.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "shellapi/shellservices.h"
#include "site/options/optionslauncher.h"
#include "tests/site/accessletters.h"
#include "tests/site/options_fixture.h"
#include "tests/support/test_env.h"

// The position of a node in the iterator's order, parents before their children, must equal its
// page index. The first pass renames each caption after checking its node, so the second one fails
// if pages are found by caption.
TEST_F(OptionsTest, TreeNodesMatchPagesAlsoAfterRenamedCaptions) {
  for (int pass = 0; pass < 2; ++pass) {
    int index = 0;
    for (QTreeWidgetItemIterator it(form->PrefTree); *it; ++it, ++index) {
      form->PrefTree->setCurrentItem(*it);
      EXPECT_EQ(form->PropBook->currentIndex(), index);
      (*it)->setText(0, QString("Renamed %1").arg(index));
    }
    // Together with the count of PropBook this rules out a node without a page and a page without
    // a node.
    EXPECT_EQ(index, TPrefForm::kPageCount);
  }
  EXPECT_EQ(form->PropBook->count(), TPrefForm::kPageCount);
}

TEST_F(OptionsTest, HelpContextOfTheShownPage) {
  // Each pair is a page index and the help context it opens. Pages may share one: 13 and 15 both
  // give 950.
  const std::pair<int, int> cases[] = {{0, 850},  {3, 860},  {7, 895}, {12, 940},
                                       {13, 950}, {15, 950}, {17, 970}};
  for (const auto& [page, context] : cases) {
    // Cleared on each round, so that exactly one entry means exactly one call for this page.
    testenv::Desktop().helpShown.clear();
    form->ShowPage(page);
    form->HelpBtnClick();
    ASSERT_EQ(testenv::Desktop().helpShown.size(), 1u);
    EXPECT_EQ(testenv::Desktop().helpShown[0], context) << page;
  }
}

TEST_F(OptionsTest, XhtmlForcesFourBoxesAndReleasesOnlyLowercase) {
  for (QCheckBox* box : {form->LowercaseChk, form->MostCSSChk, form->InsDTDChk, form->InsDocTypeChk,
                         form->UseXHTMLChk})
    box->setChecked(false);
  // click() acts as the user does and emits clicked(), which setChecked() does not; the boxes
  // above are merely put into a known state.
  form->UseXHTMLChk->click();
  for (QCheckBox* box :
       {form->LowercaseChk, form->MostCSSChk, form->InsDTDChk, form->InsDocTypeChk})
    EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_FALSE(form->LowercaseChk->isEnabled());
  form->UseXHTMLChk->click();
  // Switching XHTML off unlocks the box but does not restore its earlier state: it was unchecked
  // at the start and stays checked now.
  EXPECT_TRUE(form->LowercaseChk->isChecked());
  EXPECT_TRUE(form->LowercaseChk->isEnabled());
  EXPECT_TRUE(form->MostCSSChk->isChecked());
}

TEST_F(OptionsTest, DoctypeCloseUpMovesTheDtdOnlyAfterAnEdit) {
  form->FormShow();
  form->DTDBox->setCurrentIndex(0);
  form->DoctypeBox->setCurrentIndex(3);
  // setCurrentIndex does not emit activated(), which Qt keeps for a choice by the user, so the
  // test sends it itself.
  emit form->DoctypeBox->activated(3);
  EXPECT_EQ(form->DTDBox->currentIndex(), 3);  // choosing an entry is an edit

  // Showing the form again starts without an edit. The signal then comes with the index unchanged,
  // as when a list is opened and closed on the same entry, and the DTD stays at 0.
  form->FormShow();
  form->DTDBox->setCurrentIndex(0);
  emit form->DoctypeBox->activated(form->DoctypeBox->currentIndex());
  EXPECT_EQ(form->DTDBox->currentIndex(), 0);
}

TEST_F(OptionsTest, SystemPageValuesOnApply) {
  struct Case {
    bool esi, always;
    // With ESIChk off the result is 0 whichever radio button is set; with it on, "always" gives 2
    // and "upload" gives 1.
    int preProcess;
  } cases[] = {{false, true, 0}, {false, false, 0}, {true, true, 2}, {true, false, 1}};
  for (const Case& c : cases) {
    form->FormShow();
    form->ESIChk->setChecked(c.esi);
    (c.always ? form->AlwaysESIChk : form->UploadESIChk)->setChecked(true);
    form->ApplyBtnClick();
    EXPECT_EQ(sys->PreProcess, c.preProcess);
  }
  sys->BufSz = 16384;
  form->FormShow();
  EXPECT_EQ(form->BuffSzBox->currentIndex(), 2);
  form->ApplyBtnClick();
  EXPECT_EQ(sys->BufSz, 16384);
  // No entry of the box matches 5000, so nothing is selected. Apply must then leave the number as
  // it is and not store a value derived from index -1, whereas 16384 above goes through entry 2.
  sys->BufSz = 5000;
  form->FormShow();
  EXPECT_EQ(form->BuffSzBox->currentIndex(), -1);
  form->ApplyBtnClick();
  EXPECT_EQ(sys->BufSz, 5000);
}

TEST_F(OptionsTest, NonAdministratorSeesOnlyTheWarningAndOwnerStaysWritten) {
  user->Administrator = false;
  owner->First_Name = "Olga";
  form->FormShow();
  // isHidden() looks at the panel's own state, so it works although the dialog has not been opened
  // on screen.
  EXPECT_TRUE(form->AdminPanel->isHidden());
  form->ApplyBtnClick();
  EXPECT_EQ(owner->First_Name, "Olga");
}

// The owner has one password: a password stored on one page only is the one of both, one typed on
// either page is the other's too, and Apply stores it in both places the login window reads.
// Only the session's administrator (who logged in as the owner) has the two joined: another
// person leaves the owner's password alone, also under the owner's alias.
TEST_F(OptionsTest, GuardedTheOwnersPasswordIsOneOnBothPages) {
  // The password field is the last edit on each of the two pages.
  QLineEdit* own = form->UserEds.back();
  QLineEdit* admin = form->AdmEds.back();
  // Differs from the fixture's user name "tester" in case alone, so the second round covers a
  // person who bears the owner's alias without being administrator.
  owner->Alias = "TESTER";
  for (const bool administrator : {true, false}) {
    SCOPED_TRACE(administrator);
    user->Administrator = administrator;
    // With the owner's password empty and the user's set, a filled field on the administrator page
    // can come just from joining the two.
    owner->Password.SetText("");
    user->Password.SetText("mine");
    form->FormShow();
    EXPECT_EQ(admin->text().isEmpty(), !administrator);
    own->selectAll();
    QTest::keyClicks(own, "new");
    EXPECT_EQ(admin->text().toStdString(), administrator ? "new" : "");
    form->ApplyBtnClick();
    EXPECT_TRUE(user->Password.Matches("new"));
    EXPECT_EQ(owner->Password.IsSet(), administrator);
    EXPECT_EQ(owner->Password.Matches("new"), administrator);
  }
  // The same joining in the other direction: typed on the administrator page, the password must
  // reach the user's settings as well.
  user->Administrator = true;
  form->FormShow();
  admin->selectAll();
  QTest::keyClicks(admin, "adm");
  form->ApplyBtnClick();
  EXPECT_TRUE(owner->Password.Matches("adm"));
  EXPECT_EQ(user->Password, owner->Password);
}

// A password set shows as a stand-in, never as its text: left alone it stays as it was, also
// through Apply; cleared, the password is taken away.
TEST_F(OptionsTest, NobodyElseLoginAPasswordShowsAsAStandIn) {
  user->Password.SetText("mine");
  form->FormShow();
  QLineEdit* own = form->UserEds.back();
  EXPECT_FALSE(own->text().isEmpty());
  EXPECT_NE(own->text(), QString("mine"));
  const TPassword before = user->Password;
  form->ApplyBtnClick();
  EXPECT_EQ(user->Password, before);
  own->selectAll();
  // A real key press is used because it counts as an edit in QLineEdit and emits textEdited(),
  // which setText() does not.
  QTest::keyClick(own, Qt::Key_Delete);
  form->ApplyBtnClick();
  EXPECT_FALSE(user->Password.IsSet());
}

TEST_F(OptionsTest, SaveCurrentUserSettingsOff) {
  form->FormShow();
  form->CUserSaveChk->setChecked(false);
  form->ApplyBtnClick();
  EXPECT_FALSE(user->StoreSettings);
}

TEST_F(OptionsTest, CancelThenApplyStoresNothingOfTheCancelledEdits) {
  form->FormShow();
  form->UserEds[0]->setText("Cancelled");
  form->StartRadios[5]->setChecked(true);
  // Inverted from the stored value, so it is a real change whatever the default is.
  form->LowercaseChk->setChecked(!user->SyntaxOpt.Lowercase);
  form->ESIChk->setChecked(true);
  form->CancelBtnClick();
  // The copy is made after Cancel, so the checks below cover what the reopened form and its Apply
  // write.
  const TCurrentUser before = *user;
  const int preProcess = sys->PreProcess;
  // This refill is what drops the cancelled edits: the same form object is used again, and Apply
  // stores whatever its controls hold.
  form->FormShow();
  form->ApplyBtnClick();
  EXPECT_EQ(user->First_Name, before.First_Name);
  EXPECT_EQ(user->DoOnStart, before.DoOnStart);
  EXPECT_EQ(user->SyntaxOpt, before.SyntaxOpt);
  EXPECT_EQ(sys->PreProcess, preProcess);
}

TEST_F(OptionsTest, ApplyThenReopenShowsAppliedValues) {
  form->FormShow();
  form->UserEds[0]->setText("Ivan");
  // Thirty characters are typed and the password matches the first twenty, so the excess is
  // dropped while the rest is stored.
  QTest::keyClicks(form->UserEds[12], QString(30, 'p'));
  form->StartRadios[4]->setChecked(true);
  form->ApplyBtnClick();
  EXPECT_EQ(user->First_Name, "Ivan");
  EXPECT_EQ(user->DoOnStart, 4);
  EXPECT_TRUE(user->Password.Matches(std::string(20, 'p')));
  form->FormShow();
  EXPECT_EQ(form->UserEds[0]->text(), "Ivan");
  EXPECT_TRUE(form->StartRadios[4]->isChecked());
}

TEST_F(OptionsTest, BrowseButtonsFillTheConfigFile) {
  // One answer is queued for two clicks; the second click finds none and counts as cancelled. The
  // path is answered with backslashes and shown with slashes.
  testenv::Desktop().fileAnswers.push_back({"\\tmp\\profiles.ini"});
  form->BrowsePathBtnClick();
  EXPECT_EQ(form->ConfFileNameEd->text(), "/tmp/profiles.ini");
  EXPECT_EQ(testenv::Desktop().fileDialogs.back().Filter, "Файлы настроек (*.ini)|*.ini|"_w);
  form->BrowsePathBtnClick();  // cancelled: the text stays
  EXPECT_EQ(form->ConfFileNameEd->text(), "/tmp/profiles.ini");
}

// A profiles file typed that is not there is said, and the one in use stays until it is.
TEST_F(OptionsTest, SaidRightAMissingConfigFileIsSaidAndTheOneInUseStays) {
  const std::string folder = testenv::FreshDir("said-profiles");
  const std::string inUse = folder + "office.ini", typed = folder + "team.ini";
  ASSERT_TRUE(WriteFileBytes(inUse, ""));
  form->FormShow();
  form->ConfFileNameEd->setText(files::ShownPath(inUse));
  form->ApplyBtnClick();
  ASSERT_EQ(owner->ProfilesFile, inUse);
  // An existing file is accepted without a message, so the single message counted further down
  // belongs to the missing one.
  ASSERT_TRUE(testenv::Desktop().shown.empty());

  form->ConfFileNameEd->setText(files::ShownPath(typed));
  form->ApplyBtnClick();
  EXPECT_EQ(owner->ProfilesFile, inUse);
  // The refused Apply also puts the path in use back into the field, which is why the test has to
  // type the new path again afterwards.
  EXPECT_EQ(files::TypedPath(form->ConfFileNameEd->text()), inUse);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Файл профилей "_w + files::ShownPathText(typed) +
                                                  " не найден: остаётся прежний "_w +
                                                  files::ShownPathText(inUse) + ".");

  ASSERT_TRUE(WriteFileBytes(typed, ""));
  form->ConfFileNameEd->setText(files::ShownPath(typed));
  form->ApplyBtnClick();
  EXPECT_EQ(owner->ProfilesFile, typed);
}

// The start applies the stored settings without making the dialog; the first "Options" makes it
// filled from the live settings, and later ones show that same dialog.
TEST_F(OptionsTest, DialogIsMadeFilledAtItsFirstShowingAndKept) {
  // Set before the dialog exists, so finding radio button 3 checked later proves that it was
  // filled from the live settings when made.
  user->DoOnStart = 3;
  const TOptionsLauncher launcher;
  ASSERT_TRUE(Launchers().count("LoadOptions"));
  Launchers()["LoadOptions"](TLaunchPlace{});
  EXPECT_EQ(launcher.Dialog(), nullptr);
  std::vector<TPrefForm*> shown;
  // One answer is queued for each showing. Both return Rejected, so the settings stay as they were
  // for the second look.
  for (int i = 0; i < 2; ++i)
    testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
      auto& made = static_cast<TPrefForm&>(dialog);
      shown.push_back(&made);
      EXPECT_EQ(files::TypedPath(made.ConfFileNameEd->text()), owner->ProfilesFile);
      EXPECT_TRUE(made.StartRadios[3]->isChecked());
      EXPECT_EQ(made.LangListAC->count(), 10);
      return QDialog::Rejected;
    });
  for (int i = 0; i < 2; ++i) Launchers()["Options"](TLaunchPlace{});
  ASSERT_EQ(shown.size(), 2u);
  // Both showings and the launcher give the same address, so the dialog was made once and kept.
  EXPECT_EQ(shown[0], launcher.Dialog());
  EXPECT_EQ(shown[1], shown[0]);
}

// In Russian, every page together with the dialog's own buttons gives each "&" letter once.
TEST_F(OptionsTest, EachPageUsesEachAccessLetterOnce) {
  const std::unique_ptr<TMemIniFile> russian = OpenLanguageFile("Russian.ini");
  ASSERT_NE(russian, nullptr);
  // The language file is needed while FormShow runs. The pointer is cleared right after, since the
  // object belongs to this test.
  Program().LanguageIni = russian.get();
  form->FormShow();
  Program().LanguageIni = nullptr;
  for (int page = 0; page < TPrefForm::kPageCount; ++page) {
    SCOPED_TRACE(page);
    // The letters are checked page by page because the pages share the dialog's buttons but are
    // not seen together: two pages may use the same letter.
    form->ShowPage(page);
    ExpectAccessLettersOnce(*form);
  }
}
