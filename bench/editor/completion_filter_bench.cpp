// The completion popup's filtering of a 20,000-entry list as a word is typed: one filtering per
// key of an 8-letter word, with the popup's matching (ANSI strings, case-insensitive, limited to
// matched entries), beside a plain prefix loop over the same list. Goal: the slowest key under
// 2 ms, and no key more than three times the loop's time.
#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/support/benchsupport.h"
#include "editor/completion/proposalform.h"

namespace {

constexpr int kItems = 20000;
constexpr double kGoalMs = 2;
constexpr double kGoalRatio = 3;
const std::string kWord = "tabulate";

volatile long long sink;

std::vector<std::string> MakeItems() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter('a', 'z'), length(3, 14);
  std::vector<std::string> items;
  for (int i = 0; i < kItems; ++i) {
    std::string word;
    const int n = length(random);
    for (int k = 0; k < n; ++k) word += static_cast<char>(letter(random));
    // A share of the entries run along the typed word, so every step keeps some matches.
    if (i % 50 == 0) word = kWord.substr(0, 1 + i % kWord.size()) + word;
    items.push_back(word);
  }
  std::sort(items.begin(), items.end());
  return items;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const std::vector<std::string> items = MakeItems();
  TCodeBaseCompletionProposalForm form;
  form.AnsiStrings = true;
  form.LimitToMatchedText = true;
  form.SetItemList(items);

  bench::PrintTitle("Filtering 20,000 completion entries, one key of an 8-letter word",
                    "plain prefix loop");
  double worst = 0, worstRatio = 0;
  for (size_t typed = 1; typed <= kWord.size(); ++typed) {
    const std::string input = kWord.substr(0, typed);
    const bench::TPair pair = bench::Compare(
        bench::RunWarm, 15,
        [&] {
          form.SetCurrentInput("");
          bench::StartClock();
          form.SetCurrentInput(input);
          sink = form.ShownCount();
        },
        [&] {
          std::vector<int> shown;
          for (size_t i = 0; i < items.size(); ++i)
            if (items[i].compare(0, input.size(), input) == 0) shown.push_back(static_cast<int>(i));
          sink = static_cast<long long>(shown.size());
        });
    bench::PrintRow("\"" + input + "\"", bench::Millis(pair.ours.seconds),
                    bench::Millis(pair.reference.seconds), pair.ratio);
    worst = std::max(worst, pair.ours.seconds);
    worstRatio = std::max(worstRatio, pair.ratio);
  }
  // Loading a list folds its texts once for the comparison, which every key then reuses.
  const bench::TPair load = bench::Compare(
      bench::RunWarm, 15,
      [&] {
        TCodeBaseCompletionProposalForm fresh;
        fresh.AnsiStrings = true;
        fresh.LimitToMatchedText = true;
        bench::StartClock();
        fresh.SetItemList(items);
        sink = fresh.ShownCount();
      },
      [&] {
        std::vector<std::string> copy = items;
        sink = static_cast<long long>(copy.size());
      });
  bench::PrintRow("loading the list (once per page switch)", bench::Millis(load.ours.seconds),
                  bench::Millis(load.reference.seconds), load.ratio);
  bench::CheckMillis("slowest key", worst, kGoalMs);
  bench::CheckGoal("largest ratio of a key", worstRatio, kGoalRatio);
  return bench::GoalsExitCode();
}
