/*
 * Builds large inputs, times two routines against each other and prints the figures with their
 * verdicts. Compare calls a runner for both sides in turn; the runner reads the clock and the
 * memory figures in /proc, and the medians go on to the row printers and goal checks. The inputs
 * are made on first use and kept until exit, MillionLines from RealHtml. Two variables link
 * separate calls: clockStart, which the measured function may move during its run, and goalMissed,
 * which Judge sets and GoalsExitCode reads, so the exit code must be asked for after the last
 * check.
 */
#include "bench/support/benchsupport.h"

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace bench {
namespace {

constexpr size_t kPageSize = 50 * 1000 * 1000;
bool goalMissed = false;  // a goal checked so far was missed

// Text beyond 63 characters is cut off, as snprintf keeps within the buffer and ends it with a
// null.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The Qt platform the rows were measured on, as the runner chose it ("" when it did not).
std::string PlatformNote() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // A variable that is set but empty counts as not set.
  return platform && *platform ? std::string(" on ") + platform : std::string();
}

// The runner asks for the goals of a run for information only (BP_BENCH_GOALS=information).
bool GoalsForInformation() {
  const char* goals = std::getenv("BP_BENCH_GOALS");
  return goals && std::strcmp(goals, "information") == 0;
}

// A goal line; a miss is remembered for the exit code, unless the goals are for information.
void Judge(const std::string& what, bool met, const std::string& goal, const std::string& figure) {
  const bool information = GoalsForInformation();
  if (!met && !information) goalMissed = true;
  std::printf("  goal%s: %s %s: %s, %s%s\n", PlatformNote().c_str(), what.c_str(), goal.c_str(),
              figure.c_str(), met ? "met" : "missed", information ? " (for information)" : "");
  std::fflush(stdout);
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The pieces repeated in order until the text holds size bytes.
std::string RepeatTo(const std::vector<std::string>& pieces, size_t size, std::string text) {
  // Without pieces the text could never grow, and the remainder below would divide by zero.
  if (pieces.empty()) return text;
  text.reserve(size + 4096);
  // Whole pieces are added, so the result may pass the size: two 30-byte pieces, an empty start
  // and a size of 100 give four pieces and 120 bytes. The 4096 spare bytes reserved above leave
  // room for a small overshoot.
  for (size_t i = 0; text.size() < size; ++i) text += pieces[i % pieces.size()];
  return text;
}

// Directory order is unspecified, so the paths are sorted to give the same input each time from
// the same files. A directory that is missing yields an empty list, because the error code form of
// the iterator does not throw. Extensions are compared with their dot and by exact case.
std::vector<std::filesystem::path> SortedFiles(const std::string& dir,
                                               const std::vector<std::string>& extensions) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const auto& path = it->path();
    if (it->is_regular_file(error) &&
        std::find(extensions.begin(), extensions.end(), path.extension()) != extensions.end())
      found.push_back(path);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Reads four bytes in the machine's own byte order; memcpy allows any alignment. A position too
// near the end reads as 0, so a file that is cut short fails the check of its first word.
std::uint32_t Word(const std::string& mo, size_t at) {
  std::uint32_t w = 0;
  if (at + 4 <= mo.size()) std::memcpy(&w, mo.data() + at, 4);
  return w;
}

// The translated texts of a message catalogue (.mo).
std::vector<std::string> Translations(const std::string& mo) {
  std::vector<std::string> texts;
  // This is the mark of a gettext catalogue in the machine's byte order. One written in the other
  // order reads differently here and gives no texts.
  if (Word(mo, 0) != 0x950412DE) return texts;
  const std::uint32_t count = Word(mo, 8), table = Word(mo, 16);
  for (std::uint32_t i = 1; i < count; ++i) {  // the first entry is the catalogue's header
    // Each table entry is 8 bytes, the length and then the offset of the text. With the table at
    // 100, entry 3 has its length at 124 and its offset at 128.
    const std::uint32_t length = Word(mo, table + 8 * i), offset = Word(mo, table + 8 * i + 4);
    // Widening the length first keeps the sum from wrapping at 32 bits where size_t is wider;
    // entries that reach past the end are skipped.
    if (offset + static_cast<size_t>(length) <= mo.size())
      texts.push_back(mo.substr(offset, length));
  }
  return texts;
}

// The field name must include its colon, as in "VmRSS:", because the key is read up to the next
// white space. A field that is not found gives 0.
long long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  long long value = 0;
  while (status >> key) {
    if (key == field) {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// The steady clock does not jump when the system time is set. Its starting point is arbitrary, so
// only differences between two calls mean something.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Kept outside RunWarm so that StartClock and TouchInput, called from within the measured
// function, can move the start past its setup.
double clockStart = 0;

}  // namespace

// Works on a copy, so the caller's order stays. For an even count it takes the upper of the two
// middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

const std::string& RussianPage() {
  static const std::string page = [] {
    std::vector<std::string> paragraphs;
    for (const auto& path : SortedFiles("/usr/share/locale/ru/LC_MESSAGES", {".mo"}))
      for (const std::string& text : Translations(ReadAll(path))) {
        std::string html = "<p>" + text + "</p>\r\n";
        std::replace(html.begin(), html.end(), '\n', ' ');
        std::replace(html.begin(), html.end(), '\0', ' ');  // between plural forms
        // The replacement of line feeds also hit the one that ends the paragraph; putting it back
        // restores the CR LF. A text "a\nb" thus becomes "<p>a b</p>" and a line break.
        html.back() = '\n';
        paragraphs.push_back(std::move(html));
      }
    return RepeatTo(paragraphs, kPageSize,
                    "<html><head><title>Программы</title></head><body>\r\n") +
           "</body></html>\r\n";
  }();
  return page;
}

const std::string& RealHtml() {
  static const std::string html = [] {
    std::vector<std::string> pages;
    for (const auto& path : SortedFiles("/usr/share/doc", {".html", ".htm"}))
      pages.push_back(ReadAll(path));
    return RepeatTo(pages, kPageSize, "");
  }();
  return html;
}

const std::string& MillionLines() {
  static const std::string text = [] {
    const std::string& html = RealHtml();
    std::string lines;
    lines.reserve(html.size() * 2);
    size_t from = 0;
    for (int line = 0; line < 1000000; ++line) {
      size_t end = html.find('\n', from);
      // When no line feed is left, reading starts again at the top, and an unfinished last line of
      // the input is left out.
      if (end == std::string::npos) from = 0, end = html.find('\n');
      std::string_view piece(html.data() + from, end - from);
      // Dropping the CR makes lines that ended in LF and in CR LF come out alike.
      if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
      // The last line gets no break, since one there would open an empty line after the millionth.
      lines.append(piece).append(line + 1 < 1000000 ? "\r\n" : "");
      from = end + 1;
    }
    return lines;
  }();
  return text;
}

const std::string& MillionLinesFile() {
  static const std::string path = [] {
    const std::string name = files::TempDir() + "bp_million_lines.txt";
    // A failed write is only reported; the path is returned all the same, and later calls do not
    // try again.
    if (!WriteFileBytes(name, MillionLines()))
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
    return name;
  }();
  return path;
}

void StartClock() { clockStart = Now(); }

void UseQuietOffscreenPlatform() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QT_LOGGING_RULES", "default.warning=false", 0);
}

void TouchInput(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const volatile unsigned char*>(bytes);
  unsigned sum = 0;
  for (std::size_t i = 0; i < size; i += 4096) sum += p[i];
  // Written only, so that the reads above stay.
  [[maybe_unused]] static volatile unsigned sink;
  sink = sum;
  // Only the clock restarts. RunWarm took its memory baseline before the function began, so pages
  // brought in by the touching still count in the peak and kept figures.
  StartClock();
}

void TouchInput(const std::string& bytes) { TouchInput(bytes.data(), bytes.size()); }

TRun RunWarm(const std::function<void()>& fn) {
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  // Both memory figures are growth over this value, so keptBytes can be negative when the function
  // gives memory back.
  const long long before = StatusKb("VmRSS:");
  clockStart = Now();
  fn();
  TRun run;
  // The time is taken before the status file is read, so that reading is not measured.
  run.seconds = Now() - clockStart;
  run.peakBytes = static_cast<double>(StatusKb("VmHWM:") - before) * 1024;
  run.keptBytes = static_cast<double>(StatusKb("VmRSS:") - before) * 1024;
  return run;
}

TRun RunInFreshProcess(const std::function<void()>& fn) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  // The child inherits a copy of any pending output, which would appear twice if the measured
  // function flushed it.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const TRun run = RunWarm(fn);
    // TRun is three plain doubles and both processes run the same program, so its raw bytes can
    // cross the pipe.
    const ssize_t written = write(channel[1], &run, sizeof run);
    // Leaves without running static destructors or exit handlers, which belong to the parent.
    _exit(written == sizeof run ? 0 : 1);
  }
  // The parent must close its writing end, or the read below would wait forever if the child died
  // before writing.
  close(channel[1]);
  TRun run;
  // A failed fork or a short read gives zeros. Compare turns zero seconds on either side into a
  // ratio of 0, which CheckGoal counts as a miss.
  if (child < 0 || read(channel[0], &run, sizeof run) != sizeof run) run = {};
  close(channel[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return run;
}

TPair Compare(TRunner runner, int rounds, const std::function<void()>& ours,
              const std::function<void()>& reference) {
  std::vector<double> oursTimes, referenceTimes, oursPeaks, referencePeaks, oursKept, referenceKept,
      ratios;
  for (int i = 0; i < rounds; ++i) {
    // Alternate which side goes first, so that neither always finds the other's cache state.
    TRun a, b;
    if (i % 2 == 0) {
      a = runner(ours);
      b = runner(reference);
    } else {
      b = runner(reference);
      a = runner(ours);
    }
    oursTimes.push_back(a.seconds);
    oursPeaks.push_back(a.peakBytes);
    oursKept.push_back(a.keptBytes);
    referenceKept.push_back(b.keptBytes);
    referenceTimes.push_back(b.seconds);
    referencePeaks.push_back(b.peakBytes);
    ratios.push_back(b.seconds > 0 ? a.seconds / b.seconds : 0);
  }
  TPair pair;
  pair.ours = {Median(oursTimes), Median(oursPeaks), Median(oursKept)};
  pair.reference = {Median(referenceTimes), Median(referencePeaks), Median(referenceKept)};
  // This is not the ratio of the two medians. Our times 2, 3, 8 against 1, 3, 2 have medians 3 and
  // 2, which would give 1.5, but the pair ratios 2, 1, 4 give 2.
  pair.ratio = Median(ratios);
  return pair;
}

void PrintTitle(const std::string& title, const std::string& reference) {
  std::printf("\n%s%s (reference: %s; ratio = ours / reference: time, or memory on memory rows)\n",
              title.c_str(), PlatformNote().c_str(), reference.c_str());
  std::printf("  %-44s %16s %16s %7s\n", "", "ours", "reference", "ratio");
}

void PrintRow(const std::string& what, const std::string& ours, const std::string& reference,
              double ratio) {
  std::printf("  %-44s %16s %16s %7.2f\n", what.c_str(), ours.c_str(), reference.c_str(), ratio);
  std::fflush(stdout);
}

// Megabytes are decimal: 50,000,000 bytes in 0.25 s is 200 MB/s. Zero seconds prints as 0 MB/s.
std::string Rate(double bytes, double seconds) {
  return Format("%.0f MB/s", seconds > 0 ? bytes / seconds / 1e6 : 0.0);
}

std::string Millis(double seconds) { return Format("%.1f ms", seconds * 1e3); }

int RunOnStack(std::size_t stackBytes, const std::function<int()>& fn) {
  // The thread function takes a single pointer, so the function and the place for its result
  // travel together.
  struct TJob {
    const std::function<int()>* fn;
    int result;
  } job{&fn, 1};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stackBytes);
  pthread_t thread;
  const auto body = [](void* data) -> void* {
    auto* job = static_cast<TJob*>(data);
    job->result = (*job->fn)();
    return nullptr;
  };
  const bool started = pthread_create(&thread, &attributes, body, &job) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) {
    std::fprintf(stderr, "cannot start a thread with a stack of %zu bytes\n", stackBytes);
    return 1;
  }
  // The job lives in this stack frame, so the thread must have ended before the result is read and
  // the frame goes away.
  pthread_join(thread, nullptr);
  return job.result;
}

void PrintMillisRow(const std::string& what, const TPair& pair) {
  PrintRow(what, Millis(pair.ours.seconds), Millis(pair.reference.seconds), pair.ratio);
}

void CheckGoal(const std::string& what, double ratio, double goal) {
  // A ratio of 0 means that a side was not measured, so it misses instead of passing as very fast.
  Judge(what, ratio > 0 && ratio <= goal, Format("at most %.2f of the reference", goal),
        Format("%.2f", ratio));
}

void PrintCheckedRow(const std::string& what, const std::string& ours, const std::string& reference,
                     double ratio, double goal) {
  PrintRow(what, ours, reference, ratio);
  CheckGoal(what, ratio, goal);
}

void PrintCheckedMillisRow(const std::string& what, const TPair& pair, double goal) {
  PrintMillisRow(what, pair);
  CheckGoal(what, pair.ratio, goal);
}

void CheckAtMost(const std::string& what, double value, double goal) {
  Judge(what, value <= goal, Format("at most %.2f", goal), Format("%.2f", value));
}

void CheckRate(const std::string& what, double mbps, double goalMBps) {
  Judge(what, mbps >= goalMBps, Format("at least %.0f MB/s", goalMBps), Format("%.0f MB/s", mbps));
}

void CheckMillis(const std::string& what, double seconds, double goalMs) {
  // The limit itself is a miss here, unlike in the ratio checks, and so is a time of zero.
  Judge(what, seconds > 0 && seconds * 1e3 < goalMs, Format("under %.0f ms", goalMs),
        Millis(seconds));
}

int GoalsExitCode() { return goalMissed ? 1 : 0; }

}  // namespace bench
