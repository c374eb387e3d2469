// Finds every match of a fixed set of expressions on a 10 MB page with TPattern, std::regex and
// the PCRE2 interpreter (no JIT). Each engine gets the same expression in its own syntax.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "editor/pattern.h"
#include "platform/wintext.h"

namespace {

struct Expression {
  const char* name;
  std::string ours;
  std::string other;  // for std::regex and PCRE2
  bool ignoreCase = false;
};

const std::vector<Expression>& Expressions() {
  static const std::vector<Expression> list = {
      {"literal", "</table>", "</table>"},
      {"caseless", "(?i)<script", "<script", true},
      {"tag", "<[a-zA-Z]+[^>]*>", "<[a-zA-Z]+[^>]*>"},
      {"attribute", "(\\w+)=\"([^\"]*)\"", "(\\w+)=\"([^\"]*)\""},
      {"number", "\\d+\\.\\d+", "\\d+\\.\\d+"},
      {"email", "\\w+@\\w+\\.\\w+", "\\w+@\\w+\\.\\w+"},
      {"alternation", "(class|style|href|src)=", "(class|style|href|src)="},
      {"word", "\\bfunction\\b", "\\bfunction\\b"},
      {"lazy", "<td>.*?</td>", "<td>.*?</td>"},
      {"cyrillic", "[а-я]+"_w, "[\xE0-\xFF\xB8]+"},
      {"cyrillic caseless", "(?i)москва"_w, "[Мм][Оо][Сс][Кк][Вв][Аа]"_w},
      {"line items", "\\r\\n\\s*<li>", "\\r\\n\\s*<li>"},
  };
  return list;
}

// About 10 MB of HTML with Russian text, the same on every run.
const std::string& Page() {
  static const std::string page = [] {
    const std::vector<std::string> words = {
        "Москва"_w, "москва"_w, "сайт"_w, "страница"_w, "ёлка"_w, "проект"_w, "Файл"_w,
        "web", "editor", "function", "functions", "value", "item", "3.14", "2024", "x1"};
    std::mt19937 rng(42);
    auto word = [&] { return words[rng() % words.size()]; };
    std::string out;
    while (out.size() < 10 * 1024 * 1024) {
      out += "<div class=\"block\" id=\"b" + std::to_string(rng() % 1000) + "\">\r\n";
      out += "  <p style=\"color: red\">";
      for (int i = 0; i < 12; ++i) out += word() + " ";
      out += "</p>\r\n  <ul>\r\n";
      for (int i = 0; i < 3; ++i) out += "    <li><a href=\"page" + word() + ".html\">" + word() + "</a></li>\r\n";
      out += "  </ul>\r\n  <table><tr><td>" + word() + " " + word() + "</td><td>" + word() +
             "</td></tr></table>\r\n";
      if (rng() % 8 == 0)
        out += "  <SCRIPT>function f() { return " + word() + "; }</SCRIPT>\r\n";
      if (rng() % 16 == 0) out += "  mail: user" + word() + "@mail.example\r\n";
      out += "</div>\r\n";
    }
    return out;
  }();
  return page;
}

void Ours(benchmark::State& state, const Expression& e) {
  TPattern re;
  re.SetExpression(e.ours);
  re.SetInputString(Page());
  std::int64_t matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (bool found = re.ExecPos(1); found; found = re.ExecNext()) ++matches;
  }
  state.counters["matches"] = static_cast<double>(matches);
}

void StdRegex(benchmark::State& state, const Expression& e) {
  auto flags = std::regex::ECMAScript;
  if (e.ignoreCase) flags |= std::regex::icase;
  const std::regex re(e.other, flags);
  const std::string& page = Page();
  std::int64_t matches = 0;
  for (auto _ : state) {
    matches = std::distance(std::cregex_iterator(page.data(), page.data() + page.size(), re),
                            std::cregex_iterator());
  }
  state.counters["matches"] = static_cast<double>(matches);
}

void Pcre2(benchmark::State& state, const Expression& e) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(e.other.data()), e.other.size(),
                                   PCRE2_DOTALL | (e.ignoreCase ? PCRE2_CASELESS : 0), &error,
                                   &offset, nullptr);
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  const std::string& page = Page();
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(page.data());
  std::int64_t matches = 0;
  for (auto _ : state) {
    matches = 0;
    PCRE2_SIZE start = 0;
    while (start <= page.size() &&
           pcre2_match(code, subject, page.size(), start, 0, data, nullptr) >= 0) {
      const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
      start = ov[1] + (ov[1] == ov[0] ? 1 : 0);
      ++matches;
    }
  }
  state.counters["matches"] = static_cast<double>(matches);
  pcre2_match_data_free(data);
  pcre2_code_free(code);
}

const bool registered = [] {
  for (const Expression& e : Expressions()) {
    const std::string name = e.name;
    benchmark::RegisterBenchmark(("TPattern/" + name).c_str(), Ours, e)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Pcre2/" + name).c_str(), Pcre2, e)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("StdRegex/" + name).c_str(), StdRegex, e)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
