// A page of one 200 MB line (the real HTML without its line breaks) open in the main window's
// editor with the focus, beside a page of the first 64 KB of the same line, in the same run: the
// CPU the program takes while it idles with a blinking caret, the repaint of the caret's cell and
// of the whole view, and a typed key with its repaint. Goals: idle CPU near zero (at most
// kIdleGoal ms a second more than beside the short page), the repaints at most kPaintGoal times
// the short page's, a typed key under kKeyGoalMs.
// Then a page of one 10 MB line of Russian words with word wrap on beside a page of 64 KB of the
// same line: Page Down with its repaint and a typed key. A page of one 10 MB line of emoji (ZWJ
// families, flags, skin tones, no letter) and one of a 4 MiB line of Korean words, word wrap off
// and on, beside one walk over the line: Ctrl+End, then End, Left, Ctrl+Left and a typed letter
// at the line's end, and a letter typed at its start, each with its repaint, and the CPU taken
// idling after them. A page of one 200 MB line of the same emoji, word wrap off and on, beside one
// walk over the line: Ctrl+End with its repaint (the line was walked once when it was opened),
// Ctrl+Left, then Ctrl+Home and Ctrl+End, and the CPU taken idling after them. Goals: at most
// kKeyGoalMs a key, the idle CPU as above (at most kIdleGoal ms a second after the keys at a line's
// end).
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/benchsupport.h"
#include "bench/support/shellbench.h"
#include "platform/files/files.h"
#include "platform/text/utf8clusters.h"
#include "shell/mainform.h"
#include "shell/pages/editorpages.h"
#include "shell/startwin/windowlife.h"
#include "shellapi/myedit.h"

namespace {

constexpr size_t kLongLine = 200u << 20;
constexpr size_t kShortLine = 64u << 10;
constexpr int kIdleMs = 3000;
constexpr int kRepaints = 50;
constexpr int kRepaintRounds = 5;
constexpr int kKeys = 10;
constexpr double kIdleGoal = 20;
constexpr double kPaintGoal = 2;
constexpr double kKeyGoalMs = 100;

constexpr size_t kWrappedLine = 10u << 20;
// Emoji without a letter among them: a family joined by ZWJ, a flag, a thumb with a skin tone,
// a heart with the emoji selector, a space.
constexpr std::string_view kFamilies =
    "👨‍👩‍👧🇩🇪👍🏽❤️ 👩‍❤️‍👨🇰🇷 ";
constexpr std::string_view kKoreanWords = "한국어 단어를 길게 늘어놓은 줄입니다. ";
constexpr size_t kEmojiLine = 200u << 20;

volatile int sink;

// The page in a file of folder; its path.
std::string WritePage(const QString& folder, const char* name, const std::string& page) {
  const std::string path = (folder + "/" + name).toStdString();
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(page.data(), static_cast<qint64>(page.size())) != static_cast<qint64>(page.size()))
    std::abort();
  return path;
}

// The real HTML without line breaks, repeated to size bytes, in a file of folder. Its bytes beyond
// ASCII are left out: some of the pages are not UTF-8, and a page that is not opens read-only.
std::string WriteOneLinePage(const QString& folder, const char* name, size_t size) {
  std::string html = bench::RealHtml();
  std::erase_if(html, [](char c) { return c == '\r' || c == '\n' || (c & 0x80) != 0; });
  std::string page;
  page.reserve(size);
  while (page.size() < size) page.append(html, 0, std::min(html.size(), size - page.size()));
  return WritePage(folder, name, page);
}

// A page of one line: text repeated to size bytes, cut at a repetition's end.
std::string WriteRepeatedPage(const QString& folder, const char* name, std::string_view text,
                              size_t size) {
  std::string page;
  page.reserve(size + text.size());
  while (page.size() + text.size() <= size) page.append(text);
  return WritePage(folder, name, page);
}

struct TFigures {
  double idleCpuMsPerSecond = 0;
  std::vector<double> caretPaints, viewPaints, keys;
};

// Opens the page and gives its editor the focus, word wrap on with wrap; returns after its first
// paints and ranges scanned.
TMyEdit* OpenFocused(TMainForm& form, const std::string& path, bool wrap = false) {
  form.OpenDocument(files::FromNative(path));
  TMyEdit* editor = form.ActiveEditor();
  if (!editor || editor->ReadOnly()) std::abort();
  form.activateWindow();
  editor->setFocus();
  editor->SetWordWrap(wrap);
  RunEventLoop(500);
  return editor;
}

// Makes the open page the shown one, with the focus.
void ShowFocused(TMainForm& form, TMyEdit* editor) {
  form.Pages().SetActivePage(editor);
  editor->setFocus();
}

double IdleCpuMsPerSecond() {
  const double cpu = ProcessCpuSeconds();
  RunEventLoop(kIdleMs);
  return (ProcessCpuSeconds() - cpu) * 1000 / (kIdleMs / 1000.0);
}

// Shows the open page with the focus and times count repaints of its caret's cell and its view.
void TimeRepaints(TMainForm& form, TMyEdit* editor, int count, TFigures& figures) {
  ShowFocused(form, editor);
  RunEventLoop(100);  // the switch's paints
  QElapsedTimer timer;
  const QRect caretCell(0, 0, 4, editor->LineHeight());
  for (int i = 0; i < count; ++i) {
    timer.start();
    editor->viewport()->repaint(caretCell);
    figures.caretPaints.push_back(timer.nsecsElapsed() / 1e9);
    timer.start();
    editor->viewport()->repaint();
    figures.viewPaints.push_back(timer.nsecsElapsed() / 1e9);
  }
}

// Shows the open page, times typed keys with their repaints and closes the page again, its
// changes dropped, so that keeping them for recovery weighs on no later row.
void TimeKeysAndClose(TMainForm& form, TMyEdit* editor, TFigures& figures) {
  ShowFocused(form, editor);
  QElapsedTimer timer;
  for (int i = 0; i < kKeys; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    timer.start();
    QCoreApplication::sendEvent(editor, &press);
    QCoreApplication::sendEvent(editor, &release);
    editor->viewport()->repaint();
    QCoreApplication::processEvents();
    figures.keys.push_back(timer.nsecsElapsed() / 1e9);
  }
  sink = editor->Lines().Count();
  form.ClosePage(editor, false, true);
}

// Both pages open, each idle alone first; their repaints alternate in rounds, so that a change of
// the machine's pace during the run weighs on both alike.
void Measure(TMainForm& form, const std::string& shortPage, const std::string& longPage,
             TFigures& reference, TFigures& ours) {
  TMyEdit* shortEditor = OpenFocused(form, shortPage);
  reference.idleCpuMsPerSecond = IdleCpuMsPerSecond();
  TMyEdit* longEditor = OpenFocused(form, longPage);
  ours.idleCpuMsPerSecond = IdleCpuMsPerSecond();
  for (int round = 0; round < kRepaintRounds; ++round) {
    TimeRepaints(form, shortEditor, kRepaints / kRepaintRounds, reference);
    TimeRepaints(form, longEditor, kRepaints / kRepaintRounds, ours);
  }
  TimeKeysAndClose(form, shortEditor, reference);
  TimeKeysAndClose(form, longEditor, ours);
}

void SendKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(editor, &press);
  QCoreApplication::sendEvent(editor, &release);
}

struct TLongFigures {
  std::vector<double> keys;
  double idleCpuMsPerSecond = 0;
};

// Opens the page and times each key with its repaint; with wrap, word wrap is on first. The
// CPU taken idling after the keys is measured too; the page is closed again, its changes dropped.
TLongFigures MeasureKeys(TMainForm& form, const std::string& path, bool wrap,
                         const std::vector<std::pair<int, Qt::KeyboardModifiers>>& keys) {
  TMyEdit* editor = OpenFocused(form, path, wrap);
  TLongFigures figures;
  QElapsedTimer timer;
  for (const auto& [key, modifiers] : keys) {
    timer.start();
    SendKey(editor, key, modifiers, key == Qt::Key_A ? QStringLiteral("a") : QString());
    editor->viewport()->repaint();
    QCoreApplication::processEvents();
    figures.keys.push_back(timer.nsecsElapsed() / 1e9);
  }
  const double cpu = ProcessCpuSeconds();
  RunEventLoop(kIdleMs);
  figures.idleCpuMsPerSecond = (ProcessCpuSeconds() - cpu) * 1000 / (kIdleMs / 1000.0);
  sink = editor->Lines().Count();
  form.ClosePage(editor, false, true);
  return figures;
}

void PrintKeyRow(const char* what, const std::vector<double>& ours,
                 const std::vector<double>& reference) {
  bench::PrintRow(what, bench::Millis(bench::Median(ours)), bench::Millis(bench::Median(reference)),
                  0);
  bench::CheckMillis(what, *std::max_element(ours.begin(), ours.end()), kKeyGoalMs);
}

// The CPU taken idling, ms a second, beside the short page's; the goal is on the difference.
void PrintIdleRow(const std::string& what, double ours, double reference) {
  char idle[2][32];
  std::snprintf(idle[0], sizeof idle[0], "%.1f ms/s", ours);
  std::snprintf(idle[1], sizeof idle[1], "%.1f ms/s", reference);
  bench::PrintRow(what, idle[0], idle[1], 0);
  bench::CheckAtMost(what + " beyond the short page's, ms a second", ours - reference, kIdleGoal);
}

// The time of one walk over a page's line: its cells, cluster by cluster.
double OneWalk(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  const QByteArray bytes = file.readAll();
  const std::string_view line(bytes.constData(), static_cast<size_t>(bytes.size()));
  QElapsedTimer timer;
  timer.start();
  sink = static_cast<int>(utf8::Cells(line.substr(0, line.find('\n'))));
  return timer.nsecsElapsed() / 1e9;
}

// Keys at the end of a long line, reached by Ctrl+End: each with its repaint, beside one walk over
// the line; then the CPU taken idling after them.
void MeasureKeysAtLineEnd(TShellBench& bench, TMainForm& form, const char* what,
                          std::string_view text, size_t size) {
  const std::string page =
      WriteRepeatedPage(bench.home.path(), "line-end.html", std::string(text), size);
  const double walk = OneWalk(page);
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  // The end is reached by Ctrl+End: with word wrap, End goes to the end of the caret's row, and
  // Ctrl+Left in a line without a word goes to its start.
  const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys{
      {Qt::Key_End, ctrl},  {Qt::Key_Left, {}}, {Qt::Key_End, {}},  {Qt::Key_Left, ctrl},
      {Qt::Key_End, ctrl},  {Qt::Key_A, {}},    {Qt::Key_Left, {}}, {Qt::Key_A, {}},
      {Qt::Key_Home, ctrl}, {Qt::Key_A, {}}};
  for (const bool wrap : {false, true}) {
    const TLongFigures figures = MeasureKeys(form, page, wrap, keys);
    bench::PrintTitle(std::string("A page of one ") + what + (wrap ? ", word wrap on" : ""),
                      "one walk over the line");
    const auto row = [&](const char* key, std::initializer_list<size_t> at) {
      std::vector<double> times;
      for (size_t i : at) times.push_back(figures.keys[i]);
      PrintKeyRow(key, times, {walk});
    };
    row("Ctrl+End and its repaint", {0, 4});
    row("End and its repaint", {2});
    row("Left at the end and its repaint", {1, 6});
    row("Ctrl+Left at the end and its repaint", {3});
    row("a letter typed at the end and its repaint", {5, 7});
    row("a letter typed at the start and its repaint", {9});
    char idle[32];
    std::snprintf(idle, sizeof idle, "%.1f ms/s", figures.idleCpuMsPerSecond);
    bench::PrintRow("idle CPU after the keys", idle, "", 0);
    bench::CheckAtMost("idle CPU after the keys, ms a second", figures.idleCpuMsPerSecond,
                       kIdleGoal);
  }
}

void MeasureWrappedAndEmojiLines(TShellBench& bench, TMainForm& form) {
  const std::string words = "съешь же ещё этих мягких французских булок, да выпей чаю. ";
  const std::string wrappedPage =
      WriteRepeatedPage(bench.home.path(), "wrapped.html", words, kWrappedLine);
  const std::string wrappedShort =
      WriteRepeatedPage(bench.home.path(), "wrapped-short.html", words, kShortLine);
  std::vector<std::pair<int, Qt::KeyboardModifiers>> pageDowns(kKeys, {Qt::Key_PageDown, {}});
  std::vector<std::pair<int, Qt::KeyboardModifiers>> typed(kKeys, {Qt::Key_A, {}});
  pageDowns.insert(pageDowns.end(), typed.begin(), typed.end());
  const TLongFigures wrappedReference = MeasureKeys(form, wrappedShort, true, pageDowns);
  const TLongFigures wrapped = MeasureKeys(form, wrappedPage, true, pageDowns);
  bench::PrintTitle("A page of one 10 MB line of Russian words, word wrap on",
                    "a page of 64 KB of the same line");
  PrintKeyRow("Page Down and typed keys with their repaints", wrapped.keys, wrappedReference.keys);

  MeasureKeysAtLineEnd(bench, form, "10 MB line of emoji", kFamilies, 10u << 20);
  MeasureKeysAtLineEnd(bench, form, "4 MiB line of Korean words", kKoreanWords, 4u << 20);

  const std::string emoji(kFamilies);
  const std::string emojiPage =
      WriteRepeatedPage(bench.home.path(), "emoji.html", emoji, kEmojiLine);
  const std::string emojiShort =
      WriteRepeatedPage(bench.home.path(), "emoji-short.html", emoji, kShortLine);
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const std::vector<std::pair<int, Qt::KeyboardModifiers>> end{
      {Qt::Key_End, ctrl}, {Qt::Key_Left, ctrl}, {Qt::Key_Home, ctrl}, {Qt::Key_End, ctrl}};
  const double walk = OneWalk(emojiPage);
  const TLongFigures emojiReference = MeasureKeys(form, emojiShort, false, end);
  for (const bool wrap : {false, true}) {
    const TLongFigures emojiOurs = MeasureKeys(form, emojiPage, wrap, end);
    bench::PrintTitle(
        std::string("A page of one 200 MB line of emoji") + (wrap ? ", word wrap on" : ""),
        "one walk over the line; idle: a page of 64 KB of the same line");
    const auto keys = [](const TLongFigures& figures, size_t from, size_t to) {
      return std::vector<double>(figures.keys.begin() + from, figures.keys.begin() + to);
    };
    PrintKeyRow("first Ctrl+End and its repaint", keys(emojiOurs, 0, 1), {walk});
    PrintKeyRow("then Ctrl+Left and its repaint", keys(emojiOurs, 1, 2), {walk});
    PrintKeyRow("then Ctrl+Home and Ctrl+End", keys(emojiOurs, 2, 4), {walk});
    PrintIdleRow("idle CPU after the keys", emojiOurs.idleCpuMsPerSecond,
                 emojiReference.idleCpuMsPerSecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  TShellBench bench(argc, argv);
  const std::string longPage = WriteOneLinePage(bench.home.path(), "long.html", kLongLine);
  const std::string shortPage = WriteOneLinePage(bench.home.path(), "short.html", kShortLine);
  TMainForm form;
  form.resize(1200, 900);
  form.show();
  while (!form.Life().StartDone())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  TFigures reference, ours;
  Measure(form, shortPage, longPage, reference, ours);

  bench::PrintTitle("A page of one 200 MB line in the focused editor, warm",
                    "a page of the first 64 KB of the same line");
  PrintIdleRow("idle CPU with a blinking caret", ours.idleCpuMsPerSecond,
               reference.idleCpuMsPerSecond);
  const auto row = [](const char* what, const std::vector<double>& a,
                      const std::vector<double>& b) {
    const double ratio = bench::Median(a) / bench::Median(b);
    bench::PrintCheckedRow(what, bench::Millis(bench::Median(a)), bench::Millis(bench::Median(b)),
                           ratio, kPaintGoal);
  };
  row("caret cell repaint (a blink)", ours.caretPaints, reference.caretPaints);
  row("view repaint", ours.viewPaints, reference.viewPaints);
  bench::PrintRow("typed key and its repaint", bench::Millis(bench::Median(ours.keys)),
                  bench::Millis(bench::Median(reference.keys)), 0);
  bench::CheckMillis("typed key and its repaint", bench::Median(ours.keys), kKeyGoalMs);
  MeasureWrappedAndEmojiLines(bench, form);
  return bench::GoalsExitCode();
}
