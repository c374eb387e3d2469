// The spell engine beside hunspell, in turns: checking a large HTML page, opening a dictionary
// with a first look-up, and suggestions for every misspelling of the project's fixture. Goal: at
// most hunspell's time. It also prints where the intended word ranks in our suggestions and in
// hunspell's.
#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "bench/support/benchsupport.h"
#include "platform/files/files.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "spell/checker/spellcheckerbase.h"
#include "spell/dictionaries/wordlist.h"
#include "spell/parsers/stringparser.h"

namespace {

// File names are appended to this without a separator, so the value has to end in one.
const std::string kInit = files::FromNative(BP_SPELL_INIT_DIR);

// A file that cannot be opened gives an empty string and no message, so the callers see it as a
// list without words or a fixture without lines.
std::string Slurp(const char* nativePath) {
  std::ifstream in(nativePath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A failed open is only reported on stderr: the dictionary object is returned all the same and the
// checker takes it. OpenAndFirstLookup is stricter and aborts.
std::unique_ptr<TMainDictionary> OpenMain(const char* name) {
  auto d = std::make_unique<TMainDictionary>();
  if (!d->Open(kInit + name)) std::fprintf(stderr, "missing %s in %s\n", name, kInit.c_str());
  return d;
}

// The first call loads both dictionaries, whichever language it asks for. In this program that
// call falls inside the first timed hunspell round, and the median over the rounds keeps that one
// slow round from setting the figure. Any language but "en" gets the Russian dictionary.
Hunspell& HunspellOf(const std::string& lang) {
  static Hunspell en(BP_HUNSPELL_DIR "en_US.aff", BP_HUNSPELL_DIR "en_US.dic");
  static Hunspell ru(BP_HUNSPELL_DIR "ru_RU.aff", BP_HUNSPELL_DIR "ru_RU.dic");
  return lang == "en" ? en : ru;
}

// One checker serves the whole program and is never deleted, so no destructor runs for it at exit.
// Its parsing engine is shared too: whoever wants words must call Initialize on it with a parser
// before the first NextWord.
TSpellCheckerBase& Checker() {
  static TSpellCheckerBase* checker = [] {
    auto* c = new TSpellCheckerBase;
    c->AddMainDictionary(OpenMain("American.adm"));
    c->AddMainDictionary(OpenMain("russian.adm"));
    c->SetOptions(OptionBit(soHTML));
    return c;
  }();
  return *checker;
}

// About 1 MB of HTML: paragraphs of English and Russian words, one in twenty changed.
const std::string& Page() {
  static const std::string page = [] {
    std::vector<std::string> en = WordsOfUtf8List(Slurp(BP_AMERICAN_LIST));
    std::vector<std::string> ru = WordsOfUtf8List(Slurp(BP_RUSSIAN_FORMS));
    // The fixed seed draws the same words and changes in each run, so timings of different runs
    // are over the same page as long as the lists stay the same.
    std::mt19937 rng(1);
    std::string html = "<html><head><title>Sample</title></head><body>\r\n";
    while (html.size() < 1000000) {
      html += "<p class=\"text\">";
      for (int i = 0; i < 40; ++i) {
        const auto& list = rng() % 2 ? en : ru;
        // The list size is a divisor here, so both word lists must hold at least one word.
        std::string w = list[rng() % list.size()];
        if (rng() % 20 == 0) {
          // The change replaces a whole character, not a byte, to keep the text valid UTF-8. In
          // "слово" with character 2 drawn, the offset is 4 and the length 2, which gives "слqво".
          const size_t at = utf8::OffsetOfChar(w, rng() % utf8::CharCount(w));
          w.replace(at, utf8::CharLength(w, at), "q");
        }
        html += w;
        // Each tenth word is followed by a comma and an empty bold pair instead of a space, so a
        // paragraph of 40 words has four places where only punctuation and tags part two words.
        html += i % 10 == 9 ? ", <b>" : " ";
        if (i % 10 == 9) html += "</b>";
      }
      html += "</p>\r\n";
    }
    return html + "</body></html>\r\n";
  }();
  return page;
}

// Splits the page with the same engine and parser that CheckPage uses, so hunspell is asked about
// the same words. An empty string from NextWord marks the end of the text.
std::vector<std::string> PageWords() {
  std::string text = Page();
  TStringParser parser;
  parser.Initialize(&text);
  TMainParsingEngine& engine = Checker().ParsingEngine();
  engine.Initialize(&parser, chkWholeText);
  std::vector<std::string> words;
  for (std::string w = engine.NextWord(); !w.empty(); w = engine.NextWord()) words.push_back(w);
  return words;
}

// Writes to a volatile are observable, so the compiler cannot drop the work whose result is stored
// here.
volatile int sink;

// Copying the page and splitting it into words are part of the measured time, while
// HunspellCheckWords gets its words already split.
void CheckPage() {
  TSpellCheckerBase& checker = Checker();
  std::string text = Page();
  TStringParser parser;
  parser.Initialize(&text);
  TMainParsingEngine& engine = checker.ParsingEngine();
  engine.Initialize(&parser, chkWholeText);
  int errors = 0;
  for (std::string w = engine.NextWord(); !w.empty(); w = engine.NextWord())
    errors += !checker.IsWordCorrect(w);
  sink = errors;
}

// A word is an error only when both dictionaries reject it. English is asked first, so a Russian
// word usually costs two look-ups and a correct English one costs one.
void HunspellCheckWords(const std::vector<std::string>& words) {
  int errors = 0;
  for (const std::string& w : words)
    errors += !HunspellOf("en").spell(w) && !HunspellOf("ru").spell(w);
  sink = errors;
}

// The dictionary is a local, so each round pays for loading it and for releasing it. A failed open
// aborts, because the row would otherwise show the time of a load that did not happen.
void OpenAndFirstLookup(const char* name, const std::string& word) {
  TMainDictionary d;
  if (!d.Open(kInit + name)) std::abort();
  sink = d.ContainsWord(word);
}

// Builds its own Hunspell, since the statics in HunspellOf load just once. Here lang is the base
// name of the files, such as "en_US", not the short key that HunspellOf takes.
void HunspellOpenAndFirstLookup(const std::string& lang, const std::string& word) {
  Hunspell h((BP_HUNSPELL_DIR + lang + ".aff").c_str(), (BP_HUNSPELL_DIR + lang + ".dic").c_str());
  sink = h.spell(word);
}

struct Misspelling {
  std::string typo, intended;  // UTF-8
  std::string lang;
};

std::vector<Misspelling> Fixture() {
  std::vector<Misspelling> out;
  std::istringstream in(Slurp(BP_SPELL_MISSPELLINGS));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Misspelling m;
    fields >> m.typo >> m.intended;
    // The first byte decides the language: Cyrillic letters start with a byte of 0x80 or more in
    // UTF-8, as "с" does with 0xD1. Without the cast that byte would be negative where char is
    // signed, and would pass for English.
    m.lang = static_cast<unsigned char>(m.typo[0]) < 0x80 ? "en" : "ru";
    out.push_back(m);
  }
  return out;
}

// Information only: the rank (1 = first, - = missing) of the intended word.
void PrintSuggestionRanks(const std::vector<Misspelling>& fixture) {
  int oursFirst = 0, theirsFirst = 0;
  std::printf("\n%-22s %-22s %6s %9s\n", "misspelling", "intended", "ours", "hunspell");
  for (const Misspelling& m : fixture) {
    TSuggestionList list;
    Checker().Suggest(std::string(m.typo), list);
    const std::vector<std::string> hs = HunspellOf(m.lang).suggest(m.typo);
    auto rankOurs = std::find_if(list.begin(), list.end(), [&](const TSuggestion& s) {
      return s.word == std::string(m.intended);
    });
    auto rankTheirs = std::find(hs.begin(), hs.end(), m.intended);
    std::string a = rankOurs == list.end() ? "-" : std::to_string(rankOurs - list.begin() + 1);
    std::string b = rankTheirs == hs.end() ? "-" : std::to_string(rankTheirs - hs.begin() + 1);
    oursFirst += a == "1";
    theirsFirst += b == "1";
    std::printf("%-22s %-22s %6s %9s\n", m.typo.c_str(), m.intended.c_str(), a.c_str(), b.c_str());
  }
  std::printf("first place: ours %d, hunspell %d\n", oursFirst, theirsFirst);
}

// An odd number gives Median a true middle value. Compare then starts with our side in three
// rounds and with hunspell in two.
constexpr int kRounds = 5;

void Row(const char* what, const bench::TPair& pair) {
  bench::PrintCheckedMillisRow(what, pair, 1);
}

}  // namespace

int main() {
  std::vector<std::string> words;
  // Collecting the words first also builds the page and the checker, so neither is charged to the
  // first timed round.
  for (const std::string& w : PageWords()) words.push_back(std::string(w));
  bench::PrintTitle("Spell checking, warm", "hunspell with its en_US and ru_RU dictionaries");
  Row("check a 1 MB page",
      bench::Compare(bench::RunWarm, kRounds, CheckPage, [&] { HunspellCheckWords(words); }));
  Row("open the English dictionary, look up a word",
      bench::Compare(
          bench::RunWarm, kRounds, [] { OpenAndFirstLookup("American.adm", "word"); },
          [] { HunspellOpenAndFirstLookup("en_US", "word"); }));
  Row("open the Russian dictionary, look up a word",
      bench::Compare(
          bench::RunWarm, kRounds, [] { OpenAndFirstLookup("russian.adm", "слово"_w); },
          [] { HunspellOpenAndFirstLookup("ru_RU", "слово"); }));
  const std::vector<Misspelling> fixture = Fixture();
  Row("suggestions for every fixture misspelling",
      bench::Compare(
          bench::RunWarm, kRounds,
          [&] {
            for (const Misspelling& m : fixture) {
              TSuggestionList list;
              Checker().Suggest(std::string(m.typo), list);
              sink = static_cast<int>(list.size());
            }
          },
          [&] {
            for (const Misspelling& m : fixture)
              sink = static_cast<int>(HunspellOf(m.lang).suggest(m.typo).size());
          }));
  // The ranks come after the timed rows and leave the exit code alone.
  PrintSuggestionRanks(fixture);
  return bench::GoalsExitCode();
}
