// A project file with two huge lines, an author and a page's name, opened through the main window
// in a fresh process: it costs near one read of the file in time and memory. The author is cut
// to what the program shows; the page's record, a name no system can hold, is passed over and
// reported, and the file stays as it was.
#include <QCoreApplication>
#include <QListWidget>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/storedtext.h"
#include "tests/shell/cpu_bound.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/fresh_child.h"
#include "tests/support/proc_status.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

constexpr size_t kLineBytes = 32u << 20;
constexpr long kFileMb = 2 * (kLineBytes >> 20);
// Opening reads the file and copies the author once: about a tenth of a second and one and a half
// times the file's size. Copying both lines into the profile's lines, the page's name into the
// tree and the paths took over a second and three and a half times the file's size.
constexpr double kCpuSeconds = 1;
// On a loaded machine, where reading the file costs more: four reads of it.
constexpr double kReads = 4;
constexpr long kPeakMb = 2 * kFileMb;
constexpr int kSiteFiles = 6;

// The text with the line after `start` (up to its line break) replaced by `line`.
std::string Replaced(std::string text, const std::string& start, const std::string& line) {
  const size_t at = text.find(start);
  EXPECT_NE(at, std::string::npos) << start;
  if (at == std::string::npos) return text;
  const size_t from = at + start.size();
  return text.replace(from, text.find("\r\n", from) - from, line);
}

bool MessageListHas(TMainForm& form, const QString& part) {
  for (int row = 0; row < form.MessList()->count(); ++row)
    if (form.MessList()->item(row)->text().contains(part)) return true;
  return false;
}

class LastDataBigProject : public ShellTest {};

TEST_F(LastDataBigProject, TwoHugeLinesOpenAtTheCostOfAFewReads) {
  const FixtureSite site = MakeFixtureSite("big-lines");
  const std::string author(kLineBytes, 'A');
  std::string bytes = testenv::Slurp(site.project);
  bytes = Replaced(bytes, "\r\nProject_Author=", author);
  bytes = Replaced(bytes, "[RootUnitData0]\r\n", std::string(kLineBytes, 'n'));  // a page's name
  ASSERT_TRUE(WriteFileBytes(site.project, bytes));

  const std::string failures = freshchild::RunStep(0, [&]() -> std::string {
    std::unique_ptr<TMainForm> form = StartWithoutPages();
    testenv::Desktop().Clear();
    const TReadBound bound(site.project, kCpuSeconds, kReads);  // its memory freed before the peak
    ResetPeak();
    const long before = StatusKb("VmRSS:");
    const double cpu = CpuSeconds();
    form->OpenDocument(site.project);
    QCoreApplication::processEvents();
    const double spent = CpuSeconds() - cpu;
    const long peakMb = (StatusKb("VmHWM:") - before) >> 10;

    std::string text;
    if (const double most = bound.Seconds(); spent > most)
      text +=
          "took " + std::to_string(spent) + " s of CPU, more than " + std::to_string(most) + "; ";
    if (peakMb > kPeakMb) text += "the peak grew by " + std::to_string(peakMb) + " MB; ";
    TProject* project = Program().CurrentProject;
    if (!project) return text + "no project opened";
    if (project->Author != author.substr(0, kMaxProfileText))
      text += "the author is not cut to what the program shows; ";
    if (!project->Damaged || project->CountAllUnits() != kSiteFiles - 1)
      text += "the record of the huge name is not passed over as damage; ";
    const auto& shown = testenv::Desktop().shown;
    if (shown.size() != 1 || shown[0].text.find("повреждён"_w) == std::string::npos)
      text += "the damage is not shown once; ";
    if (!MessageListHas(*form, wintext::ToQt("Запись проекта пропущена"_w)))
      text += "the message list does not name the passed-over record; ";
    form->Session().CloseProject(false);
    if (testenv::Slurp(site.project) != bytes) text += "the file changed; ";
    return text;
  });
  EXPECT_EQ(failures, "");
  DeleteFile(site.project);
}

}  // namespace
}  // namespace shelltest
