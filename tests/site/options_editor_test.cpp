// The Options dialog's Editor and Highlighting pages and how Apply reaches the main window.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QSpinBox>

#include "editor/highlighters/highlighter.h"
#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_languages.h"
#include "flatcombo/fontnamecombobox.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/style/fontfamilies.h"
#include "project/settings/user.h"
#include "shellapi/optionsview.h"
#include "shellapi/shellservices.h"
#include "site/options/colorbutton.h"
#include "tests/site/options_fixture.h"

namespace {

// Language row of the dialog to the stored languages.
constexpr TEditorLanguage kRowLanguage[] = {elHTML, elCSS,  elJS,  elVBS, elPHP,
                                            elPERL, elJAVA, elSQL, elCPP, elPAS};

// Two open pages and nothing else of the main window.
class TwoPages : public IShellServices {
 public:
  // The shell is declared as a non-const local in the tests, so writing to these editors through
  // the cast in PageEditor is well defined.
  TMyEdit pages[2];
  int PageCount() const override { return 2; }
  // The interface makes this a const method that returns a writable editor, hence the cast.
  // PageCount and this method must agree: index is 0 or 1, with no check here.
  TMyEdit* PageEditor(int index) const override { return const_cast<TMyEdit*>(&pages[index]); }
  // The null, false and empty answers below fill in the rest of the interface, so a test sees just
  // what Apply does to the two pages.
  TMyEdit* ActiveEditor() const override { return nullptr; }
  TMyEdit* EditorOfUnit(const TUnit&) const override { return nullptr; }
  void OpenDocument(const std::string&) override {}
  bool OpenFilePage(const std::string&, int, int) override { return false; }
  bool SaveEditor(TMyEdit*, bool) override { return false; }
  bool SaveEditorAs() override { return false; }
  bool ClosePage(TMyEdit*, bool, bool) override { return false; }
  void InsertTagPair(const std::string&, const std::string&, int, int, bool) override {}
  void MoveCaretBy(int, int) override {}
  void InsertColor(const std::string&) override {}
  QTreeWidgetItem* FindRootNodeById(int) const override { return nullptr; }
  QTreeWidgetItem* FindUnitNode(int, int) const override { return nullptr; }
  QTreeWidgetItem* FindRootNode(int) const override { return nullptr; }
  QTreeWidgetItem* FindFolderNode(int, const std::string&) const override { return nullptr; }
  QTreeWidgetItem* FindLocationNode(int, const std::string&, const std::string&) const override {
    return nullptr;
  }
  void AddMessage(const std::string&, const std::string&, int, int, int, int) override {}
  void ShowSource(const std::string&, const std::string&) override {}
};

}  // namespace

// The outer index of rowNames is the row in AttrList, not the language, because the same row holds
// a comparable element in different languages. An empty list means that the name is not checked;
// several names mean that either will do. A row past the tenth that has an attribute needs an
// entry here too, since the table is indexed without a bound check.
TEST_F(OptionsTest, ElementRowsFollowTheUsedStylesAndMapToNamedAttributes) {
  const std::vector<std::vector<std::string>> rowNames = {
      {},
      {"Identifier", "Property"},
      {},
      {"Symbol"},
      {"Value", "String"},
      {"Escape Ampersand", "Number"},
      {"Variable", "Assembler", "Undefined Property", "Unknown Word", "Event", "Invalid Symbol"},
      {"Color Value", "Preprocessor", "Documentation", "Operator", "Function",
       "Non-reserved Keyword"},
      {"Illegal Char", "Data Type"},
      {"PL/SQL Reserved Word"}};
  for (int language = 0; language < 10; ++language) {
    form->LangList->setCurrentRow(language);
    // The handler runs after the row is set, so that it fills AttrList for the new language.
    form->LangListClick();
    const int count = user->EditorOpt.Langs[kRowLanguage[language]].Count;
    // The list has at least five rows: a language with Count 3 still shows 5, while one with Count
    // 9 shows 9. The surplus rows have no attribute behind them and are expected to be disabled
    // below.
    EXPECT_EQ(form->AttrList->count(), std::max(count, 5)) << language;
    const TCodeCustomHighlighter& hl = *form->DialogHighlighter(language);
    for (int row = 0; row < form->AttrList->count(); ++row) {
      const TCodeHighlighterAttributes* attribute = TPrefForm::AttributeOfRow(hl, row);
      const bool enabled = form->AttrList->item(row)->flags() & Qt::ItemIsEnabled;
      EXPECT_EQ(enabled, attribute != nullptr) << language << " " << row;
      // The null test has to stay ahead of the name lookup, which dereferences the attribute.
      if (!attribute || rowNames[row].empty()) continue;
      const auto& names = rowNames[row];
      EXPECT_NE(std::find(names.begin(), names.end(), attribute->Name()), names.end());
    }
  }
}

// A new user starts from the owner's section of the shipped profiles file; since the dialog
// hands stored styles to the highlighters as they stand ("not set" included), that section must
// hold each element's style as its highlighter is built.
TEST(ShippedProfile, ElementStylesAreTheHighlightersOwn) {
  // This test runs without the fixture, so it reads the file beside the program and not a
  // temporary one. The load is asserted because comparing a TEditorOpt that was not filled would
  // say nothing about the file.
  const TMemIniFile ini(files::ProgramDir() + "init\\profiles.ini");
  TEditorOpt shipped;
  ASSERT_TRUE(shipped.LoadFromIni(ini, kOwnerSection, ""));
  const auto highlighters = MakeLanguageHighlighters();
  // Two index spaces meet in this loop: highlighters go by dialog row, Langs by TEditorLanguage.
  // kRowLanguage translates between them, and a new language has to be added at the same position
  // in both.
  for (int language = 0; language < 10; ++language) {
    const TFontOpts& styles = shipped.Langs[kRowLanguage[language]];
    for (int row = 0; row < styles.Count; ++row) {
      const TCodeHighlighterAttributes* own =
          TPrefForm::AttributeOfRow(*highlighters[language], row);
      if (!own) continue;
      // The font name is left empty because a highlighter attribute supplies just colours and
      // style. Comparing the StoredForm results checks the styles in the form they are stored.
      const TFontOpt expected("", own->Background(), own->Foreground(), own->Style() & fsBold,
                              own->Style() & fsItalic);
      EXPECT_EQ(styles.Attrs[row].StoredForm(), expected.StoredForm())
          << TEditorOpt::kLanguageKeys[kRowLanguage[language]] << " row " << row << " ("
          << own->Name() << ")";
    }
  }
}

TEST_F(OptionsTest, CssTextRowTakesValueEvenAfterString) {
  TCodeCssHighlighter css;  // holds "String" before "Value"
  bool hasString = false;
  for (int i = 0; i < css.GetAttributeCount(); ++i)
    hasString |= css.GetAttribute(i)->Name() == "String";
  // Without a "String" attribute in the highlighter the lookup for row 4 would have no choice to
  // make, and the check below would pass for the wrong reason.
  ASSERT_TRUE(hasString);
  ASSERT_NE(TPrefForm::AttributeOfRow(css, 4), nullptr);
  EXPECT_EQ(TPrefForm::AttributeOfRow(css, 4)->Name(), "Value");
}

TEST_F(OptionsTest, RightEdgeOffStoresZeroAndClearsWrapping) {
  user->EditorOpt.RightEdge = 60;
  user->EditorOpt.BreakLine = true;
  user->EditorOpt.WrapOnLoad = true;
  // The fixture has already loaded the form from the old values, so FormShow is needed to bring
  // the three settings above into the controls.
  form->FormShow();
  EXPECT_TRUE(form->BreakFileChk->isChecked());
  // Just this box is changed. Zero is how "no right edge" is stored, so 60 becomes 0, and both
  // wrapping settings go off with it although their own boxes were not touched.
  form->RightEdgeChk->setChecked(false);
  form->ApplyBtnClick();
  EXPECT_EQ(user->EditorOpt.RightEdge, 0);
  EXPECT_FALSE(user->EditorOpt.BreakLine);
  EXPECT_FALSE(user->EditorOpt.WrapOnLoad);
}

TEST_F(OptionsTest, BoldItalicsRoundTripAndHighlightingEditsReachApply) {
  user->EditorOpt.DefaultAttr.Bold = true;
  user->EditorOpt.DefaultAttr.Italic = true;
  form->FormShow();
  EXPECT_EQ(form->DefFontStyleBox->currentText(), "Bold Italics");
  form->ApplyBtnClick();
  EXPECT_TRUE(user->EditorOpt.DefaultAttr.Bold);
  EXPECT_TRUE(user->EditorOpt.DefaultAttr.Italic);

  form->FormShow();
  form->LangList->setCurrentRow(1);  // CSS
  form->LangListClick();
  form->AttrList->setCurrentRow(0);
  form->AttrListClick();
  form->FgColorBox->SetColor(0x0000FF);
  // Entry 3 stands for bold and italic together, as the check on the stored style below shows.
  form->FontStyleBox->setCurrentIndex(3);
  // Called by hand once both boxes are set; it moves their values into the style of the selected
  // element, here row 0 of CSS.
  form->ChangeAttr();
  TCodeCssHighlighter mainCss;
  // The hook hands out the main window's highlighter by dialog row. It gives one for row 1 and
  // null for the others, so Apply has to cope with languages that have none.
  OptionsViewHooks().Highlighter = [&](int language) {
    return language == 1 ? static_cast<TCodeCustomHighlighter*>(&mainCss) : nullptr;
  };
  form->ApplyBtnClick();
  // The lambda holds mainCss by reference, so the hook is emptied before that local goes away.
  OptionsViewHooks().Highlighter = nullptr;
  // The dialog's row 1 arrives under elCSS, which shows that the row was translated to the stored
  // language.
  const TFontOpt& comment = user->EditorOpt.Langs[elCSS].Attrs[0];
  EXPECT_EQ(comment.Foreground, 0x0000FFu);
  EXPECT_TRUE(comment.Bold && comment.Italic);
  EXPECT_EQ(mainCss.GetRoleAttribute(kRoleComment)->Foreground(), 0x0000FFu);
}

TEST_F(OptionsTest, ApplyReachesEveryOpenPage) {
  TwoPages shell;
  // Shell() holds a plain pointer to a local. It is set back to null after Apply, while the object
  // is still alive for the checks on its pages.
  Shell() = &shell;
  form->FormShow();
  // A child on a page that is not the current one counts as hidden even relative to the form, so
  // the right page has to be in front before isVisibleTo is asked.
  form->ShowPage(3);
  ASSERT_TRUE(form->RightEdgeSzSpn->isVisibleTo(form.get()));  // the column is the user's to set
  form->RightEdgeChk->setChecked(true);
  form->RightEdgeSzSpn->setValue(72);
  form->DefFontSizeSpn->setValue(14);
  form->ApplyBtnClick();
  Shell() = nullptr;
  for (const TMyEdit& page : shell.pages) {
    EXPECT_EQ(page.RightEdge(), 72);
    EXPECT_EQ(page.Font().pointSize(), 14);
  }
}

TEST_F(OptionsTest, CharactersAsSeenApplyWithNothingChangedChangesNothing) {
  // The replaced source makes the result independent of the fonts on the machine: one family
  // exists, and "Courier New" is missing.
  fontfamilies::SetFontFamilySource([] {
    return std::vector<fontfamilies::TFontFamily>{{"Mono One", true, true}};
  });
  user->EditorOpt.FontName = "Courier New";  // not installed
  const TEditorOpt before = user->EditorOpt;
  TwoPages shell;
  Shell() = &shell;
  // Taken before Apply, so the line height of an editor that has not been given settings is
  // compared with the one Apply leaves.
  const int pitch = shell.pages[0].LineHeight();
  form->FormShow();
  form->ApplyBtnClick();
  Shell() = nullptr;
  EXPECT_EQ(user->EditorOpt, before);
  EXPECT_EQ(shell.pages[0].LineHeight(), pitch);
  // A name the system lacks is shown in the system's fixed-width font; one it has, as named.
  const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  EXPECT_EQ(shell.pages[0].Font().family(), fixed);
  EXPECT_EQ(fontfamilies::FamilyOrSystemFixed("Courier New"), fixed);
  // The lower-case spelling is found and comes back as it was given: the lookup ignores case but
  // does not replace the name with the installed spelling.
  EXPECT_EQ(fontfamilies::FamilyOrSystemFixed("mono one"), "mono one");
  // A name the user picks is kept.
  form->FormShow();
  form->DefFontNameBox->SetFontName("Mono One");
  form->ApplyBtnClick();
  EXPECT_EQ(user->EditorOpt.FontName, "Mono One");
  // The source is shared by the whole program, so the replacement is removed before other tests
  // run.
  fontfamilies::SetFontFamilySource(nullptr);
}
