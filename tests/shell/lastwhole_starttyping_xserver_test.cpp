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

// The user types from the moment the main window shows until well after the tip came: the page
// holds every letter typed since it came (those typed before it was open had no page to go to).
TEST_F(LastWholeStartTyping, LettersTypedFromTheFirstShowingAllReachThePage) {
  ASSERT_TRUE(WaitFor(Kind::Main, false)) << "no main window";
  ASSERT_TRUE(WaitFor(Kind::StartWindow, true)) << "no tip window";
  const std::size_t sinceTip = typed_.size();
  for (int i = 0; i < kKeysAfterTheTip; ++i) {
    Type();
    watch.Take(20, seen_);
  }
  const std::string letters = SavedLetters();
  EXPECT_TRUE(tookKeys_.empty()) << "the keyboard went to " << tookKeys_;
  EXPECT_TRUE(typed_.ends_with(letters) && letters.size() >= typed_.size() - sinceTip)
      << "typed: " << typed_ << "\nin the page: " << letters;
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
