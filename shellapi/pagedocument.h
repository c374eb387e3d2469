#pragma once
// The file behind one editor page: its name, the file time last seen and what loading and saving
// did to it. Loads the file into the editor (soft breaks inserted when asked; a UTF-8 page as
// Windows-1251 text, see TPageEncoding), writes the lines back without them in the file's
// encoding, and keeps the ".~tmp" backup beside the file. Shows no messages: a false return
// leaves the message to the caller.
#include <string>
#include <string_view>

#include "platform/datetime.h"
#include "project/text/pageencoding.h"

class TCodeEdit;

class TPageDocument {
 public:
  explicit TPageDocument(TCodeEdit& editor) : FEditor(editor) {}

  const std::string& FileName() const { return FFileName; }  // empty for an untitled page
  void SetFileName(const std::string& fileName) { FFileName = fileName; }
  TDateTime FileTime() const { return FFileTime; }
  void SetFileTime(TDateTime time) { FFileTime = time; }
  // The file held the soft-break marker sequence: no soft breaks are made or removed.
  bool MarkerInFile() const { return FMarkerInFile; }
  // Soft breaks were inserted (on load, typing or pasting); saving removes them.
  bool SoftBreaksInserted() const { return FSoftBreaksInserted; }
  void SetSoftBreaksInserted() { FSoftBreaksInserted = true; }
  // The last save was a temporary one.
  bool LastSaveTemporary() const { return FLastSaveTemporary; }
  // The page wrote its file since it was loaded (a No at close then restores the backup).
  bool WroteFile() const { return FWroteFile; }
  // The file declares UTF-8 but holds bytes that are not: the page is read-only, and its text,
  // once changed, is not written.
  bool Malformed() const { return FEncoding.Malformed(); }

  // Reads the file into the editor, unmodified with the caret at the start, and takes its name;
  // wrapOnLoad inserts soft breaks at the editor's right edge. False when the file cannot be
  // read: the editor and the document stay as they were. The editor is read-only while the
  // page is Malformed.
  bool Load(const std::string& fileName, bool wrapOnLoad);
  // Writes the page to its file (the page has a name): the file's bytes as they were loaded while
  // the text is the loaded one (line ends of every kind included), else the lines with the line
  // end of LineBreakStyle. The cause of a failed write is
  // files::LastWriteError (EILSEQ: the text cannot be written in the file's encoding).
  bool Save(bool asTemp);
  // A temporary save of an untitled page: writes the page to tempFile, the page stays untitled.
  bool SaveTemporary(const std::string& tempFile);
  // Writes the page to another file as a save would write it; the page keeps its file and state.
  bool WriteCopy(const std::string& target) const;
  // A text of the page in its file's encoding; false for a Malformed page that was changed.
  bool Encode(std::string_view text, std::string& bytes) const;
  // Text from elsewhere (UTF-8) as the page holds it: in a page saved in UTF-8 the characters
  // Windows-1251 lacks are escaped as a load escapes them, and the save turns them back; in any
  // other page they become "?".
  std::string TextOfUtf8(std::string_view utf8);
  // A file's text to insert into the page: a file that holds UTF-8 (as a load tells) through
  // TextOfUtf8, any other as it is.
  std::string TextOfFile(std::string_view bytes);

  // The backup copy of the page's file: made (a failure deletes an older backup, which the page
  // never puts back), put back over the file (without a backup of this opening, the bytes as
  // loaded; false when that cannot be written: the file and the backup stay as they were), and
  // deleted (true when none is left; an untitled page has none). The cause of a failure is
  // files::LastWriteError.
  std::string BackupFileName() const;
  bool MakeBackup();
  bool RestoreBackup() const;
  bool DeleteBackup() const;
  // The backup of any file, deleted; true when none is left.
  static bool DeleteBackupOf(const std::string& fileName);

 private:
  // The lines in the file's line-break style and encoding, without the soft breaks inserted;
  // false when they cannot be written.
  bool FileBytes(std::string& bytes) const;
  // The text the loaded bytes gave, as FileBytes sees it; made again when asked, as only an
  // unchanged page needs it.
  std::string LoadedText() const;
  bool WriteTo(const std::string& target, bool asTemp);

  TCodeEdit& FEditor;
  std::string FFileName;
  TDateTime FFileTime = 0;
  TPageEncoding FEncoding;
  std::string FLoadedBytes;    // the file's bytes as loaded
  size_t FLoadedTextSize = 0;  // of the text they gave, as FileBytes sees it
  bool FMarkerInFile = false;
  bool FSoftBreaksInserted = false;
  bool FLastSaveTemporary = false;
  bool FWroteFile = false;
  bool FBackupMade = false;  // of the file as loaded
};
