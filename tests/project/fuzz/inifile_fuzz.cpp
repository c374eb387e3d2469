// Reads arbitrary bytes as a profile (ini) file, as a project file's settings part, a package
// or a site file is read, and checks what the users of such files rely on:
//  - the text is kept byte for byte;
//  - what reads from it reads the same from the text written again, also after every value was
//    written back as it was read;
//  - the key groups of a project file (FTP settings, decoration, dates) written into a new file
//    read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "project/model/myinifile.h"
#include "tests/project/projectdump.h"
#include "tests/support/fuzz_env.h"

namespace {

// Everything the look-ups give: sections, their keys, values as read and, withStored, as stored.
std::string Snapshot(const TMemIniFile& ini, bool withStored) {
  std::string out;
  for (const std::string& section : ini.ReadSections()) {
    out += "[" + section + "]\n";
    for (const std::string& key : ini.ReadSection(section))
      out += key + "=" + ini.ReadString(section, key, "?") + "|" +
             (withStored ? ini.ReadRawString(section, key, "?") : "") + "|" +
             std::to_string(ini.ReadInteger(section, key, -7)) + "\n";
    for (const std::string& line : ini.ReadSectionValues(section)) out += line + "\n";
  }
  return out;
}

// Writes every value back as it was read; names that cannot be written are refused, not kept.
void WriteBack(TMemIniFile& ini) {
  for (const std::string& section : ini.ReadSections())
    for (const std::string& key : ini.ReadSection(section)) {
      try {
        ini.WriteText(section, key, ini.ReadString(section, key, ""));
      } catch (const EIniFileError&) {
        // Refused, as the comment above allows.
      }
    }
}

// The text written reads back the same, stored forms included.
void CheckReread(const TMemIniFile& ini) {
  TMemIniFile again;
  again.SetText(ini.Text());
  if (Snapshot(again, true) != Snapshot(ini, true)) __builtin_trap();
}

void CheckKeyGroups(TMyIniFile& ini, const std::string& section) {
  TFTPInfo ftp;
  TDecoration decoration;
  ini.ReadFTPInfo(section, ftp);
  ini.ReadDecoration(section, decoration);
  TMyIniFile written;
  written.WriteFTPInfo("S", ftp);
  written.WriteDecoration("S", decoration);
  TFTPInfo ftpAgain;
  TDecoration decorationAgain;
  written.ReadFTPInfo("S", ftpAgain);
  written.ReadDecoration("S", decorationAgain);
  if (!ftp.FTPsavepass) ftp.FTPpass.clear();
  if (!ftp.SavePPass) ftp.ProxyPass.clear();
  decoration.BGImage = ExtractFileName(decoration.BGImage);
  decoration.StyleFile = ExtractFileName(decoration.StyleFile);
  if (DumpFtp(ftp) != DumpFtp(ftpAgain) ||
      DumpDecoration(decoration) != DumpDecoration(decorationAgain))
    __builtin_trap();
}

// A date that reads is written in its form and reads back to the same text.
void CheckDates(TMyIniFile& ini, const std::string& section) {
  for (const bool compact : {false, true})
    for (const bool withTime : {false, true})
      for (const std::string& key : ini.ReadSection(section)) {
        TDateTime date = 0;
        const std::string text = ini.ReadString(section, key, "");
        if (!ParseProjectDate(text, compact, withTime, date)) continue;
        const std::string written = ProjectDateText(date, compact, withTime);
        TDateTime again = 0;
        if (!ParseProjectDate(written, compact, withTime, again) ||
            ProjectDateText(again, compact, withTime) != written)
          __builtin_trap();
      }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  fuzzenv::WithinBound(text.size(), [&] {
    TMyIniFile ini;
    ini.SetText(text);
    if (ini.Text() != text) __builtin_trap();
    CheckReread(ini);
    // Values written back may lose quotes they did not need; they read the same.
    const std::string read = Snapshot(ini, false);
    WriteBack(ini);
    if (Snapshot(ini, false) != read) __builtin_trap();
    CheckReread(ini);

    const std::vector<std::string> sections = ini.ReadSections();
    if (!sections.empty()) {
      CheckKeyGroups(ini, sections.front());
      CheckDates(ini, sections.front());
    }
  });
  return 0;
}
