// Text between pages and other programs keeps its letters: the clipboard and a drag carry them,
// a page saved in UTF-8 keeps them, and a Windows-1251 page keeps them too, says which it cannot
// hold, and writes them as the user chooses at save. Pages are real files in a folder named in
// Russian.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>

#include "editor/control/dragdata.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// A UTF-8 page without a mark or declaration, its second line holding letters Windows-1251
// lacks; a page declaring UTF-8 and a Windows-1251 page, each with an empty second line.
const std::string kSource = "<p>x</p>\r\n✓ → Ż Жук\r\n";
const QString kLetters = QString::fromUtf8("✓ → Ż Жук");
const std::string kUtf8Target = "<meta charset=\"utf-8\">\r\n\r\n";
const std::string kWinTarget = wintext::ToCp1251("<p>Привет</p>\r\n\r\n").TakeBytes();
// The Windows-1251 page after the paste, saved with character references.
const std::string kWinSaved =
    wintext::ToCp1251("<p>Привет</p>\r\n&#x2713; &#x2192; &#x17B; Жук\r\n").TakeBytes();

class TrueBytesClipboardTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
    folder = testenv::FreshDir("truebytes") + "Сайт\\"_w;
    ASSERT_TRUE(ForceDirectories(folder));
  }
  void TearDown() override {
    Program().CurrentUser->EditorOpt.BreakLine = false;
    if (form) DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }

  TMyEdit* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteFileBytes(folder + name, bytes));
    form->OpenDocument(folder + name);
    return form->ActiveEditor();
  }
  static void SelectSecondLine(TMyEdit* page) {
    const TBufferCoord end{static_cast<int>(page->Lines().Get(1).size()) + 1, 2};
    page->SetCaretAndSelection(end, {1, 2}, end);
  }
  void Run(TMyEdit* page, const char* id) {
    form->Pages().SetActivePage(page);
    form->Action(id)->DirectClick();
  }
  // Pastes at the start of the page's second line.
  void PasteInto(TMyEdit* page) {
    page->SetCaretXY({1, 2});
    Run(page, "PasteEditM");
  }
  std::string Saved(TMyEdit* page) {
    EXPECT_TRUE(form->SaveEditor(page, false));
    return testenv::Slurp(page->FileName());
  }
  // A Windows-1251 page saved with the letters it lacks as character references.
  std::string SavedWithReferences(TMyEdit* page) {
    testenv::Desktop().answers.push_back(desktop::mrYes);
    const std::string saved = Saved(page);
    EXPECT_TRUE(testenv::Desktop().answers.empty()) << "the save asked how";
    return saved;
  }
  // The messages shown once the events of a paste or drop ran.
  static std::vector<std::string> Shown() {
    QApplication::processEvents();
    std::vector<std::string> texts;
    for (const auto& m : testenv::Desktop().shown) texts.push_back(m.text);
    return texts;
  }

  // The notes of the letters a page lacks, from the message list (taken from it), once the events
  // of a paste or drop ran; no box showed them.
  std::vector<std::string> Named() {
    std::vector<std::string> notes;
    for (const std::string& text : Shown())
      if (text.find("нет символов"_w) != std::string::npos) notes.push_back("box: " + text);
    for (int row = 0; row < form->MessList()->count(); ++row) {
      const std::string text = wintext::FromQt(form->MessList()->item(row)->text());
      if (text.find("нет символов"_w) != std::string::npos) notes.push_back(text);
    }
    form->MessList()->clear();
    return notes;
  }

  std::unique_ptr<TMainForm> form;
  std::string folder;
};

// The note of a paste or drop into the Windows-1251 page names the letters it lacks.
void ExpectLettersNamed(const std::vector<std::string>& shown) {
  ASSERT_EQ(shown.size(), 1u);
  for (const char* named : {"\"✓\" (&#x2713;)", "\"→\" (&#x2192;)", "\"Ż\" (&#x17B;)"})
    EXPECT_NE(shown[0].find(named), std::string::npos) << shown[0];
  EXPECT_EQ(shown[0].find("Ж"), std::string::npos) << shown[0];
}

TEST_F(TrueBytesClipboardTest, CopyCutAndPasteCarryTheLettersTheirPagesHold) {
  struct Case {
    const char* name;
    const char* command;
    bool breakLine;  // the paste breaks long lines
  };
  const Case cases[] = {
      {"copy", "CopyEditM", false},
      {"cut", "CutEditM", false},
      {"copy, paste breaking lines", "CopyEditM", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program().CurrentUser->EditorOpt.BreakLine = c.breakLine;
    TMyEdit* source = Open(std::string(c.name) + ".html", kSource);
    TMyEdit* utf8 = Open(std::string(c.name) + "-utf8.html", kUtf8Target);
    TMyEdit* win = Open(std::string(c.name) + "-1251.html", kWinTarget);
    SelectSecondLine(source);
    Run(source, c.command);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kLetters);  // what other programs get

    testenv::Desktop().Clear();
    PasteInto(utf8);
    EXPECT_EQ(Saved(utf8), "<meta charset=\"utf-8\">\r\n✓ → Ż Жук\r\n");
    PasteInto(win);
    EXPECT_EQ(win->Lines().Get(1), "✓ → Ż Жук");
    ExpectLettersNamed(Named());
    EXPECT_EQ(SavedWithReferences(win), kWinSaved);

    // Back into the page it came from, whole.
    testenv::Desktop().Clear();
    PasteInto(source);
    EXPECT_EQ(Saved(source), std::string(c.command) == "CutEditM"
                                 ? kSource
                                 : "<p>x</p>\r\n✓ → Ż Жук✓ → Ż Жук\r\n");
    EXPECT_TRUE(Shown().empty());
    DropPages(*form);
  }
}

TEST_F(TrueBytesClipboardTest, AnotherProgramsTextIsToldOnlyWhenAPageCannotHoldIt) {
  TMyEdit* win = Open("win.html", kWinTarget);
  QGuiApplication::clipboard()->setText(QString::fromUtf8("Ёж «ok»"));
  testenv::Desktop().Clear();
  PasteInto(win);
  EXPECT_EQ(win->Lines().Get(1), "Ёж «ok»"_w);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Saved(win), wintext::ToCp1251("<p>Привет</p>\r\nЁж «ok»\r\n").TakeBytes());

  // A page that declares nothing and holds ASCII alone stays Windows-1251; the user may choose
  // UTF-8 for it at save.
  TMyEdit* ascii = Open("ascii.html", "<p>x</p>\r\n\r\n");
  QGuiApplication::clipboard()->setText(kLetters);
  PasteInto(ascii);
  ExpectLettersNamed(Named());
  testenv::Desktop().answers.push_back(desktop::mrNo);
  EXPECT_EQ(Saved(ascii), "<p>x</p>\r\n✓ → Ż Жук\r\n");
  // Going back to the editor writes nothing.
  TMyEdit* again = Open("again.html", "<p>x</p>\r\n\r\n");
  PasteInto(again);
  testenv::Desktop().answers.push_back(desktop::mrCancel);
  EXPECT_FALSE(form->SaveEditor(again, false));
  EXPECT_EQ(testenv::Slurp(again->FileName()), "<p>x</p>\r\n\r\n");
  EXPECT_TRUE(again->Modified());
}

// A drag from one page to another, as the drop target gets it.
TEST_F(TrueBytesClipboardTest, ADragBetweenPagesCarriesTheLetters) {
  TMyEdit* source = Open("source.html", kSource);
  TMyEdit* utf8 = Open("utf8.html", kUtf8Target);
  TMyEdit* win = Open("win.html", kWinTarget);
  SelectSecondLine(source);
  const std::unique_ptr<QMimeData> data =
      MakeTextDragData(source, wintext::ToQt(source->GetSelText()));
  EXPECT_EQ(data->text(), kLetters);
  testenv::Desktop().Clear();
  for (TMyEdit* target : {utf8, win}) {
    form->Pages().SetActivePage(target);
    const QPoint at = target->BufferToPixel({1, 2}) + QPoint(1, target->LineHeight() / 2);
    const auto actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(at), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &drop);
  }
  ExpectLettersNamed(Named());
  EXPECT_EQ(Saved(utf8), "<meta charset=\"utf-8\">\r\n✓ → Ż Жук\r\n");
  EXPECT_EQ(SavedWithReferences(win), kWinSaved);
  EXPECT_EQ(Saved(source), kSource);  // a copy: the source keeps its text
}

}  // namespace
}  // namespace shelltest
