#pragma once
// The file behind one editor page: its name, the file's time and size last seen and what loading
// and saving did to it. Loads the file into the editor (soft breaks inserted when asked; the text
// in UTF-8 whatever the file's encoding, see TPageEncoding), writes the lines back without them in
// the file's encoding, and writes the private copies that browsers and the validator read in place
// of the file: the file itself is written only by Save. Shows no messages: a false return leaves
// the message to the caller.
#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/files/strangerat.h"
#include "project/text/pageencoding.h"

class TCodeEdit;

class TPageDocument {
 public:
  explicit TPageDocument(TCodeEdit& editor) : FEditor(editor) {}
  ~TPageDocument();
  TPageDocument(const TPageDocument&) = delete;
  TPageDocument& operator=(const TPageDocument&) = delete;

  const std::string& FileName() const { return FFileName; }  // empty for an untitled page
  // The page's file and what the page last saw of it.
  struct TFileSeen {
    std::string Name;
    files::FileStamp Disk;
    std::string Digest;
    std::optional<files::FileStamp> Asked;
    files::NameSeen At;
  };
  // A new name for the page (Save As): what stands there now is what the page saw of it. The
  // result is the page's file before, for PutBackFile when the save under the new name fails.
  TFileSeen SetFileName(const std::string& fileName);
  // Back to a file as the page last saw it: a change made there meanwhile is still one.
  void PutBackFile(TFileSeen seen);
  // What stands at the page's name beside what the page last read or wrote there. A file whose
  // stamp (see files::FileStamp) differs is read: when its bytes are the ones the page last read
  // or wrote (a disk mounted again gives it another device number, a copy its time kept another
  // inode), its new stamp becomes the one seen and nothing changed.
  enum class TDiskChange {
    None,
    Changed,     // another program changed or replaced the file, or put one there
    Gone,        // the page read or wrote its file, and no file stands at its name now
    Unreadable,  // the file or its disk cannot be read: DiskError tells why
  };
  TDiskChange DiskChange();
  bool ChangedOnDisk() { return DiskChange() != TDiskChange::None; }
  // The page holds the file at its name as it read or wrote it there (a page given a new name
  // holds none until it is written there).
  bool HoldsItsFile() const { return !FDiskDigest.empty(); }
  // A link or a file of another owner that stands at the page's name and was not there when the
  // page read or wrote its file (see files::StrangerAtName), in words; "" when none. Save writes
  // nothing through it.
  std::string StrangerAtName() const { return files::StrangerAtName(FFileName, &FNameSeen); }
  // Whose the page's file was when it was read or written (a user id); the user's for a page
  // without a file.
  unsigned FileOwner() const { return FNameSeen.exists ? FNameSeen.owner : files::UserUid(); }
  // The errno of the last Unreadable.
  int DiskError() const { return FDiskError; }
  // A change on disk the user was not yet asked about; NoteChangeAsked records the one there now.
  bool ChangeNotAsked();
  void NoteChangeAsked();
  // The program set the file's time itself: the file, the one of the size the page saw, is still
  // what the page saw.
  void TakeFileTime();
  // The file held the soft-break marker sequence: no soft breaks are made or removed.
  bool MarkerInFile() const { return FMarkerInFile; }
  // Soft breaks were inserted (on load, typing or pasting); saving removes them.
  bool SoftBreaksInserted() const { return FSoftBreaksInserted; }
  void SetSoftBreaksInserted() { FSoftBreaksInserted = true; }
  // The last save of the untitled page was a temporary one.
  bool LastSaveTemporary() const { return FLastSaveTemporary; }
  // The file declares UTF-8 but holds bytes that are not: the page is read-only, and its text,
  // once changed, is not written.
  bool Malformed() const { return FEncoding.Malformed(); }
  // The file's first bytes hold a control code no text holds (see FirstBinaryByte): the page is
  // read-only. BinaryByteAt is that byte's offset, npos for a text file.
  bool Binary() const { return FBinaryByteAt != std::string::npos; }
  size_t BinaryByteAt() const { return FBinaryByteAt; }
  unsigned char BinaryByte() const {
    return static_cast<unsigned char>(FLoadedBytes[FBinaryByteAt]);
  }

  // Reads the file into the editor, unmodified with the caret at the start, and takes its name;
  // wrapOnLoad inserts soft breaks at the editor's right edge. False when the file cannot be
  // read: the editor and the document stay as they were. The editor is read-only while the
  // page is Malformed or Binary.
  bool Load(const std::string& fileName, bool wrapOnLoad);
  // Writes the page to its file (the page has a name): the file's bytes as they were loaded while
  // the text is the loaded one (line ends of every kind included), else the lines with the line
  // end of LineBreakStyle. The cause of a failed write is
  // files::LastWriteError (EILSEQ: the text cannot be written in the file's encoding, as a
  // Windows-1251 page holding characters the code page lacks before the user chose how).
  // replaceStranger puts a new file of the user's in place of what StrangerAtName names.
  bool Save(bool replaceStranger = false);
  // The characters of the page's text that its file's encoding lacks (a Windows-1251 or KOI8-R
  // page's letters beyond the code page), each once; a save needs the user's choice for them when
  // NeedsEncodingChoice.
  std::vector<char32_t> LackingLetters() const;
  bool NeedsEncodingChoice() const;
  // The user's choices for them: the page's file in UTF-8 from now on, or those characters as
  // character references ("&#x2713;") in the file's code page.
  void ChooseUtf8() { FEncoding.SetUtf8(true); }
  // An untitled page's code page where its declaration names none (see CodePageOfCharset).
  void TakeCodePage(int codePageId) { FEncoding.TakeCodePage(codePageId); }
  void ChooseCharacterReferences() { FEncoding.SetCharacterReferences(); }
  // The charset the page's declaration names where the program writes no page in it and the text
  // holds more than ASCII, when the declaration is not the one the file was read with (the page
  // would be written in a code page other than the one it names); empty otherwise.
  std::string UnwritableCharset() const;
  // The code page the page's file is written in (see TPageEncoding::CodePage).
  int CodePage() const;
  bool WritesUtf8() const { return CodePage() == cpUtf8; }
  // A temporary save of an untitled page: writes the page to tempFile, the page stays untitled;
  // the characters a Windows-1251 file lacks are written as references, as in a private copy.
  bool SaveTemporary(const std::string& tempFile);
  // Writes the page to another file as a save would write it, through what was seen at its name
  // (see WriteSeenFileBytes); the page keeps its file and state.
  bool WriteCopy(const std::string& target, const files::NameSeen& seen) const;
  // A text of the page in its file's encoding; false for a Malformed page that was changed, and
  // for characters the file cannot hold (see LackingLetters) unless references are asked.
  bool Encode(std::string_view text, std::string& bytes, bool references = false) const;
  // The characters of a text from elsewhere that the page's file cannot hold, each once: the
  // text goes in as it is, and the user is told of them.
  std::vector<char32_t> LackingIn(std::string_view text) const;

  // A new name for a private copy of the named page (see files::PrivateCopyName): beside the
  // page's file, or away from it where its folder takes no new file, and a browser finds the
  // page's pictures and links from either.
  std::string PrivateCopyName() const;
  // Writes the page as a save would write it to copy, readable by this user alone.
  bool WritePrivateCopy(const std::string& copy) const;
  // The copy last given to a browser: a new one replaces it, and it is deleted when the page
  // goes. Empty when none was written; false when the new one cannot be written (the old one
  // then stays). copy is the name to write (see PrivateCopyName).
  bool WriteShownCopy(const std::string& copy);
  bool WriteShownCopy() { return WriteShownCopy(PrivateCopyName()); }
  const std::string& ShownCopy() const { return FShownCopy; }

  // The page's text as a save writes it, without the soft breaks inserted, in UTF-8 whatever
  // the file's encoding: for a reader told to read UTF-8, as the validator is.
  std::string Utf8Text() const;

  // The text's first lines, where its declaration is, as far as a declaration is looked for: a
  // key typed into a page of one long line copies no more.
  std::string Head() const;

 private:
  // The lines in the file's line-break style and encoding, without the soft breaks inserted;
  // false when they cannot be written. A copy for a browser writes the characters a Windows-1251
  // file lacks as references.
  bool FileBytes(std::string& bytes, bool copy = false) const;
  // The text the loaded bytes gave, as FileBytes sees it; made again when asked, as only an
  // unchanged page needs it.
  std::string LoadedText() const;

  TCodeEdit& FEditor;
  std::string FFileName;
  files::FileStamp FDiskStamp;  // of the file as the page last read or wrote it
  files::NameSeen FNameSeen;    // what stood at the name then
  std::string FDiskDigest;      // of the bytes the page last read or wrote there
  int FDiskError = 0;
  std::optional<files::FileStamp> FAskedStamp;  // of the last change the user was asked about
  TPageEncoding FEncoding;
  std::string FLoadedBytes;    // the file's bytes as loaded
  std::string FLoadedCharset;  // the charset its text declared then
  size_t FLoadedTextSize = 0;  // of the text they gave, as FileBytes sees it
  size_t FBinaryByteAt = std::string::npos;
  bool FMarkerInFile = false;
  bool FSoftBreaksInserted = false;
  bool FLastSaveTemporary = false;
  std::string FShownCopy;
};
