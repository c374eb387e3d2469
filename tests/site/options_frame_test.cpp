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

#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "shellapi/shellservices.h"
#include "site/options/optionslauncher.h"
#include "tests/site/accessletters.h"
#include "tests/site/options_fixture.h"
#include "tests/support/test_env.h"

TEST_F(OptionsTest, TreeNodesMatchPagesAlsoAfterRenamedCaptions) {
  for (int pass = 0; pass < 2; ++pass) {
    int index = 0;
    for (QTreeWidgetItemIterator it(form->PrefTree); *it; ++it, ++index) {
      form->PrefTree->setCurrentItem(*it);
      EXPECT_EQ(form->PropBook->currentIndex(), index);
      (*it)->setText(0, QString("Renamed %1").arg(index));
    }
    EXPECT_EQ(index, TPrefForm::kPageCount);
  }
  EXPECT_EQ(form->PropBook->count(), TPrefForm::kPageCount);
}

TEST_F(OptionsTest, HelpContextOfTheShownPage) {
  const std::pair<int, int> cases[] = {{0, 850},  {3, 860},  {7, 895}, {12, 940},
                                       {13, 950}, {15, 950}, {17, 970}};
  for (const auto& [page, context] : cases) {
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
  form->UseXHTMLChk->click();
  for (QCheckBox* box :
       {form->LowercaseChk, form->MostCSSChk, form->InsDTDChk, form->InsDocTypeChk})
    EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_FALSE(form->LowercaseChk->isEnabled());
  form->UseXHTMLChk->click();
  EXPECT_TRUE(form->LowercaseChk->isChecked());
  EXPECT_TRUE(form->LowercaseChk->isEnabled());
  EXPECT_TRUE(form->MostCSSChk->isChecked());
}

TEST_F(OptionsTest, DoctypeCloseUpMovesTheDtdOnlyAfterAnEdit) {
  form->FormShow();
  form->DTDBox->setCurrentIndex(0);
  form->DoctypeBox->setCurrentIndex(3);
  emit form->DoctypeBox->activated(3);
  EXPECT_EQ(form->DTDBox->currentIndex(), 3);  // choosing an entry is an edit

  form->FormShow();
  form->DTDBox->setCurrentIndex(0);
  emit form->DoctypeBox->activated(form->DoctypeBox->currentIndex());
  EXPECT_EQ(form->DTDBox->currentIndex(), 0);
}

TEST_F(OptionsTest, SystemPageValuesOnApply) {
  struct Case {
    bool esi, always;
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
  EXPECT_TRUE(form->AdminPanel->isHidden());
  form->ApplyBtnClick();
  EXPECT_EQ(owner->First_Name, "Olga");
}

// The owner has one password: a password stored on one page only shows on both, one typed on
// either page is the other's too, and Apply stores it in both places the login window reads.
// Another person's Users page leaves the owner's password alone.
TEST_F(OptionsTest, GuardedTheOwnersPasswordIsOneOnBothPages) {
  QLineEdit* own = form->UserEds.back();
  QLineEdit* admin = form->AdmEds.back();
  for (const bool theOwner : {true, false}) {
    SCOPED_TRACE(theOwner);
    owner->Alias = theOwner ? "TESTER" : "boss";
    owner->Password.SetText("");
    user->Password.SetText("mine");
    form->FormShow();
    EXPECT_EQ(admin->text().toStdString(), theOwner ? "mine" : "");
    own->selectAll();
    QTest::keyClicks(own, "new");
    EXPECT_EQ(admin->text().toStdString(), theOwner ? "new" : "");
    form->ApplyBtnClick();
    EXPECT_EQ(user->Password.Text(), "new");
    EXPECT_EQ(owner->Password.Text(), theOwner ? "new" : "");
  }
  owner->Alias = "tester";
  form->FormShow();
  admin->selectAll();
  QTest::keyClicks(admin, "adm");
  form->ApplyBtnClick();
  EXPECT_EQ(user->Password.Text(), "adm");
  EXPECT_EQ(owner->Password.Text(), "adm");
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
  form->LowercaseChk->setChecked(!user->SyntaxOpt.Lowercase);
  form->ESIChk->setChecked(true);
  form->CancelBtnClick();
  const TCurrentUser before = *user;
  const int preProcess = sys->PreProcess;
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
  form->UserEds[12]->setText(QString(30, 'p'));
  form->StartRadios[4]->setChecked(true);
  form->ApplyBtnClick();
  EXPECT_EQ(user->First_Name, "Ivan");
  EXPECT_EQ(user->DoOnStart, 4);
  EXPECT_EQ(user->Password.Text().size(), 20u);
  form->FormShow();
  EXPECT_EQ(form->UserEds[0]->text(), "Ivan");
  EXPECT_TRUE(form->StartRadios[4]->isChecked());
}

TEST_F(OptionsTest, BrowseButtonsFillTheConfigFile) {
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
  ASSERT_TRUE(testenv::Desktop().shown.empty());

  form->ConfFileNameEd->setText(files::ShownPath(typed));
  form->ApplyBtnClick();
  EXPECT_EQ(owner->ProfilesFile, inUse);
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
  user->DoOnStart = 3;
  const TOptionsLauncher launcher;
  ASSERT_TRUE(Launchers().count("LoadOptions"));
  Launchers()["LoadOptions"](TLaunchPlace{});
  EXPECT_EQ(launcher.Dialog(), nullptr);
  std::vector<TPrefForm*> shown;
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
  EXPECT_EQ(shown[0], launcher.Dialog());
  EXPECT_EQ(shown[1], shown[0]);
}

// In Russian, every page together with the dialog's own buttons gives each "&" letter once.
TEST_F(OptionsTest, EachPageUsesEachAccessLetterOnce) {
  const std::unique_ptr<TMemIniFile> russian = OpenLanguageFile("Russian.ini");
  ASSERT_NE(russian, nullptr);
  Program().LanguageIni = russian.get();
  form->FormShow();
  Program().LanguageIni = nullptr;
  for (int page = 0; page < TPrefForm::kPageCount; ++page) {
    SCOPED_TRACE(page);
    form->ShowPage(page);
    ExpectAccessLettersOnce(*form);
  }
}
