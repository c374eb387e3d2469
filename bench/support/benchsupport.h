#pragma once
// Side-by-side timing of the program's routines and the references a user would compare them
// with. Every figure is wall time. The two sides run alternately, and a row reports the median of
// each side and the median of the per-pair ratios (our time / reference time: below 1 we are
// faster). First-use figures run in a forked process of their own, so that page faults and a
// fresh heap are part of them; the others repeat in the running process and are marked warm.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Real inputs, made once per process.
// About 50 MB of text: the Russian translations of the installed programs as an HTML page.
const std::string& RussianPage();
// The HTML pages under /usr/share/doc concatenated (repeated) to about 50 MB, as found.
const std::string& RealHtml();

// 1,000,000 lines of the real HTML with CR LF breaks, and a file holding them.
const std::string& MillionLines();
const std::string& MillionLinesFile();

// Reads a byte of every page of the bytes, then restarts the clock: a forked run finds the
// parent's input unmapped, while a program's first use starts from a page it holds in memory.
void TouchInput(const void* bytes, std::size_t size);
void TouchInput(const std::string& bytes);

// Qt on the offscreen platform (unless the caller chose one), without the warnings it gives at
// every popup that it cannot grab the keyboard. Call before the application object is made.
void UseQuietOffscreenPlatform();

// Restarts the clock of the run in progress: what the run did before is setup, not measured.
void StartClock();

// One run of fn: wall seconds, and the growth of the resident size (bytes) at its peak and at
// its end.
struct TRun {
  double seconds = 0;
  double peakBytes = 0;
  double keptBytes = 0;
};
TRun RunWarm(const std::function<void()>& fn);
TRun RunInFreshProcess(const std::function<void()>& fn);

double Median(std::vector<double> values);  // 0 for none
// Medians of both sides over alternating runs, and the median of the per-pair time ratios.
struct TPair {
  TRun ours, reference;
  double ratio = 0;
};
using TRunner = TRun (*)(const std::function<void()>&);
TPair Compare(TRunner runner, int rounds, const std::function<void()>& ours,
              const std::function<void()>& reference);

// Report rows: a title line (with the Qt platform the runner chose), then what was measured,
// both figures and the ratio. Goal lines name the platform too; with BP_BENCH_GOALS=information
// a missed goal is only reported.
void PrintTitle(const std::string& title, const std::string& reference);
void PrintRow(const std::string& what, const std::string& ours, const std::string& reference,
              double ratio);
// A row of both sides' times in milliseconds.
void PrintMillisRow(const std::string& what, const TPair& pair);
// Prints whether a ratio is within its goal (at most `goal`) and remembers a miss.
void CheckGoal(const std::string& what, double ratio, double goal);
// A row, then whether its ratio is within its goal (at most `goal`).
void PrintCheckedRow(const std::string& what, const std::string& ours, const std::string& reference,
                     double ratio, double goal);
void PrintCheckedMillisRow(const std::string& what, const TPair& pair, double goal);
// Prints whether a figure other than a ratio to the reference is at most its goal.
void CheckAtMost(const std::string& what, double value, double goal);
// Prints whether a speed in MB/s reaches its goal (at least `goalMBps`) and remembers a miss.
void CheckRate(const std::string& what, double mbps, double goalMBps);
// Prints whether a time is under its goal (`goalMs` milliseconds) and remembers a miss.
void CheckMillis(const std::string& what, double seconds, double goalMs);
// The program's exit code: 1 when a checked goal was missed, else 0.
int GoalsExitCode();
std::string Rate(double bytes, double seconds);
// Runs fn on a thread with a stack of the given size and returns what it returns, for references
// that recurse once per byte they match (std::regex).
int RunOnStack(std::size_t stackBytes, const std::function<int()>& fn);  // "1234 MB/s"
std::string Millis(double seconds);                                      // "12.3 ms"

}  // namespace bench
