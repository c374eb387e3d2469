// The object dialog driven on a real page of the real main window: the element and its
// attributes, one Undo, the two independent histories and the menu the address and plug-in boxes
// share.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>

#include "authoring/common/historyfile.h"
#include "authoring/object/insobjform.h"
#include "controls/bookmarks/addresspopup.h"
#include "controls/bookmarks/bookmarkloader.h"
#include "platform/files/files.h"
#include "tests/shell/page_dialog_fixture.h"
#include "tests/support/bookmark_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Fills in the object dialog as a user would and checks what comes out: the element written into
// the page and the two history files on disk. A test first makes a page and plants its bookmark if
// it needs one, then hands RunObject a callback that sets the boxes. RunObject presses OK
// afterwards, so page text and histories are read once the dialog has accepted the values.
// Histories live in files and carry over from one run to the next within a test, which is why
// SetUp deletes them.
TInsObjForm& Object(QDialog& d) { return static_cast<TInsObjForm&>(d); }

class ObjectDialogShellTest : public PageDialogTest {
 protected:
  // Leftover entries would upset the exact lists and counts the tests expect, such as one plug-in
  // entry after one run.
  void SetUp() override {
    PageDialogTest::SetUp();
    for (const char* name : {"lastobj.dat", "lastplug.dat"})
      DeleteFile(THistoryFile(name, 0, true).Path());
  }
  // The callback must leave the dialog open, because OK is clicked after it returns. A failed
  // ASSERT inside the callback leaves just the callback, so OK is still pressed.
  void RunObject(const char* element, std::function<void(TInsObjForm&)> set) {
    Run(
        "ObjectDialog",
        [set](QDialog& d) {
          set(Object(d));
          Object(d).OkBtn->click();
        },
        element);
  }
  // Loads the file anew, so it shows what the dialog saved and not what a form still holds in
  // memory.
  static std::vector<std::string> History(const char* name) {
    THistoryFile history(name, 0, true);
    history.Load();
    return history.Entries;
  }
};

TEST_F(ObjectDialogShellTest, Elements) {
  struct Row {
    const char* name;
    const char* element;
    bool lower;
    std::function<void(TInsObjForm&)> set;
    const char* expected;
  };
  // The inner lambda outlives this call, so it captures by value; the pointers refer to string
  // literals, which stay valid.
  auto typed = [](const char* address, const char* mime) {
    return [=](TInsObjForm& f) {
      f.Address->URLEd->setEditText(address);
      f.MimeBox->setEditText(mime);
    };
  };
  const std::vector<Row> rows = {
      {"OBJECT of an application type uses CLASSID", "OBJECT", false,
       typed("m.swf", "application/x-shockwave-flash"),
       "<div><OBJECT CLASSID=\"http://m.swf\" TYPE=\"application/x-shockwave-flash\">word"
       "</OBJECT></div>"},
      {"OBJECT of another type uses DATA", "OBJECT", false, typed("v.mpg", "video/mpeg"),
       "<div><OBJECT DATA=\"http://v.mpg\" TYPE=\"video/mpeg\">word</OBJECT></div>"},
      {"EMBED writes HIDDEN False", "EMBED", false, typed("", ""),
       "<div><EMBED SRC=\"http://\" HIDDEN=\"False\">word</EMBED></div>"},
      {"APPLET uses CODE and no plug-in page", "APPLET", true,
       [](TInsObjForm& f) {
         f.Address->TypeBox->setEditText("");
         f.Address->URLEd->setEditText("A.class");
         // Filled in so that the expected text proves an APPLET leaves the plug-in page out.
         f.PluginBox->setEditText("p");
         f.HideChk->setChecked(true);
       },
       "<div><applet code=\"A.class\" hidden=\"True\">word</applet></div>"},
      {"every attribute in order", "EMBED", false,
       [](TInsObjForm& f) {
         f.Address->URLEd->setEditText("s.mid");
         f.AutoChk->setChecked(true);
         f.HideChk->setChecked(true);
         f.MimeBox->setEditText("audio/midi");
         f.PluginBox->setEditText("plug.example/");
         f.CSSClassEd->setText("c");
         f.IdEd->setText("i");
         // Makes NAME repeat the ID, here "i" for both.
         f.AndNameChk->setChecked(true);
         f.TitleEd->setText("t");
         f.HeightEd->setText("10");
         f.WidthEd->setText("20");
       },
       "<div><EMBED SRC=\"http://s.mid\" AUTOSTART=\"True\" HIDDEN=\"True\" TYPE=\"audio/midi\""
       " PLUGINSPAGE=\"plug.example/\" CLASS=\"c\" ID=\"i\" NAME=\"i\" TITLE=\"t\" HEIGHT=\"10\""
       " WIDTH=\"20\">word</EMBED></div>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Syntax(row.lower, false);
    // Columns 6 to 10 select "word", since "<div>" takes the first five; the element must close
    // around it inside the div.
    TMyEdit* page = Page("<div>word</div>", 6, 10);
    RunObject(row.element, row.set);
    EXPECT_EQ(page->GetText(), row.expected);
    ExpectUndoneTo(page, "<div>word</div>");
    // Each row starts with no page left from the row before.
    DropPages(*form);
  }
}

TEST_F(ObjectDialogShellTest, ImportPutsABookmarkIntoTheAddress) {
  testenv::PlantBookmark("http://planted.example/movie.swf");
  TMyEdit* page = Page("x", 1, 1);
  RunObject("EMBED", [](TInsObjForm& f) {
    f.show();
    // Bookmarks are loaded on background threads; searching the menu before they finish could miss
    // the link.
    TMyThread::WaitForAll();
    QAction* link =
        testenv::FindBookmark(f.Address->Popup->ImportMenu, "http://planted.example/movie.swf");
    ASSERT_NE(link, nullptr);
    link->trigger();
    // The box shows the address without its scheme, while the page text checked below has it
    // again.
    EXPECT_EQ(f.Address->URLEd->currentText(), "planted.example/movie.swf");
  });
  testenv::RemovePlantedBookmarks();
  EXPECT_NE(page->GetText().find("http://planted.example/movie.swf"), std::string::npos);
}

using WholeObjectDialog = ObjectDialogShellTest;

// The right button on a box opens the shared "&Paste"/"&Import" menu; both entries then fill that
// box, the plug-in page with the bookmark's whole address.
TEST_F(WholeObjectDialog, ThePluginBoxSharesTheAddressBoxMenu) {
  const char* const url = "http://planted.example/plugin/";
  testenv::PlantBookmark(url);
  Page("x", 1, 1);
  RunObject("EMBED", [url](TInsObjForm& f) {
    f.show();
    TMyThread::WaitForAll();
    TAddressPopup& popup = *f.Address->Popup;
    QAction* link = testenv::FindBookmark(popup.ImportMenu, url);
    ASSERT_NE(link, nullptr);
    // Hiding the menu first makes the visibility check prove that this click opened it. The box
    // clicked last is the one that the shared entries fill, so the same link action can serve both
    // boxes.
    auto menuOn = [&](QComboBox* box) {
      popup.BookMarkMenu->hide();
      const QPoint at(2, 2);
      QContextMenuEvent click(QContextMenuEvent::Mouse, at, box->lineEdit()->mapToGlobal(at));
      QApplication::sendEvent(box->lineEdit(), &click);
      EXPECT_TRUE(popup.BookMarkMenu->isVisible());
    };
    menuOn(f.PluginBox);
    link->trigger();
    EXPECT_EQ(f.PluginBox->currentText(), url);
    EXPECT_EQ(f.Address->URLEd->currentText(), "");
    // Set before the menu opens, as Paste1 is expected to be enabled by then.
    QApplication::clipboard()->setText("pasted.example/");
    menuOn(f.PluginBox);
    EXPECT_TRUE(popup.Paste1->isEnabled());
    popup.Paste1->trigger();
    EXPECT_EQ(f.PluginBox->currentText(), "pasted.example/");
    menuOn(f.Address->URLEd);
    link->trigger();
    EXPECT_EQ(f.Address->URLEd->currentText(), "planted.example/plugin/");
    EXPECT_EQ(f.PluginBox->currentText(), "pasted.example/");
    popup.BookMarkMenu->hide();
    QApplication::clipboard()->clear();
  });
  testenv::RemovePlantedBookmarks();
  // The bookmark's address was replaced before OK, so just the value accepted is remembered.
  EXPECT_EQ(History("lastplug.dat"), std::vector<std::string>{"pasted.example/"});
}

TEST_F(ObjectDialogShellTest, HistoriesAreKeptApart) {
  Page("x", 1, 1);
  RunObject("EMBED", [](TInsObjForm& f) { f.PluginBox->setEditText("p1"); });
  EXPECT_TRUE(History("lastobj.dat").empty());
  EXPECT_EQ(History("lastplug.dat"), std::vector<std::string>{"p1"});
  // A missing address history keeps the plug-in history.
  DeleteFile(THistoryFile("lastobj.dat", 0, true).Path());
  ASSERT_FALSE(FileExists(THistoryFile("lastobj.dat", 0, true).Path()));
  RunObject("EMBED", [](TInsObjForm& f) {
    EXPECT_EQ(f.PluginBox->count(), 1);
    EXPECT_FALSE(f.IsNewPlugin("p1"));
    f.Address->URLEd->setEditText("a");
  });
  EXPECT_EQ(History("lastplug.dat"), std::vector<std::string>{"p1"});
  // Together with "a" from the run above this makes 32 addresses, u0 to u30 being 31 of them, two
  // more than the history keeps.
  for (int i = 0; i < 31; ++i)
    RunObject("OBJECT",
              [i](TInsObjForm& f) { f.Address->URLEd->setEditText(QString("u%1").arg(i)); });
  RunObject("OBJECT", [](TInsObjForm& f) {
    EXPECT_FALSE(f.IsNewURL("u30"));
    // Entries are compared with case, so "U30" counts as new although "u30" is listed.
    EXPECT_TRUE(f.IsNewURL("U30"));
    // Accepting a listed address again must not add a second copy: that would push out u1 and
    // leave u2 last.
    f.Address->URLEd->setEditText("u30");
  });
  const auto addresses = History("lastobj.dat");
  // Newest first and cut at 30: u30 down to u1 remain, "a" and u0 have dropped off the end.
  ASSERT_EQ(addresses.size(), 30u);
  EXPECT_EQ(addresses.front(), "u30");
  EXPECT_EQ(addresses.back(), "u1");
}

}  // namespace
}  // namespace shelltest
