// The built program started with a page named on its command line, on an X server under a window
// manager, while the user types with the X server's keys: the tip of the day, which comes with
// the page once the splash went, never takes the keyboard from the page. Skipped off X.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/bars/xserver/xtest_keys.h"
#include "tests/shell/start_on_x.h"

namespace {

using startx::Kind;
using startx::Sighting;

constexpr char kPageText[] = "<p>page</p>\n";
constexpr std::uint32_t kKeyA = 0x61, kKeyS = 0x73, kKeyControl = 0xffe3;
constexpr int kKeysAfterTheTip = 26;

class LastWholeStartTyping : public startx::StartOnX {
 protected:
  void SetUp() override {
    page_ = pageDir_.filePath("page.html");
    QFile file(page_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kPageText);
    file.close();
    arguments = {page_};
    StartOnX::SetUp();
  }

  bool Mapped(Kind kind) const {
    return std::any_of(seen_.begin(), seen_.end(),
                       [kind](const Sighting& s) { return s.kind == kind && s.shown; });
  }
  // Waits for the window kind to map, typing letters meanwhile when asked.
  bool WaitFor(Kind kind, bool typing) {
    QElapsedTimer clock;
    clock.start();
    while (!Mapped(kind) && run->Running() && clock.elapsed() < startx::kDeadlineMs) {
      if (typing) Type();
      watch.Take(20, seen_);
    }
    return Mapped(kind);
  }
  // Waits until the window manager gave one of the program's windows the keyboard: a key pressed
  // before reaches none of them, as it would not for a user.
  bool WaitForFocus() {
    QElapsedTimer clock;
    clock.start();
    while (!watch.Focused() && run->Running() && clock.elapsed() < startx::kDeadlineMs)
      watch.Take(20, seen_);
    return watch.Focused() != nullptr;
  }
  // One letter more, the next of the alphabet, so that the page shows which of them it got.
  void Type() {
    const char letter = static_cast<char>('a' + typed_.size() % 26);
    ASSERT_TRUE(barstest::XTestKeyTap(kKeyA + (letter - 'a')));
    typed_ += letter;
    const Sighting* focused = watch.Focused();
    if (focused && focused->kind == Kind::StartWindow)
      tookKeys_ = focused->title.empty() ? "a start window" : focused->title;
  }
  // The letters the page holds once Ctrl+S saved it; "" when no save came.
  std::string SavedLetters() {
    EXPECT_TRUE(barstest::XTestKeyStrokes(
        {{kKeyControl, true}, {kKeyS, true}, {kKeyS, false}, {kKeyControl, false}}));
    QElapsedTimer clock;
    clock.start();
    QByteArray saved = kPageText;
    while (saved == kPageText && clock.elapsed() < startx::kDeadlineMs / 3) {
      watch.Take(50, seen_);
      QFile file(page_);
      if (file.open(QIODevice::ReadOnly)) saved = file.readAll();
    }
    return saved.replace(kPageText, "").toStdString();
  }

  QTemporaryDir pageDir_;
  QString page_;
  std::vector<Sighting> seen_;
  std::string typed_;
  std::string tookKeys_;  // the start window that had the keyboard while a letter was typed
};

// The user types from the moment the main window shows (and has the keyboard) until well after the
// tip came: the page holds every letter typed, those typed before it was open too.
TEST_F(LastWholeStartTyping, LettersTypedFromTheFirstShowingAllReachThePage) {
  ASSERT_TRUE(WaitFor(Kind::Main, false)) << "no main window";
  ASSERT_TRUE(WaitForFocus()) << "no window of the program took the keyboard";
  ASSERT_TRUE(WaitFor(Kind::StartWindow, true)) << "no tip window";
  for (int i = 0; i < kKeysAfterTheTip; ++i) {
    Type();
    watch.Take(20, seen_);
  }
  EXPECT_EQ(SavedLetters(), typed_);
  EXPECT_TRUE(tookKeys_.empty()) << "the keyboard went to " << tookKeys_;
}

using NothingDroppedStartTyping = LastWholeStartTyping;

// Fifty letters typed from the moment the main window shows and has the keyboard, while the splash
// still covers the start and the page named on the command line is yet to open: all of them reach
// the page, in order.
TEST_F(NothingDroppedStartTyping, FiftyLettersTypedAsTheWindowShowsAllReachThePage) {
  ASSERT_TRUE(WaitFor(Kind::Main, false)) << "no main window";
  ASSERT_TRUE(WaitForFocus()) << "no window of the program took the keyboard";
  for (int i = 0; i < 50; ++i) {
    Type();
    watch.Take(10, seen_);
  }
  ASSERT_TRUE(WaitFor(Kind::StartWindow, false)) << "no tip window";
  EXPECT_EQ(SavedLetters(), typed_);
  EXPECT_TRUE(tookKeys_.empty()) << "the keyboard went to " << tookKeys_;
}

// The user waits until the page and the tip are on the screen, then types: the page has the
// keyboard and holds every letter.
TEST_F(LastWholeStartTyping, LettersTypedOnceThePageIsThereReachIt) {
  ASSERT_TRUE(WaitFor(Kind::StartWindow, false)) << "no tip window";
  for (int i = 0; i < kKeysAfterTheTip; ++i) {
    Type();
    watch.Take(20, seen_);
  }
  EXPECT_TRUE(tookKeys_.empty()) << "the keyboard went to " << tookKeys_;
  EXPECT_EQ(SavedLetters(), typed_);
}

}  // namespace
