// Pages take the highlighter of their language, the editor-mode box switches it, and the word
// wrap button wraps the active page and shows the wrap of the page in front.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QTabWidget>

#include "barsext/items/imagecombo.h"
#include "editor/highlighters/highlighter.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

class HighlightingTest : public ShellTest {};

std::string HighlighterName(const TMyEdit* editor) {
  return editor->Highlighter() ? editor->Highlighter()->objectName().toStdString() : "none";
}

TEST_F(HighlightingTest, PagesFollowTheirLanguageAndTheEditorModeBox) {
  auto form = StartWithoutPages();
  const FixtureSite site = MakeFixtureSite("highlighting");
  form->OpenDocument(site.project);
  const std::pair<std::string, std::string> pages[] = {
      {site.page, "MultiHTML"}, {site.style, "CSShl"}, {site.notes, "none"}};
  for (const auto& [file, highlighter] : pages) {
    SCOPED_TRACE(file);
    form->OpenDocument(file);
    ASSERT_NE(form->ActiveEditor(), nullptr);
    EXPECT_EQ(HighlighterName(form->ActiveEditor()), highlighter);
  }

  TbxBarImageCombo* box = form->Bars().EditorModeBox();
  ASSERT_NE(box, nullptr);
  const std::pair<int, std::string> modes[] = {
      {8, "SQLhl"}, {10, "Pashl"}, {2, "CSShl"}, {0, "none"}};
  for (const auto& [item, highlighter] : modes) {
    box->SetItemIndex(item);
    EXPECT_EQ(HighlighterName(form->ActiveEditor()), highlighter) << item;
  }

  // "&Word Wrap" sets the active page's soft wrap from the button.
  form->Commands().SetChecked("WWBtn", true);
  form->Commands().Run("WWBtn");
  EXPECT_TRUE(form->ActiveEditor()->WordWrap());
  form->Commands().SetChecked("WWBtn", false);
  form->Commands().Run("WWBtn");
  EXPECT_FALSE(form->ActiveEditor()->WordWrap());
  // The button shows the wrap of the page that comes to the front.
  form->Action("WWBtn")->DirectClick();
  ASSERT_TRUE(form->ActiveEditor()->WordWrap());
  auto* tabs = form->findChild<QTabWidget*>("EditPages");
  const int wrapped = tabs->currentIndex();
  tabs->setCurrentIndex(wrapped == 0 ? 1 : 0);
  EXPECT_FALSE(form->ActiveEditor()->WordWrap());
  EXPECT_FALSE(form->Action("WWBtn")->Down());
  tabs->setCurrentIndex(wrapped);
  EXPECT_TRUE(form->Action("WWBtn")->Down());
  form->Action("WWBtn")->DirectClick();
  EXPECT_FALSE(form->ActiveEditor()->WordWrap());

  // Without the advanced option HTML pages take the plain HTML highlighter.
  Program().CurrentUser->EditorOpt.AdvHL = false;
  form->MainCommands().Format().ModeBoxChange(1);
  EXPECT_EQ(HighlighterName(form->ActiveEditor()), "HTMLhl");
  DropPages(*form);
  Close(form);
}

}  // namespace
}  // namespace shelltest
