// Counting the words of a 1 MB page through the editor adapter beside the same count through the
// string parser, in the same run; the adapter is to take at most three times as long.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/benchsupport.h"
#include "editor/control/codeedit.h"
#include "platform/text/wintext.h"
#include "spell/checker/spellcheckerbase.h"
#include "spell/parsers/editorparser.h"
#include "spell/parsers/stringparser.h"

namespace {

constexpr double kGoal = 3.0;

// About 1 MB of real HTML in Windows-1251 with CR LF line ends.
std::string Page() {
  const std::string& lines = bench::MillionLines();
  return lines.substr(0, lines.find("\r\n", 1 << 20) + 2);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const std::string page = Page();
  TCodeEdit editor;
  editor.SetText(page);
  TSpellCheckerBase checker;
  checker.SetConfigStorage(csNone);
  checker.SetOwnsParser(false);
  int adapterWords = 0, stringWords = 0;
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, 9,
      [&] {
        TMyControlParser parser;
        parser.Initialize(&editor);
        adapterWords = checker.CountParserWords(&parser, chkWholeText);
      },
      [&] {
        std::string text = page;
        TStringParser parser;
        parser.Initialize(&text);
        stringWords = checker.CountParserWords(&parser, chkWholeText);
      });
  bench::PrintTitle("Counting the words of a 1 MB page", "the string parser");
  bench::PrintRow("editor adapter, " + std::to_string(adapterWords) + " words",
                  bench::Millis(pair.ours.seconds), bench::Millis(pair.reference.seconds),
                  pair.ratio);
  if (adapterWords != stringWords)
    std::printf("word counts differ: %d through the adapter, %d through the string\n", adapterWords,
                stringWords);
  bench::CheckGoal("editor adapter", pair.ratio, kGoal);
  return bench::GoalsExitCode();
}
