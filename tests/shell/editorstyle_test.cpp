// The Format menu's boxes in the main window: the editor style's colour and font combos write
// the user's editor options as picked (system colours included) and reach every page; the
// editor mode box shows each mode's picture and follows the active page; the Format bar offers
// both sub-menus.
#include <set>

#include "barsext/items/colorcombo.h"
#include "barsext/items/fontnamecombo.h"
#include "barsext/items/imagecombo.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shell/views/editorstyle.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class EditorStyleMenuTest : public ShellTest {
 protected:
  static TEditorOpt& Options() { return Program().CurrentUser->EditorOpt; }
  static void OpenStyleMenu(TMainForm& form) { form.MenuOf("Format/Editor &Style")->Popup(); }
};

TEST_F(EditorStyleMenuTest, PickedColoursAndFontReachThePagesAndComeBackBitForBit) {
  auto form = Start();
  ASSERT_GT(form->PageCount(), 0);
  Options().DefaultAttr.Background = 0x800000;
  Options().DefaultAttr.Foreground = clWindowText;
  OpenStyleMenu(*form);
  TEditorStyleMenu& style = form->Views().EditorStyleMenu();
  EXPECT_EQ(style.FGColorBox->ItemIndex(), 0);  // the automatic entry

  // The automatic background is the window's colour, kept as the system colour it is.
  style.BGColorBox->SetItemIndex(0);
  EXPECT_EQ(Options().DefaultAttr.Background, 0xFF000005u);
  EXPECT_EQ(Options().DefaultAttr.Foreground, 0xFF000008u);
  // A colour of the colour dialog, an entry of none.
  testenv::Desktop().colorAnswers = {0x123456};
  style.FGColorBox->Click();
  EXPECT_EQ(style.FGColorBox->ItemIndex(), -1);
  EXPECT_EQ(Options().DefaultAttr.Foreground, 0x123456u);
  EXPECT_EQ(Options().DefaultAttr.Background, clWindow);
  // A family of the font dialog; the list's own, whatever the machine has.
  const std::string family = style.EFSMFontBox->Items().front();
  testenv::Desktop().fontAnswers = {family};
  style.EFSMFontBox->Click();
  EXPECT_EQ(Options().FontName, family);
  for (int i = 0; i < form->PageCount(); ++i) {
    EXPECT_EQ(form->PageEditor(i)->Color(), clWindow);
    EXPECT_EQ(form->PageEditor(i)->FontColor(), 0x123456u);
    EXPECT_EQ(wintext::FromQt(form->PageEditor(i)->Font().family()), family);
  }
  DropPages(*form);
  ASSERT_TRUE(Close(form));

  form = Start();
  EXPECT_EQ(Options().DefaultAttr.Background, 0xFF000005u);
  EXPECT_EQ(Options().DefaultAttr.Foreground, 0x123456u);
  EXPECT_EQ(Options().FontName, family);
  OpenStyleMenu(*form);
  TEditorStyleMenu& again = form->Views().EditorStyleMenu();
  EXPECT_EQ(again.BGColorBox->ItemIndex(), 0);
  EXPECT_EQ(again.Background(), 0xFF000005u);
  EXPECT_EQ(again.FGColorBox->ItemIndex(), -1);
  EXPECT_EQ(again.Foreground(), 0x123456u);
  EXPECT_EQ(again.FontName(), family);
  // Filling the boxes wrote nothing back.
  EXPECT_EQ(Options().DefaultAttr.Background, 0xFF000005u);
  DropPages(*form);
  Close(form);
}

// The colour names come from the framework's texts, which read Russian before the boxes exist.
TEST_F(EditorStyleMenuTest, ColourBoxesNameTheirEntriesInRussian) {
  auto form = StartWithoutPages();
  for (const TbxBarColorCombo* box :
       {form->Views().EditorStyleMenu().BGColorBox, form->Views().EditorStyleMenu().FGColorBox}) {
    EXPECT_EQ(wintext::ToQt(box->Items()[0]), QString::fromUtf8("(авто)"));
    EXPECT_EQ(wintext::ToQt(box->Items()[1]), QString::fromUtf8("Чёрный"));
    EXPECT_EQ(wintext::ToQt(box->CustomColorText()), QString::fromUtf8("(другой)"));
  }
  Close(form);
}

class EditorModeBoxTest : public SiteTest {};

TEST_F(EditorModeBoxTest, EntriesShowTheirOwnPicturesAndTheBoxFollowsTheActivePage) {
  TbxBarImageCombo* box = form->Bars().EditorModeBox();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->Items().size(), 11u);
  EXPECT_EQ(box->DropDownCount, 11);
  ASSERT_NE(box->Images(), nullptr);
  std::set<QRgb> pictures;  // a pixel of each band tells the pictures apart
  for (int item = 0; item < 11; ++item) {
    const QImage picture = box->Images()->Image(box->ImageIndexes(item));
    ASSERT_FALSE(picture.isNull()) << item;
    pictures.insert(picture.pixel(7, 2));
  }
  EXPECT_EQ(pictures.size(), 11u);

  // The HTML page, the style sheet and the text file, each in its mode.
  form->OpenDocument(site.index);
  form->OpenDocument(site.style);
  form->OpenDocument(site.notes);
  const std::pair<TMyEdit*, int> pages[] = {{form->PageEditor(form->PageCount() - 3), 1},
                                            {form->PageEditor(form->PageCount() - 2), 2},
                                            {form->PageEditor(form->PageCount() - 1), 0}};
  for (const auto& [page, item] : pages) {
    form->Pages().SetActivePage(page);
    EXPECT_EQ(box->ItemIndex(), item);
    EXPECT_EQ(box->Text(), box->Items()[item]);
  }
  // Showing a page's mode changed no page.
  EXPECT_EQ(pages[0].first->FLangIndex, 0);
  EXPECT_EQ(pages[2].first->FLangIndex, -1);
}

TEST_F(EditorModeBoxTest, FormatBarOffersTheEditorModeAndStyleMenus) {
  const TbxBar* bar = form->Bar("Format");
  ASSERT_EQ(bar->ItemLinks().Count(), 2);
  EXPECT_EQ(bar->ItemLinks().Items(0)->Item(), form->MenuOf("Format/&Editor Mode"));
  EXPECT_EQ(bar->ItemLinks().Items(1)->Item(), form->MenuOf("Format/Editor &Style"));
  EXPECT_TRUE(bar->Visible());
}

}  // namespace
}  // namespace shelltest
