// Finds every match of a set of expressions on real text with TPattern, the PCRE2 interpreter,
// std::regex and, for information, PCRE2's JIT, all in one run and in turns, and prints the wall
// times with TPattern's ratio to each reference (below 1: TPattern is faster). Then searches that
// find nothing run on 200 KB and on 4 MB of text, with TPattern and the PCRE2 interpreter, and
// print how their times grow with the text. Reading 20 times the text costs more than 20 times
// as much once it no longer fits the processor's nearer caches (a 200 KB text does, 4 MB does
// not), for any engine and for one plain pass over the bytes alike. The growth goal is judged on
// the net growth: the large text's time less what that one pass loses to the caches there (its
// time beyond 20 times its time on the small text), over the small text's time. A search that
// reads the text once grows as the work does; one that reads it twice still shows the second
// loss.
//
// Inputs: the HTML pages Debian packages ship under /usr/share/doc, concatenated to 20 MB, and a
// UTF-8 Russian text of 8 MB made of the Russian message catalogues under /usr/share/locale
// (PCRE2 searches it in its UTF mode, checked once; std::regex by the letters' bytes). Every engine
// runs on warm data; the figure is the median of the rounds (BENCH_ROUNDS, default 3), each ratio
// the median of the per-round ratios. Every TPattern run starts from a fresh copy of the text, as a
// search of a text just given does, so that nothing a run learns of the text serves the next one.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "bench/support/benchsupport.h"
#include "editor/search/pattern.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHtmlSize = 20u << 20;
constexpr std::size_t kRussianSize = 8u << 20;
constexpr double kMaxStdRatio = 1;  // every expression faster than std::regex

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files' contents, repeated in turn until the text has `size` bytes.
std::string Concatenate(const std::vector<std::string>& parts, std::size_t size) {
  std::string text;
  text.reserve(size);
  while (!parts.empty() && text.size() < size)
    for (const std::string& part : parts) {
      text.append(part, 0, size - text.size());
      if (text.size() == size) break;
    }
  return text;
}

std::string HtmlPages() {
  std::vector<fs::path> paths;
  std::error_code ec;
  for (fs::recursive_directory_iterator it("/usr/share/doc", ec), end; it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".html") paths.push_back(it->path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> pages;
  for (const fs::path& path : paths) pages.push_back(ReadFile(path));
  return Concatenate(pages, kHtmlSize);
}

// The translated texts of a GNU message catalogue, one a line.
std::string Translations(const std::string& mo) {
  auto word = [&](std::size_t at) {
    std::uint32_t v = 0;
    if (at + 4 <= mo.size()) std::memcpy(&v, mo.data() + at, 4);
    return static_cast<std::size_t>(v);
  };
  if (word(0) != 0x950412de) return {};
  std::string out;
  const std::size_t count = word(8), table = word(16);
  for (std::size_t i = 1; i < count; ++i) {  // entry 0 is the catalogue's header
    const std::size_t length = word(table + 8 * i), offset = word(table + 8 * i + 4);
    if (offset + length > mo.size()) break;
    out.append(mo, offset, length);
    out += "\r\n";
  }
  return out;
}

std::string RussianText() {
  std::vector<fs::path> paths;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/usr/share/locale/ru/LC_MESSAGES", ec))
    if (entry.path().extension() == ".mo") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> texts;
  for (const fs::path& path : paths) texts.push_back(Translations(ReadFile(path)));
  std::string text = Concatenate(texts, kRussianSize);
  // The cut may have left the start of a character at the end.
  const std::size_t last = text.empty() ? 0 : utf8::CharStart(text, text.size() - 1);
  if (!wintext::IsUtf8(std::string_view(text).substr(last))) text.resize(last);
  return text;
}

// The expression with every letter made an alternation of both its cases, for std::regex, which
// knows no case of UTF-8 letters.
std::string BothCases(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); at = utf8::NextChar(text, at)) {
    const std::string c = text.substr(at, utf8::CharLength(text, at));
    const std::string upper = wintext::UpperCase(c), lower = wintext::LowerCase(c);
    out += upper == lower ? c : "(?:" + upper + "|" + lower + ")";
  }
  return out;
}

// Small and capital Russian letters (ё, Ё included) by their UTF-8 bytes, for std::regex.
const std::string kSmallBytes = "(?:\xD0[\xB0-\xBF]|\xD1[\x80-\x8F\x91])";
const std::string kCapitalBytes = "(?:\xD0[\x81\x90-\xAF])";

struct Expression {
  const char* name;
  bool russian;  // on the Russian text, else on the HTML pages
  std::string ours;
  std::string other;  // the same for PCRE2 (in its UTF mode on the Russian text) and std::regex
  bool ignoreCase = false;
  std::string byteForm = {};  // for std::regex where it differs from other
};

std::vector<Expression> Expressions() {
  return {
      {"literal", false, "</table>", "</table>"},
      {"caseless literal", false, "(?i)<script", "<script", true},
      {"tag", false, "<[a-zA-Z]+[^>]*>", "<[a-zA-Z]+[^>]*>"},
      {"attribute", false, "(\\w+)=\"([^\"]*)\"", "(\\w+)=\"([^\"]*)\""},
      {"number", false, "\\d+\\.\\d+", "\\d+\\.\\d+"},
      {"address", false, "\\w+@\\w+\\.\\w+", "\\w+@\\w+\\.\\w+"},
      {"alternation", false, "(class|style|href|src)=", "(class|style|href|src)="},
      {"word alternation", false, "\\b(the|and|for|with|this)\\b", "\\b(the|and|for|with|this)\\b"},
      {"word boundary", false, "\\bfunction\\b", "\\bfunction\\b"},
      {"lazy dot", false, "<a [^>]*>.*?</a>", "<a [^>]*>.*?</a>"},
      {"lazy class, comment", false, "<!--[\\s\\S]*?-->", "<!--[\\s\\S]*?-->"},
      {"lazy class, x..y", false, "x[\\s\\S]*?y", "x[\\s\\S]*?y"},
      {"back-reference", false, "<(\\w+)[^>]*>[^<]*</\\1>", "<(\\w+)[^>]*>[^<]*</\\1>"},
      {"line items", false, "\\n\\s*<li>", "\\n\\s*<li>"},
      {"cyrillic range", true, "[а-я]+", "[а-яё]+", false, kSmallBytes + "+"},
      {"cyrillic words", true, "[А-Я][а-я]+", "[А-ЯЁ][а-яё]+", false,
       kCapitalBytes + kSmallBytes + "+"},
      {"cyrillic caseless", true, "(?i)файл", "файл", true, BothCases("файл")},
      {"cyrillic caseless alternation", true, "(?i)(файл|папка|каталог)", "(файл|папка|каталог)",
       true, "(" + BothCases("файл") + "|" + BothCases("папка") + "|" + BothCases("каталог") + ")"},
      {"cyrillic lazy quote", true, "«.*?»", "«.*?»"},
  };
}

using Counter = std::function<std::int64_t()>;

// One engine on one text: what a run does before it is timed, and the timed search, which gives
// the number of matches (-1 when the engine gave up).
struct Engine {
  std::function<void()> prepare = [] {};
  Counter count;
};

Engine Ours(const Expression& e, const std::string& text) {
  auto re = std::make_shared<TPattern>();
  re->SetExpression(e.ours);
  return {[re, &text] { re->SetInputString(text); },
          [re] {
            std::int64_t matches = 0;
            for (bool found = re->ExecPos(1); found; found = re->ExecNext()) ++matches;
            return matches;
          }};
}

// PCRE2's interpreter, or its JIT; without a match limit when `unlimited`, so that a search that
// backtracks long still runs to its end.
Engine Pcre2(const Expression& e, const std::string& text, bool jit, bool unlimited = false) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  std::shared_ptr<pcre2_code> code(
      pcre2_compile(
          reinterpret_cast<PCRE2_SPTR>(e.other.data()), e.other.size(),
          PCRE2_DOTALL | (e.ignoreCase ? PCRE2_CASELESS : 0) | (e.russian ? PCRE2_UTF : 0), &error,
          &offset, nullptr),
      pcre2_code_free);
  if (!code) return {[] {}, [] { return std::int64_t{-1}; }};
  if (jit) pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
  std::shared_ptr<pcre2_match_data> data(pcre2_match_data_create_from_pattern(code.get(), nullptr),
                                         pcre2_match_data_free);
  std::shared_ptr<pcre2_match_context> context(pcre2_match_context_create(nullptr),
                                               pcre2_match_context_free);
  if (unlimited) pcre2_set_match_limit(context.get(), UINT32_MAX);
  return {[] {},
          [code, data, context, &text, jit] {
            const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
            std::int64_t matches = 0;
            for (PCRE2_SIZE start = 0; start <= text.size(); ++matches) {
              const int rc = pcre2_match(code.get(), subject, text.size(), start,
                                         (jit ? 0 : PCRE2_NO_JIT) | PCRE2_NO_UTF_CHECK, data.get(),
                                         context.get());
              if (rc == PCRE2_ERROR_NOMATCH) break;
              if (rc < 0) return std::int64_t{-1};
              const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
              start = ov[1] == ov[0] ? utf8::NextChar(text, ov[1]) + (ov[1] == text.size()) : ov[1];
            }
            return matches;
          }};
}

// ECMAScript's dot stops at line breaks, the other engines' dot matches every character.
std::string DotMatchesAll(const std::string& expression) {
  std::string out;
  bool inClass = false;
  for (std::size_t i = 0; i < expression.size(); ++i) {
    const char c = expression[i];
    if (c == '\\' && i + 1 < expression.size()) {
      out += expression.substr(i++, 2);
      continue;
    }
    if (c == '[' || c == ']') inClass = c == '[';
    out += c == '.' && !inClass ? std::string("[\\s\\S]") : std::string(1, c);
  }
  return out;
}

Engine StdRegex(const Expression& e, const std::string& text) {
  auto flags = std::regex::ECMAScript;
  if (e.ignoreCase) flags |= std::regex::icase;
  auto re =
      std::make_shared<std::regex>(DotMatchesAll(e.byteForm.empty() ? e.other : e.byteForm), flags);
  return {[] {},
          [re, &text] {
            return static_cast<std::int64_t>(
                std::distance(std::cregex_iterator(text.data(), text.data() + text.size(), *re),
                              std::cregex_iterator()));
          }};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Timing {
  std::vector<double> ms;
  std::int64_t matches = 0;
};

// Times batches of runs of the engine, each run after its untimed preparation, until they took
// atLeastMs (one batch at least), and adds the fastest batch's time per run: of short runs
// repeated, it is the one the other work of the machine disturbed least. A batch repeats its run
// until the runs took batchMs, so that a run shorter than the clock's steps is timed in many.
void Time(const Engine& engine, Timing& timing, double atLeastMs = 0, double batchMs = 0) {
  double total = 0, fastest = 0;
  for (int batches = 0; batches == 0 || total < atLeastMs; ++batches) {
    double batch = 0;
    int runs = 0;
    for (; runs == 0 || batch < batchMs; ++runs) {
      engine.prepare();
      const auto start = std::chrono::steady_clock::now();
      timing.matches = engine.count();
      batch += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count();
    }
    total += batch;
    fastest = batches == 0 ? batch / runs : std::min(fastest, batch / runs);
  }
  timing.ms.push_back(fastest);
}

// The median of the per-round ratios of a to b.
double RatioOf(const Timing& a, const Timing& b) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < a.ms.size(); ++i) ratios.push_back(a.ms[i] / b.ms[i]);
  return Median(ratios);
}

// Every engine on every expression; false when they found different numbers of matches.
bool CompareEngines(const std::string& html, const std::string& russian, int rounds) {
  std::printf("ratio = TPattern time / reference time\n\n");
  std::printf("%-30s %9s %9s %9s %7s %10s %7s %9s %7s\n", "expression", "matches", "TPattern",
              "PCRE2", "ratio", "std::regex", "ratio", "PCRE2 JIT", "ratio");
  double logPcre = 0, logStd = 0, worstStd = 0;
  int count = 0;
  bool agree = true;
  for (const Expression& e : Expressions()) {
    const std::string& text = e.russian ? russian : html;
    const Engine engines[] = {Ours(e, text), Pcre2(e, text, false), StdRegex(e, text),
                              Pcre2(e, text, true)};
    Timing timings[4];
    for (int round = 0; round < rounds; ++round)
      for (int i = 0; i < 4; ++i) Time(engines[i], timings[i]);
    const double pcre = RatioOf(timings[0], timings[1]), stdr = RatioOf(timings[0], timings[2]),
                 jit = RatioOf(timings[0], timings[3]);
    bool same = true;
    for (const Timing& t : timings) same = same && t.matches == timings[0].matches;
    agree = agree && same;
    const std::string counts = same ? ""
                                    : "  (matches: PCRE2 " + std::to_string(timings[1].matches) +
                                          ", std::regex " + std::to_string(timings[2].matches) +
                                          ", JIT " + std::to_string(timings[3].matches) + ")";
    std::printf("%-30s %9lld %9.1f %9.1f %7.2f %10.1f %7.2f %9.1f %7.2f%s\n", e.name,
                static_cast<long long>(timings[0].matches), Median(timings[0].ms),
                Median(timings[1].ms), pcre, Median(timings[2].ms), stdr, Median(timings[3].ms),
                jit, counts.c_str());
    logPcre += std::log(pcre);
    logStd += std::log(stdr);
    worstStd = std::max(worstStd, stdr);
    ++count;
  }
  std::printf("\ngeometric mean of ratios: to PCRE2 interpreter %.2f, to std::regex %.2f\n",
              std::exp(logPcre / count), std::exp(logStd / count));
  std::printf("highest ratio to std::regex: %.2f\n", worstStd);
  bench::CheckGoal("geometric mean of the ratios to the PCRE2 interpreter",
                   std::exp(logPcre / count), 1);
  bench::CheckGoal("highest ratio to std::regex", worstStd, kMaxStdRatio);
  return agree;
}

constexpr std::size_t kSmallText = 200u << 10;
constexpr std::size_t kGrowth = 20;  // the large text is this many times the small one
constexpr double kMaxGrowth = 25;    // of the time for kGrowth times the text, net: linear
constexpr double kMaxPcreRatio = 1.2;
constexpr int kGrowthRounds = 7;
constexpr double kShortRunMs = 20;  // short searches repeat until they took this long
constexpr double kBatchMs = 1;      // and each figure is the mean of a batch this long

// The pages with every x and y made '_', then an x every 97 bytes: each x begins a search for a
// y that never comes.
std::string XWithoutY(const std::string& html, std::size_t size) {
  std::string text = html.substr(0, size);
  for (char& c : text)
    if (c == 'x' || c == 'y') c = '_';
  for (std::size_t i = 0; i < text.size(); i += 97) text[i] = 'x';
  return text;
}

// The pages with every link to a .pdf file made one to a .pdx file.
std::string LinksWithoutPdf(const std::string& html, std::size_t size) {
  std::string text = html.substr(0, size);
  for (std::size_t at = 0; (at = text.find(".pdf\"", at)) != std::string::npos; ++at)
    text[at + 3] = 'x';
  return text;
}

// The Russian text with every "мир" in either case broken, and a "Привет" every 64 KB (each on a
// character's start).
std::string GreetingsWithoutWorld(const std::string& russian, std::size_t size) {
  std::string text = russian.substr(0, utf8::CharStart(russian, size));
  const std::string lower = wintext::LowerCase(text);  // Russian letters keep their length
  const std::string world = "мир", broken = "ми__";
  for (std::size_t at = 0; (at = lower.find(world, at)) != std::string::npos; at += world.size())
    text.replace(at, world.size(), broken);
  const std::string greeting = "Привет";
  for (std::size_t i = 1000; i + greeting.size() <= text.size(); i += 64u << 10) {
    const std::size_t at = utf8::CharStart(text, i);
    const std::size_t end = utf8::CharStart(text, at + greeting.size());
    text.replace(at, end - at, greeting + std::string(at + greeting.size() - end, '_'));
  }
  return text;
}

struct GrowthCase {
  const char* name;  // UTF-8
  Expression expression;
  std::string (*text)(const std::string& source, std::size_t size);
};

std::vector<GrowthCase> GrowthCases() {
  const std::string pdf = "<a[^>]*?href=\"[^\"]*\\.pdf\"";
  return {
      {"x[\\s\\S]*?y", {"", false, "x[\\s\\S]*?y", "x[\\s\\S]*?y"}, XWithoutY},
      {"<a[^>]*?href=\"[^\"]*\\.pdf\"", {"", false, pdf, pdf}, LinksWithoutPdf},
      {"(?i)привет.*мир",
       {"", true, "(?i)привет.*мир", "привет.*мир", true},
       GreetingsWithoutWorld},
  };
}

// The name followed by spaces to `width` characters (UTF-8 ones count once).
std::string Padded(const std::string& name, std::size_t width) {
  std::size_t chars = 0;
  for (const char c : name) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return name + std::string(width > chars ? width - chars : 0, ' ');
}

// One plain pass over the text: std::memchr for a byte it lacks.
Engine ReadText(const std::string& text) {
  bool present[256] = {};
  for (const char c : text) present[static_cast<unsigned char>(c)] = true;
  const auto missing = std::find(std::begin(present), std::end(present), false);
  if (missing == std::end(present)) std::abort();  // the texts are pages, not every byte
  const int byte = static_cast<int>(missing - std::begin(present));
  return {[] {},
          [&text, byte] {
            return std::int64_t{std::memchr(text.data(), byte, text.size()) != nullptr};
          }};
}

// Searches that find nothing on a small and a large text; false when an engine found a match.
bool GrowthWithoutMatch(const std::string& html, const std::string& russian, int rounds) {
  std::printf(
      "\nSearches without a match on %zu KB and %zu KB of text: ms per search, growth = "
      "time on the large text / time on the small one; PCRE2 without its match limit; read = one "
      "pass over the text's bytes; net = TPattern's growth less the time one pass loses to the "
      "caches on the large text\n\n",
      kSmallText >> 10, kGrowth * kSmallText >> 10);
  std::printf("%-30s %9s %9s %7s %9s %9s %7s %7s %7s %7s %7s\n", "expression", "TPattern", "",
              "growth", "PCRE2", "", "growth", "read", "net", "ratio", "ratio");
  std::printf("%-30s %9s %9s %7s %9s %9s %7s %7s %7s %7s %7s\n", "", "small", "large", "", "small",
              "large", "", "growth", "growth", "small", "large");
  bool none = true;
  double mostGrowth = 0, mostRatio = 0;
  for (const GrowthCase& c : GrowthCases()) {
    const std::string& source = c.expression.russian ? russian : html;
    const std::string small = c.text(source, kSmallText);
    const std::string large = c.text(source, kGrowth * kSmallText);
    const Engine engines[] = {Ours(c.expression, small), Pcre2(c.expression, small, false, true),
                              Ours(c.expression, large), Pcre2(c.expression, large, false, true),
                              ReadText(small),           ReadText(large)};
    constexpr int kEngines = std::size(engines);
    Timing timings[kEngines];
    // The engines take turns, each round starting with the next one.
    for (int round = 0; round < rounds; ++round)
      for (int turn = 0; turn < kEngines; ++turn) {
        const int i = (round + turn) % kEngines;
        Time(engines[i], timings[i], kShortRunMs, kBatchMs);
      }
    for (int i = 0; i < 4; ++i) none = none && timings[i].matches == 0;
    const double ours = Median(timings[2].ms) / Median(timings[0].ms);
    const double pcre = Median(timings[3].ms) / Median(timings[1].ms);
    const double read = Median(timings[5].ms) / Median(timings[4].ms);
    const double cacheLoss = Median(timings[5].ms) - double(kGrowth) * Median(timings[4].ms);
    const double net = (Median(timings[2].ms) - std::max(cacheLoss, 0.0)) / Median(timings[0].ms);
    const double smallRatio = RatioOf(timings[0], timings[1]);
    const double largeRatio = RatioOf(timings[2], timings[3]);
    const bool rowMet =
        net <= kMaxGrowth && smallRatio <= kMaxPcreRatio && largeRatio <= kMaxPcreRatio;
    mostGrowth = std::max(mostGrowth, net);
    mostRatio = std::max({mostRatio, smallRatio, largeRatio});
    std::printf("%s %9.3f %9.3f %7.1f %9.3f %9.3f %7.1f %7.1f %7.1f %7.2f %7.2f  %s\n",
                Padded(c.name, 30).c_str(), Median(timings[0].ms), Median(timings[2].ms), ours,
                Median(timings[1].ms), Median(timings[3].ms), pcre, read, net, smallRatio,
                largeRatio, rowMet ? "met" : "NOT met");
  }
  bench::CheckAtMost("most growth of TPattern's time for " + std::to_string(kGrowth) +
                         " times the text, net of one pass's cache loss",
                     mostGrowth, kMaxGrowth);
  bench::CheckGoal("highest ratio to the PCRE2 interpreter without a match", mostRatio,
                   kMaxPcreRatio);
  if (!none) std::printf("an engine found a match in a text made to have none\n");
  return none;
}

int Run() {
  const char* roundsText = std::getenv("BENCH_ROUNDS");
  const int rounds = std::max(1, roundsText ? std::atoi(roundsText) : 3);
  const std::string html = HtmlPages();
  const std::string russian = RussianText();
  std::printf("Regular expressions, every match, wall time in ms (median of %d warm rounds)\n",
              rounds);
  if (!wintext::IsUtf8(russian)) {
    std::printf("the Russian text is not UTF-8\n");
    return 1;
  }
  std::printf("HTML: %.1f MB from /usr/share/doc; Russian UTF-8 text: %.1f MB\n",
              html.size() / 1048576.0, russian.size() / 1048576.0);
  const bool agree = CompareEngines(html, russian, rounds);
  if (!agree) std::printf("match counts differ between engines\n");
  // Growth compares two times of one engine, so a round the machine disturbed weighs double:
  // more rounds than the comparison of engines.
  const bool none = GrowthWithoutMatch(html, russian, std::max(rounds, kGrowthRounds));
  return agree && none ? bench::GoalsExitCode() : 1;
}

}  // namespace

// std::regex recurses for every character a match spans: the longest comments and links of the
// pages need far more than the default 8 MB of stack.
int main() { return bench::RunOnStack(std::size_t{512} << 20, Run); }
