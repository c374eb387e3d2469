// The spell engine beside hunspell: checking a large HTML page, opening a dictionary, and
// suggestions for misspelled words. It also prints where the intended word ranks in our
// suggestions and in hunspell's for the project's misspellings fixture.
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "platform/files.h"
#include "platform/wintext.h"
#include "spell/checker/spellcheckerbase.h"
#include "spell/dictionaries/wordlist.h"
#include "spell/parsers/stringparser.h"

namespace {

const std::string kInit = files::FromNative(BP_SPELL_INIT_DIR);

std::string Slurp(const char* nativePath) {
  std::ifstream in(nativePath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::unique_ptr<TMainDictionary> OpenMain(const char* name) {
  auto d = std::make_unique<TMainDictionary>();
  if (!d->Open(kInit + name)) std::fprintf(stderr, "missing %s in %s\n", name, kInit.c_str());
  return d;
}

Hunspell& HunspellOf(const std::string& lang) {
  static Hunspell en(BP_HUNSPELL_DIR "en_US.aff", BP_HUNSPELL_DIR "en_US.dic");
  static Hunspell ru(BP_HUNSPELL_DIR "ru_RU.aff", BP_HUNSPELL_DIR "ru_RU.dic");
  return lang == "en" ? en : ru;
}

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
    std::mt19937 rng(1);
    std::string html = "<html><head><title>Sample</title></head><body>\r\n";
    while (html.size() < 1000000) {
      html += "<p class=\"text\">";
      for (int i = 0; i < 40; ++i) {
        const auto& list = rng() % 2 ? en : ru;
        std::string w = list[rng() % list.size()];
        if (rng() % 20 == 0) w[rng() % w.size()] = 'q';
        html += w;
        html += i % 10 == 9 ? ", <b>" : " ";
        if (i % 10 == 9) html += "</b>";
      }
      html += "</p>\r\n";
    }
    return html + "</body></html>\r\n";
  }();
  return page;
}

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

void BM_CheckPage(benchmark::State& state) {
  TSpellCheckerBase& checker = Checker();
  Page();  // built before the timing
  for (auto _ : state) {
    std::string text = Page();
    TStringParser parser;
    parser.Initialize(&text);
    TMainParsingEngine& engine = checker.ParsingEngine();
    engine.Initialize(&parser, chkWholeText);
    int errors = 0;
    for (std::string w = engine.NextWord(); !w.empty(); w = engine.NextWord())
      errors += !checker.IsWordCorrect(w);
    benchmark::DoNotOptimize(errors);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Page().size()));
}
BENCHMARK(BM_CheckPage)->Unit(benchmark::kMillisecond);

void BM_HunspellCheckPage(benchmark::State& state) {
  std::vector<std::string> words;
  for (const std::string& w : PageWords()) words.push_back(wintext::ToUtf8(w));
  for (auto _ : state) {
    int errors = 0;
    for (const std::string& w : words)
      errors += !HunspellOf("en").spell(w) && !HunspellOf("ru").spell(w);
    benchmark::DoNotOptimize(errors);
  }
}
BENCHMARK(BM_HunspellCheckPage)->Unit(benchmark::kMillisecond);

void BM_OpenAndFirstLookup(benchmark::State& state) {
  const char* name = state.range(0) ? "russian.adm" : "American.adm";
  for (auto _ : state) {
    TMainDictionary d;
    d.Open(kInit + name);
    benchmark::DoNotOptimize(d.ContainsWord(state.range(0) ? "слово"_w : "word"));
  }
}
BENCHMARK(BM_OpenAndFirstLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HunspellOpenAndFirstLookup(benchmark::State& state) {
  const std::string lang = state.range(0) ? "ru_RU" : "en_US";
  for (auto _ : state) {
    Hunspell h((BP_HUNSPELL_DIR + lang + ".aff").c_str(), (BP_HUNSPELL_DIR + lang + ".dic").c_str());
    benchmark::DoNotOptimize(h.spell(std::string(state.range(0) ? "слово" : "word")));
  }
}
BENCHMARK(BM_HunspellOpenAndFirstLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
    m.lang = static_cast<unsigned char>(m.typo[0]) < 0x80 ? "en" : "ru";
    out.push_back(m);
  }
  return out;
}

void BM_Suggest(benchmark::State& state) {
  std::vector<Misspelling> fixture = Fixture();
  size_t i = 0;
  for (auto _ : state) {
    TSuggestionList list;
    Checker().Suggest(wintext::FromUtf8(fixture[i++ % fixture.size()].typo), list);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_Suggest)->Unit(benchmark::kMillisecond);

void BM_HunspellSuggest(benchmark::State& state) {
  std::vector<Misspelling> fixture = Fixture();
  size_t i = 0;
  for (auto _ : state) {
    const Misspelling& m = fixture[i++ % fixture.size()];
    benchmark::DoNotOptimize(HunspellOf(m.lang).suggest(m.typo));
  }
}
BENCHMARK(BM_HunspellSuggest)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Information only: the rank (1 = first, - = missing) of the intended word.
void BM_SuggestionRanks(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> ours, theirs;
    int oursFirst = 0, theirsFirst = 0;
    std::printf("%-22s %-22s %6s %9s\n", "misspelling", "intended", "ours", "hunspell");
    for (const Misspelling& m : Fixture()) {
      auto t0 = std::chrono::steady_clock::now();
      TSuggestionList list;
      Checker().Suggest(wintext::FromUtf8(m.typo), list);
      auto t1 = std::chrono::steady_clock::now();
      std::vector<std::string> hs = HunspellOf(m.lang).suggest(m.typo);
      auto t2 = std::chrono::steady_clock::now();
      ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      theirs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      auto rankOurs = std::find_if(list.begin(), list.end(), [&](const TSuggestion& s) {
        return s.word == wintext::FromUtf8(m.intended);
      });
      auto rankTheirs = std::find(hs.begin(), hs.end(), m.intended);
      std::string a = rankOurs == list.end() ? "-" : std::to_string(rankOurs - list.begin() + 1);
      std::string b = rankTheirs == hs.end() ? "-" : std::to_string(rankTheirs - hs.begin() + 1);
      oursFirst += a == "1";
      theirsFirst += b == "1";
      std::printf("%-22s %-22s %6s %9s\n", m.typo.c_str(), m.intended.c_str(), a.c_str(), b.c_str());
    }
    std::printf("first place: ours %d, hunspell %d; median suggestion time: ours %.2f ms, "
                "hunspell %.2f ms\n",
                oursFirst, theirsFirst, Median(ours), Median(theirs));
  }
}
BENCHMARK(BM_SuggestionRanks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
