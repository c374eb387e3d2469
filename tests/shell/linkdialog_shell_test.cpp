// The link dialog driven on a real page of the real main window: the element, the caret, one
// Undo, the address history, shortcut files and links to local files.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>

#include "authoring/common/historyfile.h"
#include "authoring/launchers.h"
#include "authoring/link/linkform.h"
#include "controls/bookmarks/addresspopup.h"
#include "controls/bookmarks/bookmarkloader.h"
#include "platform/files/files.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "tests/shell/page_dialog_fixture.h"
#include "tests/support/bookmark_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

// The cast is unchecked, so the dialog passed in has to be the TLinkForm that Run opened as
// LinkDialog.
TLinkForm& Link(QDialog& d) { return static_cast<TLinkForm&>(d); }

// A test prepares a page, queues scripted file answers where it needs them, and hands RunLink a
// function that fills in the dialog. What concerns the open dialog is checked inside that
// function, what concerns the page or the stored history after RunLink.
class LinkDialogShellTest : public PageDialogTest {
 protected:
  // Runs the dialog with the driver and presses OK.
  void RunLink(std::function<void(TLinkForm&)> set, const std::string& text = "") {
    Run(
        "LinkDialog",
        [set](QDialog& d) {
          set(Link(d));
          Link(d).OkBtn->click();
        },
        text);
  }
  std::vector<std::string> History() {
    // A fresh THistoryFile is loaded here, so the result is what the dialog runs left in storage
    // and not a list held by a form.
    THistoryFile history("lasturi.dat", 0, true);
    history.Load();
    return history.Entries;
  }
};

TEST_F(LinkDialogShellTest, Elements) {
  struct Row {
    const char* name;
    bool lower, xhtml;
    std::function<void(TLinkForm&)> set;
    const char* expected;
    bool caretPastClose = false;  // after "</A>", else before it
  };
  const std::vector<Row> rows = {
      {"mailto with text", false, false,
       [](TLinkForm& f) {
         f.Address->TypeBox->setEditText("mailto:");
         f.Address->URLEd->setEditText("a@b.c");
         f.TextEd->setText("T");
       },
       "<div><A HREF=\"mailto:a@b.c\">T</A></div>"},
      {"ID repeated as NAME", false, false,
       [](TLinkForm& f) {
         f.Address->URLEd->setEditText("h.html");
         f.IdEd->setText("top");
         f.AndNameChk->setChecked(true);
       },
       "<div><A ID=\"top\" NAME=\"top\" HREF=\"http://h.html\">word</A></div>"},
      {"all attributes in order, a quote in the tooltip", false, false,
       [](TLinkForm& f) {
         f.Address->URLEd->setEditText("s");
         f.TextEd->setText("t");
         f.CSSClassEd->setText("c");
         f.IdEd->setText("i");
         f.TitleEd->setText("say \"hi\"");
         f.TargetBox->setEditText("_blank");
       },
       "<div><A CLASS=\"c\" ID=\"i\" TITLE=\"say &quot;hi&quot;\" TARGET=\"_blank\" "
       "HREF=\"http://s\">t</A></div>"},
      {"lower case and XHTML", true, true,
       [](TLinkForm& f) {
         f.Address->URLEd->setEditText("s");
         f.TextEd->setText("t");
       },
       "<div><a href=\"http://s\">t</a></div>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Syntax(row.lower, row.xhtml);
    TMyEdit* page = Page("<div>word</div>", 6, 10);
    RunLink(row.set, "");
    EXPECT_EQ(page->GetText(), row.expected);
    EXPECT_LT(TidyStatus(page->GetText()), 2);
    const std::string text = page->GetText();
    // find counts from 0 and the caret from 1, and the closing tag has four characters, so the
    // column just past it is close + 5. In the mailto row the tag starts at index 29 and the caret
    // stands at 34.
    const int close = static_cast<int>(text.find(row.lower ? "</a>" : "</A>"));
    EXPECT_EQ(page->CaretXY().Char, close + 5);
    EXPECT_EQ(page->GetSelText(), "");
    // Comes after the other checks because it puts the original text back.
    ExpectUndoneTo(page, "<div>word</div>");
    DropPages(*form);
  }
}

TEST_F(LinkDialogShellTest, WithoutLinkTextTheCaretStaysInside) {
  Syntax(false, false);
  // The selection is empty, so the dialog opens without a link text.
  TMyEdit* page = Page("<div></div>", 6, 6);
  RunLink([](TLinkForm& f) {
    EXPECT_EQ(f.TextEd->text(), "");
    f.Address->URLEd->setEditText("a");
  });
  EXPECT_EQ(page->GetText(), "<div><A HREF=\"http://a\"></A></div>");
  // The opening div tag takes 5 characters and the opening link tag 19, so the closing tag begins
  // at column 25, where the text can be typed.
  EXPECT_EQ(page->CaretXY().Char, 25);  // before "</A>"
}

TEST_F(LinkDialogShellTest, HistoryNewestFirstThirtyKeptExactCase) {
  Program().CurrentUser->URL = "http://me.example/";
  DeleteFile(THistoryFile("lasturi.dat", 0, true).Path());
  Page("x", 1, 1);
  RunLink([](TLinkForm& f) {
    EXPECT_EQ(f.Address->URLEd->count(), 2);
    EXPECT_EQ(f.Address->URLEd->itemText(0), "me.example/");
    EXPECT_EQ(f.Address->URLEd->itemText(1), kMakerSite);
    f.Address->URLEd->setEditText("a.html");
  });
  EXPECT_EQ(History(), (std::vector<std::string>{"a.html", "me.example/", kMakerSite}));
  // Thirty new addresses push out the three earlier entries and leave n29 down to n0. Entering n29
  // again adds no second copy, while N29 counts as new because case matters, so it goes to the
  // front and n0 drops out.
  for (int i = 0; i < 30; ++i)
    RunLink([i](TLinkForm& f) { f.Address->URLEd->setEditText(QString("n%1").arg(i)); });
  RunLink([](TLinkForm& f) { f.Address->URLEd->setEditText("n29"); });
  RunLink([](TLinkForm& f) {
    EXPECT_FALSE(f.IsNewURL("n29"));
    EXPECT_TRUE(f.IsNewURL("N29"));
    f.Address->URLEd->setEditText("N29");
  });
  const auto entries = History();
  ASSERT_EQ(entries.size(), 30u);
  EXPECT_EQ(entries[0], "N29");
  EXPECT_EQ(entries[1], "n29");
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "n29"), 1);
}

TEST_F(LinkDialogShellTest, ShortcutFileGivesItsProtocol) {
  const std::string shortcut = outside + "site.url";
  ASSERT_TRUE(WriteFileBytes(shortcut, "[InternetShortcut]\r\nURL=ftp://files.example/pub/\r\n"));
  // The answer has to be queued before SelectUrlBtn is clicked. The dialog then takes the URL from
  // inside the shortcut, not the shortcut's own path, and splits it into protocol and remainder.
  Desktop().fileAnswers.push_back({shortcut});
  Page("x", 1, 1);
  RunLink([](TLinkForm& f) {
    f.Address->SelectUrlBtn->click();
    EXPECT_EQ(f.Address->TypeBox->currentText(), "ftp://");
    EXPECT_EQ(f.Address->URLEd->currentText(), "files.example/pub/");
  });
}

TEST_F(LinkDialogShellTest, ImportPutsABookmarkIntoTheAddress) {
  testenv::PlantBookmark("ftp://planted.example/pub/");
  TMyEdit* page = Page("x", 1, 1);
  RunLink([](TLinkForm& f) {
    // Import stays disabled until the bookmarks are loaded, so the form is shown and the threads
    // are waited for before the menu is searched.
    EXPECT_FALSE(f.Address->Popup->ImportMenu->menuAction()->isEnabled());
    f.show();
    TMyThread::WaitForAll();
    EXPECT_TRUE(f.Address->Popup->ImportMenu->menuAction()->isEnabled());
    QAction* link =
        testenv::FindBookmark(f.Address->Popup->ImportMenu, "ftp://planted.example/pub/");
    // A failed ASSERT returns from this lambda alone, so the planted bookmark is still removed
    // after RunLink.
    ASSERT_NE(link, nullptr);
    link->trigger();
    EXPECT_EQ(f.Address->TypeBox->currentText(), "ftp://");
    EXPECT_EQ(f.Address->URLEd->currentText(), "planted.example/pub/");
  });
  testenv::RemovePlantedBookmarks();
  EXPECT_NE(page->GetText().find("ftp://planted.example/pub/"), std::string::npos);
}

TEST_F(LinkDialogShellTest, LocalFileOutsideAProjectIsAFileUrl) {
  const std::string file = outside + "a b.html";
  ASSERT_TRUE(WriteFileBytes(file, "x"));
  Desktop().fileAnswers.push_back({file});
  Syntax(false, false);
  TMyEdit* page = Page("x", 1, 1);
  RunLink([](TLinkForm& f) { f.Address->SelectUrlBtn->click(); });
  const std::string text = page->GetText();
  // rfind with position 0 can match only at the very start, which makes this a prefix check.
  EXPECT_EQ(text.rfind("<A HREF=\"file:///", 0), 0u) << text;
  EXPECT_NE(text.find("a%20b.html\"></A>"), std::string::npos) << text;
  EXPECT_EQ(text.find("http://"), std::string::npos) << text;
}

class LinkDialogProjectTest : public LinkDialogShellTest {
 protected:
  // Replaces the inherited set-up, so that the window has a current project and site holds the
  // paths of its files.
  void SetUp() override { SetUpOnSite("linksite"); }
};

TEST_F(LinkDialogProjectTest, PageOneFolderDeeperLinksUpwards) {
  TProject& project = *Program().CurrentProject;
  const int root = project.FindRootOfUnitPath(site.style);
  ASSERT_GE(root, 0);
  TUnit* sheet = project.FindUnitByPath(root, site.style);
  ASSERT_NE(sheet, nullptr);
  // OpenFilePage wants the unit's index within its root, so the unit found by path is looked up
  // again among the root's Units by pointer.
  int unitIndex = -1;
  for (std::size_t i = 0; i < project.Roots[root]->Units.size(); ++i)
    if (project.Roots[root]->Units[i].get() == sheet) unitIndex = static_cast<int>(i);
  ASSERT_TRUE(form->OpenFilePage(site.style, unitIndex, root));
  Desktop().fileAnswers.push_back({site.index});
  RunLink([](TLinkForm& f) {
    f.Address->SelectUrlBtn->click();
    // The style sheet's page lies one folder below index.html, so the address climbs with ../ and
    // a relative link leaves the protocol empty.
    EXPECT_EQ(f.Address->TypeBox->currentText(), "");
    EXPECT_EQ(f.Address->URLEd->currentText(), "../index.html");
  });
}

}  // namespace
}  // namespace shelltest
