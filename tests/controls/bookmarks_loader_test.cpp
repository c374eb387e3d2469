// The bookmark loader: the menu item is enabled once the menu is built on the GUI thread, and a
// dialog freed while its loader still reads (a slow store) is left alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <atomic>
#include <thread>

#include "controls/bookmarks/addresspopup.h"
#include "controls/bookmarks/bookmarkloader.h"
#include "controls/bookmarks/bookmarks.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace {

TBookmarkData OneLink() {
  TBookmarkData data;
  data.Groups.push_back(TBookmarkEntry::MakeFolder("Group"));
  data.Groups[0].Children.push_back(TBookmarkEntry::MakeLink("Site", "http://site/"));
  return data;
}

// A dialog with an address box and its pop-up, as the dialogs hold them.
struct TAddressDialog {
  QDialog dialog;
  QComboBox* box = new QComboBox(&dialog);
  TAddressPopup* popup;
  TAddressDialog() {
    box->setEditable(true);
    popup = new TAddressPopup(&dialog, box);
  }
};

TEST(BookmarksLoader, ShowingTheOwnerLoadsTheMenuAndEnablesImport) {
  TAddressDialog d;
  std::thread::id readOn;
  d.popup->Bookmarks1->Reader = [&](const TBookmarkLocations&) {
    readOn = std::this_thread::get_id();
    return OneLink();
  };
  QAction* import = d.popup->ImportMenu->menuAction();
  EXPECT_EQ(import->objectName(), "Bookmarks1");
  EXPECT_FALSE(import->isEnabled());
  d.dialog.show();
  TMyThread::WaitForAll();
  EXPECT_NE(readOn, std::this_thread::get_id());
  EXPECT_TRUE(import->isEnabled());
  EXPECT_TRUE(d.popup->Bookmarks1->Enabled());
  std::string address;
  d.popup->OnAddress = [&](const std::string& url) { address = url; };
  d.popup->ImportMenu->actions().at(0)->menu()->actions().at(0)->trigger();
  EXPECT_EQ(address, "http://site/");
}

TEST(BookmarksLoader, DialogFreedDuringASlowLoadIsLeftAlone) {
  std::atomic<bool> reading{false}, release{false};
  {
    TAddressDialog d;
    d.popup->Bookmarks1->Reader = [&](const TBookmarkLocations&) {
      reading = true;
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return OneLink();
    };
    d.dialog.show();
    ASSERT_TRUE(testenv::WaitFor([&] { return reading.load(); }));
  }
  release = true;
  TMyThread::WaitForAll();  // hands the data over to nobody
  testenv::DeliverPosted();
}

}  // namespace
