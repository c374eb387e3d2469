#pragma once
// The layout of a project file shared by its reader and its writer: the six header lines, the
// profile part ending with the [OverPart] section, then plain data blocks per root.
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kProjectMark = "@BPJ2";
inline constexpr std::string_view kOldProjectMark = "@BPJ";
inline constexpr std::string_view kGeneratorName = "Quorvane Loomery";
inline constexpr int kGeneratorVersion = 4;
inline constexpr std::string_view kOverPartLine = "[OverPart]";
inline constexpr std::string_view kRootSectionPrefix = "ProjRoot";
// The message of a project file that could not be written.
inline constexpr const char* kWriteErrorText = "Error on write file data";

// The six header lines, CR LF ended.
std::string ProjectHeaderText();
std::string RootSectionName(int rootIndex);  // "ProjRoot<N>"
std::string RootDirDataLine(int rootIndex);  // "[RootDirData<N>]"
std::string RootUnitDataLine(int rootIndex);
// The copy a save keeps of the file it replaces: "Backup_of_<name>" in the same folder.
std::string BackupFileName(const std::string& fileName);
// Lines of a text ended by CR LF, LF or CR; views into text.
std::vector<std::string_view> SplitLines(std::string_view text);
// Index of the "[OverPart]" line, or lines.size().
size_t FindOverPart(const std::vector<std::string_view>& lines);
