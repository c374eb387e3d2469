// The language boxes show the language names as the language file translates them, while the
// user's options keep the English name that new pages take their language code from.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <functional>
#include <memory>

#include "authoring/filewiz/filewizform.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "site/newroot/newrootform.h"
#include "site/options/prefform.h"
#include "site/projprop/projpropform.h"
#include "tests/site/newproject_fixture.h"

namespace {

// A project in Windows-1251 with a template root, the user's options at their defaults (language
// "Russian") and the Russian language file loaded.
class LanguageBoxTest : public NewProjectTest {
 protected:
  // Everything the forms look up through Program() is put in place here, before a test builds its
  // first form.
  void SetUp() override {
    NewProjectTest::SetUp();
    const std::string folder = testenv::FreshDir("langbox");
    owner.ProfilesFile = folder + "profiles.ini";
    Program().FtpFolder = folder + "FTP";
    ForceDirectories(Program().FtpFolder);
    project = std::make_unique<TProject>("Site", "", folder + "site.bpj", "", true);
    project->SetRootDir(folder);
    project->Decoration.CodePage = 1251;
    project->Decoration.CodePageName = "Windows-1251";
    Program().CurrentProject = project.get();
    // Type 4 marks the template root, whose id the project must know. The folder is made from the
    // pointer AddRoot returns, since the local one is empty after the move.
    for (const auto& [alias, type] : {std::pair{"www", 0}, std::pair{"tpl", 4}}) {
      auto root = std::make_unique<TProjectRoot>();
      root->RootAlias = alias;
      root->RootDir = alias;
      root->RootType = type;
      TProjectRoot* added = project->AddRoot(std::move(root), true);
      ForceDirectories(added->FullFolder);
      if (type == 4) project->TemplateRootId = added->RootID;
    }
    // Program() gets only a plain pointer, so the fixture has to keep the language file alive. If
    // it can't be opened, the assertion ends SetUp and the test body doesn't run.
    russian = OpenLanguageFile("Russian.ini");
    ASSERT_NE(russian, nullptr);
    Program().LanguageIni = russian.get();
  }
  // The project goes before the base fixture is taken down. The language file stays until the
  // fixture object itself is destroyed, so LanguageIni remains valid during the teardown.
  void TearDown() override {
    project.reset();
    NewProjectTest::TearDown();
  }

  // The Options dialog as shown.
  std::unique_ptr<TPrefForm> Options() {
    // The settings are loaded before FormShow, which is called directly, so the dialog needn't be
    // put on the screen.
    auto form = std::make_unique<TPrefForm>();
    form->LoadAllSettings();
    form->FormShow();
    return form;
  }
  // Picks an item by the text the user sees. A missing name fails the test, but the assertion
  // returns only from this helper, so the caller carries on with the old choice.
  static void Choose(QComboBox* box, const std::string& shown) {
    const int index = box->findText(wintext::ToQt(shown));
    ASSERT_GE(index, 0) << std::string(shown);
    box->setCurrentIndex(index);
  }

  std::unique_ptr<TProject> project;
  std::unique_ptr<TMemIniFile> russian;
};

TEST_F(LanguageBoxTest, EveryLanguageBoxShowsTheStoredRussianTranslated) {
  // The table holds functions rather than ready forms, so each form is built in its own turn of
  // the loop, under its own trace, and is gone before the next one.
  const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> forms[] = {
      {"options", [this]() -> std::unique_ptr<QWidget> { return Options(); }},
      {"new project",
       [] {
         auto form = std::make_unique<TNewProjForm>();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"new root",
       [] {
         auto form = std::make_unique<TNewRootForm>(nullptr);
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"project properties", [] {
         auto form = std::make_unique<TProjPropForm>();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }}};
  for (const auto& [name, make] : forms) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QWidget> form = make();
    const auto* box = form->findChild<QComboBox*>("LangBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(wintext::FromQt(box->currentText()), "Русский"_w);
    // findText gives -1 when nothing matches: the English name must be replaced by the
    // translation, not listed beside it.
    EXPECT_EQ(box->findText("Russian"), -1);
    form->hide();
  }
}

TEST_F(LanguageBoxTest, ChoosingATranslatedLanguageKeepsItsEnglishNameForNewPages) {
  auto options = Options();
  Choose(options->LangBox, "Английский"_w);
  options->OkBtnClick();
  // The box held "Английский" when OK was clicked, yet the option gets the English name, which the
  // page made below depends on.
  EXPECT_EQ(user->SyntaxOpt.LangName, "English");

  // XHTML is switched on, and an XHTML doctype chosen below, because the check looks for xml:lang
  // together with lang. Both must be "en", which follows from the stored "English".
  user->SyntaxOpt.UseXHTML = true;
  TFileWizForm wizard;
  wizard.FTargetPath = testenv::FreshDir("langpage") + "page.htm";
  wizard.FormShow();
  // The wizard's pages aren't clicked through: the finished flag is set by hand and the page is
  // generated directly.
  wizard.FFinished = true;
  wizard.InsDocTypeChk->setChecked(true);
  wizard.DoctypeBox->setEditText("-//W3C//DTD XHTML 1.0 Strict//EN");
  ASSERT_TRUE(wizard.GenerateHTMLFile());
  EXPECT_NE(testenv::Slurp(wizard.FTargetPath).find("xml:lang=\"en\" lang=\"en\""),
            std::string::npos);
}

// A name typed into the box is kept as typed; a translated name that an earlier version stored
// is shown as its item and stored in English again.
TEST_F(LanguageBoxTest, TheOptionsBoxKeepsTypedNamesAndMendsTranslatedOnes) {
  // Each pair is the name in the options before the dialog opens and the name expected there after
  // OK. "Esperanto" passes through unchanged, while "Русский" comes back as "Russian".
  const std::pair<std::string, std::string> cases[] = {{"Esperanto", "Esperanto"},
                                                       {"Русский"_w, "Russian"}};
  for (const auto& [stored, kept] : cases) {
    SCOPED_TRACE(kept);
    // Set before Options() builds the dialog, since the box is filled from the stored name then.
    user->SyntaxOpt.LangName = stored;
    auto options = Options();
    // Both names are shown exactly as stored; they part only when OK writes the option back.
    EXPECT_EQ(wintext::FromQt(options->LangBox->currentText()), stored);
    options->OkBtnClick();
    EXPECT_EQ(user->SyntaxOpt.LangName, kept);
  }
}

}  // namespace
