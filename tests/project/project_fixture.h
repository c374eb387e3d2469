#pragma once
// Fixture of the project-model tests: a recording main window, no settings objects, a fixed
// clock, and builders of project-file texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/time/datetime.h"
#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "tests/project/projectdump.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/test_env.h"

// A date and time of day, down to the second.
inline TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return EncodeDate(year, month, day) + EncodeTime(hour, minute, second);
}

class ProjectTest : public testing::Test {
 protected:
  static TDateTime Clock() { return EncodeDate(2024, 5, 17) + EncodeTime(10, 20, 30); }

  void SetUp() override {
    Program() = TProgramState{};
    Program().MainWindow = &window;
    window.unitPlace = [](const TUnit& unit) { return std::make_pair(unit.Index, unit.RootIndex); };
    SetClockForTesting(&Clock);
  }
  void TearDown() override {
    SetClockForTesting({});
    Program() = TProgramState{};
  }

  // A new project made current, as the main window does before loading.
  TProject& NewProject(const std::string& fileName = "") {
    project = std::make_unique<TProject>("", "", fileName, "", true);
    Program().CurrentProject = project.get();
    return *project;
  }
  bool Load(const std::string& fileName) { return NewProject().LoadProjectFile(fileName); }

  static std::string ReadBytes(const std::string& fileName) {
    std::string bytes;
    ReadFileBytes(fileName, bytes);
    return bytes;
  }

  testenv::FakeMainWindow window;
  std::unique_ptr<TProject> project;
};

// Lines of a project file's sections, for tests that write their own files.
namespace projecttext {

std::vector<std::string> Header();
// [FileMainInfo] with the given generator and version values.
std::vector<std::string> MainInfo(const std::string& generator, int version, int subVersion,
                                  int projectVersion, const std::string& finish);
// The FTP and decoration key groups with their empty defaults.
std::vector<std::string> FtpKeys(const std::string& pass = "", bool savePass = false);
std::vector<std::string> DecorationKeys(const std::string& bgImage = "",
                                        const std::string& styleFile = "");
// A whole file: header, info sections, the given root sections and data blocks, its texts in the
// stored Windows-1251 form.
struct Root {
  Root(std::string alias, int type, std::string dir, bool uploaded = true)
      : alias(std::move(alias)), type(type), dir(std::move(dir)), uploaded(uploaded) {}
  std::string alias;
  int type;
  std::string dir;
  bool uploaded;
  std::vector<std::string> dirData;   // lines after [RootDirData<N>]
  std::vector<std::string> unitData;  // lines after [RootUnitData<N>]
  int numDirs = 0;
  int numUnits = 0;
};
std::string File(const std::string& rootDir, const std::vector<Root>& roots, int projectVersion = 7,
                 const std::string& finish = "20240301", const std::string& frameList = "main;left",
                 bool pathVirtual = true);
// The twelve lines of one file record.
struct UnitRecord {
  UnitRecord(std::string name, std::string folder, std::string subFolder, int index = 0,
             int rootIndex = 0, int typeId = 0, std::string last = "", bool open = false,
             bool upload = true, std::string date = "20240102030405")
      : name(std::move(name)),
        folder(std::move(folder)),
        subFolder(std::move(subFolder)),
        index(index),
        rootIndex(rootIndex),
        typeId(typeId),
        last(std::move(last)),
        open(open),
        upload(upload),
        date(std::move(date)) {}
  std::string name, folder, subFolder;
  int index, rootIndex, typeId;
  std::string last;  // Chmod, or Chmod, a tab and the stored path
  bool open, upload;
  std::string date;
};
std::vector<std::string> Unit(const UnitRecord& unit);
// The lines of several records.
std::vector<std::string> Units(const std::vector<UnitRecord>& units);
// The text of a file with each line ended by CR LF.
std::string Lines(const std::vector<std::string>& lines);

}  // namespace projecttext
