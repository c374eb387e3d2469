// Letters a Windows-1251 page lacks, typed one after another: the page keeps every key, and the
// letters are named in the message list and the status line, never in a box that would take the
// keys typed on.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QStatusBar>

#include "platform/files/files.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class NothingDroppedLacking : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
  }
  void TearDown() override {
    if (form) DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }

  // Each character one key press carrying it, then what was put off until the event was done.
  void Type(QWidget* page, std::string_view text) {
    for (size_t at = 0; at < text.size(); at = utf8::NextChar(text, at)) {
      const QString character = wintext::ToQt(text.substr(at, utf8::CharLength(text, at)));
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
      QApplication::sendEvent(page, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
      QApplication::sendEvent(page, &release);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
  }

  std::vector<std::string> Listed() const {
    std::vector<std::string> lines;
    for (int row = 0; row < form->MessList()->count(); ++row)
      lines.push_back(wintext::FromQt(form->MessList()->item(row)->text()));
    return lines;
  }

  std::unique_ptr<TMainForm> form;
};

TEST_F(NothingDroppedLacking, LettersThePageLacksAreNamedBesideItAndEveryKeyStays) {
  const std::string folder = testenv::FreshDir("nothingdropped-lacking");
  const std::string head = "<meta charset=\"windows-1251\">\r\n";
  ASSERT_TRUE(WriteFileBytes(folder + "win.html", wintext::ToCp1251(head).TakeBytes()));
  form->OpenDocument(folder + "win.html");
  TMyEdit* page = form->ActiveEditor();
  ASSERT_NE(page, nullptr);
  page->SetCaretXY({1, 2});
  testenv::Desktop().Clear();
  form->MessList()->clear();

  Type(page, "Łódź Łódź");

  EXPECT_EQ(page->GetText(), head + "Łódź Łódź");
  EXPECT_TRUE(testenv::Desktop().shown.empty()) << testenv::Desktop().shown.front().text;
  // Each letter once, as it first entered: "Ł", "ó", "ź" ("d" and the blank are in the code page).
  const std::vector<std::string> lines = Listed();
  ASSERT_EQ(lines.size(), 3u);
  const char* const letters[] = {"\"Ł\" (&#x141;)", "\"ó\" (&#xF3;)", "\"ź\" (&#x17A;)"};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find("страницы (Windows-1251) нет символов "_w + letters[i]),
              std::string::npos)
        << lines[i];
  }
  // The status line holds one line naming the letter and its reference, within its width.
  const QString status = form->statusBar()->currentMessage();
  EXPECT_NE(wintext::FromQt(status).find("Windows-1251: "_w + letters[2]), std::string::npos)
      << wintext::FromQt(status);
  EXPECT_FALSE(status.contains('\n'));
  EXPECT_LE(form->statusBar()->fontMetrics().horizontalAdvance(status),
            form->statusBar()->contentsRect().width());
  // The line leads to the place of the page where the letter went in.
  QListWidgetItem* last = form->MessList()->item(2);
  emit form->MessList()->itemDoubleClicked(last);
  EXPECT_EQ(form->ActiveEditor(), page);
  EXPECT_EQ(page->CaretY(), 2);
}

}  // namespace
}  // namespace shelltest
