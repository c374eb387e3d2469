// Seeded random Unicode text through the roads a user edits a page by, in the running main
// window: keys typed, copy, cut and paste through the clipboard, a paste from another program,
// a selection dragged and copied within the page, find (case-insensitive, every script) and
// replace in the page, the commands of the Format menu's text and charset conversions, undo and
// redo back to the start and forward again, save and reopen; and the project-wide replace over
// UTF-8 and Windows-1251 files on disk. A model of what the user's text must be is checked
// after every step: the page shows it, and the file's bytes say it (a Windows-1251 page's
// letters the code page lacks named when they enter and written as the user chose at save).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <random>
#include <set>

#include "authoring/find/findform.h"
#include "authoring/find/textsearch.h"
#include "platform/files/files.h"
#include "platform/text/textcase.h"
#include "platform/text/utf8chars.h"
#include "platform/text/utf8clusters.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/text/pageencoding.h"
#include "shell/textcmds/texttransforms.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/unicode_pieces.h"

namespace shelltest {
namespace {

using unicodetest::Cp1251Pieces;
using unicodetest::Pieces;
using unicodetest::RandomPieces;
using unicodetest::RandomText;

const std::string kUtf8Head = "<meta charset=\"utf-8\">\r\n";
const std::string kWinHead = "<meta charset=\"windows-1251\">\r\n";

std::string Cp1251(std::string_view text) { return wintext::ToCp1251(text).TakeBytes(); }

// The text as the page holds it: every line break CR LF.
std::string AsPage(std::string_view text) { return WithLineBreaks(text, "\r\n"); }

// The page position of a byte offset of its text.
TBufferCoord CoordAt(std::string_view text, size_t offset) {
  size_t lineStart = 0;
  int line = 1;
  for (size_t at = text.find("\r\n"); at != std::string::npos && at < offset;
       at = text.find("\r\n", lineStart)) {
    lineStart = at + 2;
    ++line;
  }
  return {static_cast<int>(offset - lineStart) + 1, line};
}

// A random place between two characters the user sees (never inside a line break, nor before a
// combining mark, which shares its base letter's cluster).
size_t RandomPlace(std::mt19937& random, std::string_view text) {
  std::vector<size_t> places;
  for (size_t at = 0;; at = utf8::NextChar(text, at)) {
    const bool inBreak = at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n';
    if (!inBreak && utf8::IsClusterBoundary(text, at)) places.push_back(at);
    if (at >= text.size()) break;
  }
  return places[random() % places.size()];
}

// The code points of a text, folded as a case-insensitive search folds them: each character by
// its full case folding ("ss" for "ß").
std::u32string Folded(std::string_view text) {
  std::u32string folded;
  for (size_t at = 0; at < text.size(); at = utf8::NextChar(text, at))
    folded += textcase::FullFolded(utf8::CharAt(text, at));
  return folded;
}

struct Hit {
  size_t at, length;
};

// Where find matches the text, regardless of case, left to right without overlapping and within
// lines: what every search of the program must find.
std::vector<Hit> ExpectedHits(std::string_view text, std::string_view find) {
  const std::u32string wanted = Folded(find);
  std::vector<Hit> hits;
  for (size_t at = 0; at < text.size();) {
    size_t end = at;
    std::u32string seen;
    while (end < text.size() && seen.size() < wanted.size()) {
      seen += textcase::FullFolded(utf8::CharAt(text, end));
      end = utf8::NextChar(text, end);
    }
    const bool crossesLine =
        std::string_view(text.substr(at, end - at)).find_first_of("\r\n") != std::string_view::npos;
    if (!wanted.empty() && seen == wanted && !crossesLine) {
      hits.push_back({at, end - at});
      at = end;
    } else {
      at = utf8::NextChar(text, at);
    }
  }
  return hits;
}

std::string Replaced(std::string_view text, const std::vector<Hit>& hits,
                     std::string_view replacement) {
  std::string out;
  size_t from = 0;
  for (const Hit& hit : hits) {
    out.append(text.substr(from, hit.at - from)).append(replacement);
    from = hit.at + hit.length;
  }
  return out.append(text.substr(from));
}

// A find text from the text: one to three characters of a line, in a random case.
std::string RandomFind(std::mt19937& random, std::string_view text) {
  size_t at = RandomPlace(random, text);
  if (at == text.size() || text[at] == '\r') at = 0;
  size_t end = at;
  for (unsigned n = 1 + random() % 3; n > 0 && end < text.size() && text[end] != '\r'; --n)
    end = utf8::NextChar(text, end);
  const std::string find = at == end ? "a" : std::string(text.substr(at, end - at));
  switch (random() % 3) {
    case 0:
      return wintext::UpperCase(find);
    case 1:
      return wintext::LowerCase(find);
    default:
      return find;
  }
}

// A replacement: pieces without a line break, at times none.
std::string RandomReplacement(std::mt19937& random) {
  if (random() % 5 == 0) return "";
  std::string text = RandomPieces(random, 3);
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

// Runs the warnings a page put off until the event being handled was done (and not the
// repaints of the large window).
void RunWarnings() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// The letters the notes about a Windows-1251 page named in the message list, by their
// "(&#xXXXX;)", from its row from on.
std::vector<char32_t> NamedLetters(const QListWidget& list, int from = 0) {
  std::vector<char32_t> named;
  for (int row = from; row < list.count(); ++row) {
    const std::string text = wintext::FromQt(list.item(row)->text());
    if (text.find("страницы (Windows-1251) нет символов"_w) == std::string::npos) continue;
    for (size_t at = text.find("(&#x"); at != std::string::npos; at = text.find("(&#x", at + 1))
      named.push_back(static_cast<char32_t>(std::stoul(text.substr(at + 4), nullptr, 16)));
  }
  return named;
}

// All Format menu commands that transform a selection or a page's text.
std::vector<const TTextCommand*> TextCommands() {
  std::vector<const TTextCommand*> commands;
  for (const auto* table : {&SelectionTransforms(), &KeyboardLayoutFixes(), &CodePageConversions()})
    for (const TTextCommand& command : *table) commands.push_back(&command);
  return commands;
}

// Keys typed into the page: each character one key press carrying it, a line break Return,
// a tab Tab.
void Type(TMyEdit* page, std::string_view text) {
  for (size_t at = 0; at < text.size(); at = utf8::NextChar(text, at)) {
    if (text.substr(at, 2) == "\r\n") {
      QTest::keyClick(page, Qt::Key_Return);
      ++at;
    } else if (text[at] == '\t') {
      QTest::keyClick(page, Qt::Key_Tab);
    } else {
      const QString character = wintext::ToQt(text.substr(at, utf8::CharLength(text, at)));
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
      QApplication::sendEvent(page, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
      QApplication::sendEvent(page, &release);
    }
  }
}

void Select(TMyEdit* page, std::string_view text, size_t from, size_t to) {
  page->SetCaretAndSelection(CoordAt(text, to), CoordAt(text, from), CoordAt(text, to));
}
// The viewport pixel of a place of the page: left in the cell after it.
QPoint Pixel(TMyEdit* page, std::string_view text, size_t at) {
  return page->BufferToPixel(CoordAt(text, at)) + QPoint(1, page->LineHeight() / 2);
}

class UnicodeInsideEditing : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
    // Every place of the random pages within sight, as the mouse needs it.
    form->resize(3000, 2000);
    folder = testenv::FreshDir("unicodeinside-editing");
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    if (form) DropPages(*form);
    form.reset();
    QGuiApplication::clipboard()->clear();
    ShellTest::TearDown();
  }

  // The page of a new file. The typing aids that add text of their own (indents, smart tabs,
  // spaces for a tab) are off: the model holds what was typed. Undo reaches back to the start.
  TMyEdit* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteFileBytes(folder + name, bytes));
    form->OpenDocument(folder + name);
    TMyEdit* page = form->ActiveEditor();
    if (!page) return nullptr;
    page->SetOptions(page->Options() & ~(eoAutoIndent | eoSmartTabs | eoTabsToSpaces));
    page->SetMaxUndo(100000);
    return page;
  }
  void Run(const char* id) { form->Action(id)->DirectClick(); }

  std::unique_ptr<TMainForm> form;
  std::string folder;
};

// One page's random run: the steps, each checked against the model; undo to the start and redo
// to the end; save (a Windows-1251 page holding letters it lacks asks, answered at random) and
// reopen.
class PageRun {
 public:
  PageRun(TMainForm& form, TMyEdit* page, std::string text, bool cp1251, std::mt19937& random)
      : form_(form), page_(page), model_(std::move(text)), cp1251_(cp1251), random_(random) {
    history_.push_back(model_);
  }

  void Step() {
    testenv::Desktop().Clear();
    listed_ = form_.MessList()->count();
    entered_.clear();
    switch (random_() % 8) {
      case 0:
        TypeAtPlace();
        break;
      case 1:
        PasteFromAnotherProgram();
        break;
      case 2:
        CopyOrCutAndPaste();
        break;
      case 3:
        Drag();
        break;
      case 4:
        Find();
        break;
      case 5:
        ReplaceInPage();
        break;
      default:
        TextCommand();
        break;
    }
    SCOPED_TRACE(step_);
    ASSERT_EQ(page_->GetText(), model_);
    Checkpoint();
    log_ += step_ + " -> " + model_ + "\n";
    CheckNamedLetters();
  }

  // Undo to the start, each step back to a text the page showed before; redo to the end.
  void UndoAndRedo() {
    size_t k = history_.size() - 1;
    for (int guard = 0; page_->IsUndoAvailable() && guard < 10000; ++guard) {
      Run("UndoEditM");
      const std::string shown = page_->GetText();
      while (k > 0 && history_[k] != shown) --k;
      ASSERT_EQ(history_[k], shown) << "undo showed a text the page never held; steps:\n" << log_;
    }
    ASSERT_EQ(page_->GetText(), history_.front());
    for (int guard = 0; page_->IsRedoAvailable() && guard < 10000; ++guard) {
      Run("RedoEditM");
      const std::string shown = page_->GetText();
      while (k + 1 < history_.size() && history_[k] != shown) ++k;
      ASSERT_EQ(history_[k], shown) << "redo showed a text the page never held; steps:\n" << log_;
    }
    ASSERT_EQ(page_->GetText(), model_);
  }

  // Saves the page and reads its file back in a page of its own.
  void SaveAndReopen() {
    const std::string file = page_->FileName();
    // A declaration the edits made name a charset the program writes no page in is asked about:
    // OK declares the page's own code page.
    std::vector<int> answers;
    if (!page_->Document().UnwritableCharset().empty()) {
      const TCharsetDeclaration found = FindCharsetDeclaration(model_);
      model_.replace(found.At, found.Length, cp1251_ ? "windows-1251" : "utf-8");
      answers.push_back(desktop::mrOk);
    }
    std::string bytes = model_;
    std::string reopened = model_;
    testenv::Desktop().answers.assign(answers.begin(), answers.end());
    if (cp1251_ && !wintext::LackingCharacters(model_).empty()) {
      const bool references = random_() % 2;
      testenv::Desktop().answers.push_back(references ? desktop::mrYes : desktop::mrNo);
      if (references) {
        reopened = WithCharacterReferences(model_);
        bytes = Cp1251(reopened);
      } else {
        // The declaration, where it names another charset, now names UTF-8.
        const TCharsetDeclaration found = FindCharsetDeclaration(model_);
        if (found.Found() && !DeclaresUtf8(model_)) model_.replace(found.At, found.Length, "utf-8");
        bytes = reopened = model_;
      }
    } else if (cp1251_) {
      bytes = Cp1251(model_);
    }
    ASSERT_TRUE(form_.SaveEditor(page_, false));
    EXPECT_TRUE(testenv::Desktop().answers.empty()) << "the save asked nothing";
    ASSERT_EQ(page_->GetText(), model_);
    ASSERT_EQ(testenv::Slurp(file), bytes);
    // A Windows-1251 file is read back as such while its declaration says so.
    const bool readable = bytes == model_ || reopened != model_ ||
                          (FindCharsetDeclaration(model_).Found() && !DeclaresUtf8(model_));
    ASSERT_TRUE(form_.ClosePage(page_, false, true));
    if (!readable) return;
    form_.OpenDocument(file);
    TMyEdit* again = form_.ActiveEditor();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetText(), reopened);
    EXPECT_FALSE(again->Modified());
    ASSERT_TRUE(form_.ClosePage(again, false, true));
  }

 private:
  // A text the page held, which undo and redo may show again.
  void Checkpoint() {
    if (model_ != history_.back()) history_.push_back(model_);
  }
  void Run(const char* id) { form_.Action(id)->DirectClick(); }
  void Note(const std::string& what) { step_ = what; }
  // The model after text entered at [from, to): as the page holds it.
  void Enter(size_t from, size_t to, std::string_view text, bool named = true) {
    model_ = AsPage(model_.substr(0, from) + std::string(text) + model_.substr(to));
    if (named) entered_ += text;
  }

  void TypeAtPlace() {
    const size_t at = RandomPlace(random_, model_);
    const std::string text = RandomPieces(random_, 3);
    Note("type " + text + " at " + std::to_string(at));
    Select(at, at);
    // Undo takes typing back in runs: each key's text is one the page held.
    for (size_t from = 0, to = 0; from < text.size(); from = to) {
      to = text.compare(from, 2, "\r\n") == 0 ? from + 2 : utf8::NextChar(text, from);
      const std::string key = text.substr(from, to - from);
      Type(page_, key);
      Enter(at + from, at + from, key);
      Checkpoint();
    }
  }

  // Over a selection at times; the other program's line breaks are LF or CR LF.
  void PasteFromAnotherProgram() {
    auto [from, to] = RandomRange(random_() % 2 == 0);
    std::string text = RandomPieces(random_, 5);
    if (random_() % 2) text = WithLineBreaks(text, "\n");
    Note("paste " + text);
    QGuiApplication::clipboard()->setText(wintext::ToQt(text));
    Select(from, to);
    Run("PasteEditM");
    Enter(from, to, text);
  }

  void CopyOrCutAndPaste() {
    auto [from, to] = RandomRange(true);
    if (from == to) return Note("nothing to copy");
    const std::string copied = model_.substr(from, to - from);
    const bool cut = random_() % 2;
    Note(std::string(cut ? "cut " : "copy ") + copied);
    Select(from, to);
    Run(cut ? "CutEditM" : "CopyEditM");
    ASSERT_EQ(wintext::FromQt(QGuiApplication::clipboard()->text()), copied);
    if (cut) {
      Enter(from, to, "", false);
      ASSERT_EQ(page_->GetText(), model_);
      Checkpoint();
    }
    auto [at, over] = RandomRange(random_() % 2 == 0);
    Note(step_ + ", pasted at " + std::to_string(at));
    Select(at, over);
    Run("PasteEditM");
    Enter(at, over, copied);
  }

  // A selection dragged to a place outside it: moved, or copied with Ctrl.
  void Drag() {
    auto [from, to] = RandomRange(true);
    const size_t target = RandomPlace(random_, model_);
    if (target >= from && target <= to) return Note("no drag");
    const bool copy = random_() % 2;
    const std::string moved = model_.substr(from, to - from);
    Note(std::string(copy ? "drag copy " : "drag ") + moved + " to " + std::to_string(target));
    const QPoint at = Pixel(page_, model_, target);
    Select(from, to);
    page_->DragDrop(page_, at.x(), at.y(), copy ? ssCtrl : 0);
    if (copy) return Enter(target, target, moved, false);
    const size_t dropAt = target > to ? target - moved.size() : target;
    Enter(from, to, "", false);
    Enter(dropAt, dropAt, moved, false);
  }

  TFindForm& Dialog(const std::string& find, const std::string& replace) {
    TFindForm& dialog = FindForm();
    dialog.Pages->setCurrentIndex(0);
    dialog.ForwardChk->setChecked(true);
    dialog.CaseLChk->setChecked(false);
    dialog.WholeWordLChk->setChecked(false);
    dialog.PromptChk->setChecked(false);
    dialog.FindTextBox->setCurrentText(wintext::ToQt(find));
    dialog.ReplaceTextBox->setCurrentText(wintext::ToQt(replace));
    return dialog;
  }

  // Find from the caret: the next hit selected.
  void Find() {
    const size_t at = RandomPlace(random_, model_);
    const std::string find = RandomFind(random_, model_);
    Note("find " + find + " from " + std::to_string(at));
    Select(at, at);
    TFindForm& dialog = Dialog(find, "");
    dialog.FindBtnClick();
    std::vector<Hit> hits = ExpectedHits(model_, find);
    std::erase_if(hits, [at](const Hit& hit) { return hit.at < at; });
    ASSERT_EQ(dialog.FFound, !hits.empty());
    if (hits.empty()) return;
    EXPECT_EQ(page_->GetSelText(), model_.substr(hits[0].at, hits[0].length));
    EXPECT_EQ(page_->BlockBegin(), CoordAt(model_, hits[0].at));
  }

  void ReplaceInPage() {
    const std::string find = RandomFind(random_, model_);
    const std::string replacement = RandomReplacement(random_);
    Note("replace " + find + " with " + replacement);
    Select(0, 0);
    TFindForm& dialog = Dialog(find, replacement);
    dialog.ReplaceAllChk->setChecked(true);
    dialog.ReplaceBtnClick();
    dialog.ReplaceAllChk->setChecked(false);
    const std::vector<Hit> hits = ExpectedHits(model_, find);
    ASSERT_FALSE(testenv::Desktop().shown.empty());
    EXPECT_EQ(testenv::Desktop().shown.back().text,
              hits.empty() ? "Искомый текст не найден."_w
                           : "Произведено замен: "_w + std::to_string(hits.size()));
    model_ = Replaced(model_, hits, replacement);
    if (!hits.empty()) entered_ = replacement;
  }

  // A text command on a selection, or on the whole page when asked.
  void TextCommand() {
    static const std::vector<const TTextCommand*> commands = TextCommands();
    const TTextCommand& command = *commands[random_() % commands.size()];
    auto [from, to] = RandomRange(random_() % 4 != 0);
    Note(std::string("command ") + command.Id + " on " + std::to_string(from) + ".." +
         std::to_string(to));
    Select(from, to);
    if (from == to) {
      testenv::Desktop().answers = {desktop::mrYes};
      from = 0;
      to = model_.size();
    }
    Run(command.Id);
    Enter(from, to, command.Transform(model_.substr(from, to - from)));
  }

  // Each letter a Windows-1251 page lacks is named once, when it first enters; a UTF-8 page
  // names none.
  void CheckNamedLetters() {
    RunWarnings();
    const std::vector<char32_t> named = NamedLetters(*form_.MessList(), listed_);
    std::set<char32_t> fresh;
    if (cp1251_)
      for (char32_t c : wintext::LackingCharacters(entered_))
        if (!named_.count(c)) fresh.insert(c);
    named_.insert(fresh.begin(), fresh.end());
    if (fresh.size() > 10) return;  // the warning names the first ten
    EXPECT_EQ(std::set<char32_t>(named.begin(), named.end()), fresh) << step_;
    EXPECT_EQ(named.size(), fresh.size()) << step_;
  }

  std::pair<size_t, size_t> RandomRange(bool selection) {
    size_t a = RandomPlace(random_, model_), b = selection ? RandomPlace(random_, model_) : a;
    return {std::min(a, b), std::max(a, b)};
  }
  void Select(size_t from, size_t to) { shelltest::Select(page_, model_, from, to); }

  TMainForm& form_;
  TMyEdit* page_;
  std::string model_;
  bool cp1251_;
  std::mt19937& random_;
  std::vector<std::string> history_;
  std::string step_;
  std::string log_;      // the steps so far
  std::string entered_;  // by the last step, through a road that names lacking letters
  int listed_ = 0;       // the message list's rows before the step
  std::set<char32_t> named_;
};

TEST_F(UnicodeInsideEditing, RandomEditsKeepTheLettersThroughUndoSaveAndReopen) {
  for (const unsigned seed : {20261215u, 125u}) {
    std::mt19937 random(seed);
    for (int round = 0; round < 15; ++round) {
      for (const bool cp1251 : {false, true}) {
        const std::string text =
            cp1251 ? kWinHead + "<p>Жук</p>\r\n" + RandomText(random, Cp1251Pieces())
                   : kUtf8Head + RandomText(random);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", round " << round << ", "
                                        << (cp1251 ? "Windows-1251" : "UTF-8") << ": " << text);
        TMyEdit* page = Open(cp1251 ? "win.html" : "utf8.html", cp1251 ? Cp1251(text) : text);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetText(), text);
        PageRun run(*form, page, text, cp1251, random);
        for (int step = 0; step < 8 && !HasFatalFailure(); ++step) run.Step();
        if (HasFatalFailure()) return;
        run.UndoAndRedo();
        if (HasFatalFailure()) return;
        run.SaveAndReopen();
        if (HasFatalFailure()) return;
      }
    }
  }
}

// A text command that brings a letter a Windows-1251 page lacks names it as it enters, as typing
// does: the micro sign made capital is Greek Mu, on a selection and on the whole page.
TEST_F(UnicodeInsideEditing, TextCommandsNameTheLettersTheyBring) {
  for (const bool wholePage : {false, true}) {
    SCOPED_TRACE(wholePage ? "whole page" : "selection");
    const std::string text = kWinHead + "5 µm";
    TMyEdit* page = Open("win.html", Cp1251(text));
    ASSERT_NE(page, nullptr);
    Select(page, text, wholePage ? 0 : kWinHead.size(), wholePage ? 0 : text.size());
    testenv::Desktop().shown.clear();
    form->MessList()->clear();
    if (wholePage) testenv::Desktop().answers = {desktop::mrYes};  // act on the whole page
    Run(wholePage ? "ChCaseEditM" : "UpperEditM");
    RunWarnings();
    EXPECT_EQ(page->GetText(), (wholePage ? wintext::UpperCase(kWinHead) : kWinHead) + "5 ΜM");
    EXPECT_EQ(NamedLetters(*form->MessList()), std::vector<char32_t>{U'\u039C'});
    DropPages(*form);
  }
}

// The find dialog's replace over every page of a project on disk: UTF-8 ones (declared, and
// known by their bytes) and Windows-1251 ones (declared, and known by their bytes). A page open
// with unsaved edits is replaced in its text, undoably; an open page without them is read again.
class UnicodeInsideProjectReplace : public ShellTest {
 protected:
  struct PageFile {
    const char* name;
    int typeId;
    bool cp1251;
    std::string head;
    std::string path;
  };

  void SetUp() override {
    ShellTest::SetUp();
    const std::string dir = testenv::FreshDir("unicodeinside-project");
    const std::string projectFile = dir + "site.bpj";
    {
      TProject project("Site", "Ann", projectFile, "http://example.org/", true);
      project.SetRootDir(dir);
      TProjectRoot& web = *project.AddRoot(NewSiteRoot("WWW", 0, "www"), true);
      for (PageFile& page : pages)
        page.path = AddSiteFile(project, web, "", "", page.name, page.typeId, "x");
      ASSERT_TRUE(project.SaveProjectFile(""));
    }
    form = Start({projectFile});
    ASSERT_NE(Program().CurrentProject, nullptr);
  }
  void TearDown() override {
    if (form) DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }

  // The page of a unit, as the project tree opens it.
  TMyEdit* OpenPage(size_t unit) {
    const TUnit& file = *Program().CurrentProject->Roots[0]->Units[unit];
    if (!form->OpenFilePage(file.FullPath, file.Index, file.RootIndex)) return nullptr;
    return form->ActiveEditor();
  }

  std::vector<PageFile> pages = {
      {"utf8.html", 0, false, kUtf8Head, ""},
      {"bytes.htm", 0, false, "<p>Ёж ✓</p>\r\n", ""},
      {"win.html", 0, true, kWinHead + "<p>Жук</p>\r\n", ""},
      {"win.txt", 10, true, "Жук\r\n", ""},
  };
  std::unique_ptr<TMainForm> form;
};

TEST_F(UnicodeInsideProjectReplace, RandomReplacesWriteEachFileInItsEncoding) {
  for (const unsigned seed : {20261215u, 125u}) {
    std::mt19937 random(seed);
    for (int round = 0; round < 25; ++round) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", round " << round);
      std::vector<std::string> texts;
      for (const PageFile& page : pages) {
        texts.push_back(page.head + RandomText(random, page.cp1251 ? Cp1251Pieces() : Pieces()));
        ASSERT_TRUE(WriteFileBytes(page.path, page.cp1251 ? Cp1251(texts.back()) : texts.back()));
      }
      // A Windows-1251 page open with keys typed and not saved; a UTF-8 one open unchanged.
      TMyEdit* edited = nullptr;
      TMyEdit* shown = nullptr;
      std::string typed;
      std::set<char32_t> namedWhenTyped;
      if (round % 3 == 1) {
        edited = OpenPage(2);
        ASSERT_NE(edited, nullptr);
        edited->SetOptions(edited->Options() & ~(eoAutoIndent | eoSmartTabs | eoTabsToSpaces));
        edited->SetCaretXY({1, 2});
        const std::string keys = RandomPieces(random, 3);
        Type(edited, keys);
        typed = AsPage(kWinHead + keys + texts[2].substr(kWinHead.size()));
        ASSERT_EQ(edited->GetText(), typed);
        for (char32_t c : wintext::LackingCharacters(keys)) namedWhenTyped.insert(c);
      }
      if (round % 3 == 2) shown = OpenPage(0);
      const std::string find = RandomFind(random, texts[random() % texts.size()]);
      const std::string replacement = RandomReplacement(random);
      SCOPED_TRACE(testing::Message() << "replace " << find << " with " << replacement);

      RunWarnings();
      testenv::Desktop().Clear();
      testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
      form->MessList()->clear();
      TFindForm& dialog = FindForm();
      dialog.FormShow();
      dialog.Pages->setCurrentIndex(1);
      dialog.AllProjChk->setChecked(true);
      dialog.CaseLChk->setChecked(false);
      dialog.WholeWordLChk->setChecked(false);
      dialog.FindTextBox->setCurrentText(wintext::ToQt(find));
      dialog.ReplaceTextBox->setCurrentText(wintext::ToQt(replacement));
      dialog.ReplaceBtnClick();
      RunWarnings();

      size_t replaced = 0;
      std::vector<char32_t> refused;
      for (size_t i = 0; i < pages.size(); ++i) {
        const PageFile& page = pages[i];
        SCOPED_TRACE(page.name);
        const std::string before = page.cp1251 ? Cp1251(texts[i]) : texts[i];
        const std::string& text = edited && i == 2 ? typed : texts[i];
        const std::vector<Hit> hits = ExpectedHits(text, find);
        const std::string changed = Replaced(text, hits, replacement);
        if (edited && i == 2) {
          EXPECT_EQ(edited->GetText(), changed);
          EXPECT_EQ(testenv::Slurp(page.path), before);
          replaced += hits.size();
          if (!hits.empty())
            for (char32_t c : wintext::LackingCharacters(replacement))
              if (!namedWhenTyped.count(c)) refused.push_back(c);
          continue;
        }
        const bool lacking = page.cp1251 && !wintext::LackingCharacters(changed).empty();
        const std::string after = hits.empty() || lacking ? before
                                  : page.cp1251           ? Cp1251(changed)
                                                          : changed;
        EXPECT_EQ(testenv::Slurp(page.path), after);
        if (!lacking) replaced += hits.size();
        // A page that cannot hold the replacement is left as it was and named in the list.
        bool listed = false;
        for (int row = 0; row < form->MessList()->count(); ++row)
          listed = listed || wintext::FromQt(form->MessList()->item(row)->text()).find(page.name) !=
                                 std::string::npos;
        EXPECT_EQ(listed, !hits.empty() && lacking);
        if (shown && i == 0) {
          EXPECT_EQ(shown->GetText(), changed);
        }
      }
      const auto& messages = testenv::Desktop().shown;
      ASSERT_FALSE(messages.empty());
      // The question counts the hits of the files the replace can write only.
      if (replaced > 0) {
        EXPECT_EQ(
            messages.front().text.rfind("Найдено совпадений: "_w + std::to_string(replaced), 0), 0u)
            << messages.front().text;
      }
      const std::string count = "Произведено замен: "_w + std::to_string(replaced);
      EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&count](const auto& shown) {
        return shown.text == count;
      })) << count;
      // The open page's letters its file lacks are named as they enter.
      std::set<char32_t> named;
      for (char32_t c : NamedLetters(*form->MessList())) named.insert(c);
      EXPECT_EQ(named, std::set<char32_t>(refused.begin(), refused.end()));
      // Undo takes the replace back (with the keys typed before it, as undo groups them).
      if (edited) {
        form->Action("UndoEditM")->DirectClick();
        if (edited->GetText() != typed) {
          EXPECT_EQ(edited->GetText(), texts[2]);
        }
      }
      DropPages(*form);
    }
  }
}

}  // namespace
}  // namespace shelltest
