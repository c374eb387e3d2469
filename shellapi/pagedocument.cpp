/*
 * Ties an editor page to its file on disk. Load decodes the file into the editor, keeps its raw
 * bytes and records a stamp, a digest and what stood at the name; DiskChange compares the disk
 * with that record, and a successful Save renews it. Save, WriteCopy, SaveTemporary and
 * WritePrivateCopy all take their bytes from FileBytes, which returns the loaded bytes for an
 * unchanged text and encodes the text otherwise.
 */
#include "shellapi/pagedocument.h"

#include <cerrno>
#include <utility>

#include "editor/control/codeedit.h"
#include "platform/files/binaryfile.h"
#include "platform/files/files.h"
#include "platform/files/ownfiles.h"
#include "platform/files/privatecopies.h"
#include "platform/files/stampfailure.h"
#include "platform/files/tempcleanup.h"
#include "platform/files/writefailure.h"
#include "platform/hashes/digest.h"
#include "platform/text/utf8chars.h"
#include "project/text/textroutines.h"

namespace {

// The file's name as the disk has it (a name read in another letter case, or a disk name in
// Windows-1251 bytes found by its letters), so that a write reaches the file that was read.
std::string NameOnDisk(const std::string& fileName) {
  const std::string onDisk = files::ToNative(fileName);
  // The folder stays as the caller wrote it. With no slash, rfind gives npos and adding 1 wraps to
  // 0, so the whole name is taken.
  return ExtractFilePath(fileName) + files::FromNative(onDisk.substr(onDisk.rfind('/') + 1));
}

}  // namespace

TPageDocument::~TPageDocument() {
  // Only the copy set by WriteShownCopy is deleted here; one made through WritePrivateCopy alone
  // is not recorded in the page.
  if (!FShownCopy.empty()) files::DeletePrivateCopy(FShownCopy);
}

bool TPageDocument::Load(const std::string& fileName, bool wrapOnLoad) {
  std::string fileBytes;
  // Taken before the read: a change made meanwhile is seen as a change.
  const files::FileStamp stamp = files::StampOf(fileName);
  files::NameSeen seen = files::NameSeenAt(fileName);
  if (!ReadFileBytes(fileName, fileBytes)) return false;
  files::RemoveStaleTemporaries(fileName);
  files::RemoveOrphanedPrivateCopies(fileName);
  FEditor.ClearAll();
  {
    std::string text = FEncoding.Read(fileBytes);
    FLoadedCharset = DeclaredCharset(text);
    FMarkerInFile = HoldsSoftBreak(text);
    std::string wrapped;
    if (wrapOnLoad) {
      bool refused = false;  // InsertSoftBreaks says so in the message list
      wrapped = InsertSoftBreaks(text, FEditor.RightEdge(), 0, &refused, fileName);
      // An empty wrapped text means that no break went in; FSoftBreaksInserted is set from that
      // below.
      if (refused || wrapped == text) wrapped.clear();
    }
    FEditor.Lines().LoadFromText(std::move(text));  // the lines keep the text, not a copy
    // Measured before the wrapped lines replace these, because FileBytes compares it with a text
    // whose soft breaks are already removed.
    FLoadedTextSize = FEditor.Lines().TextSize();
    FSoftBreaksInserted = !wrapped.empty();
    if (FSoftBreaksInserted) {
      // The style found in the file's own text is carried over the second load, so wrapping does
      // not decide the line ends of a save.
      const TLineBreakStyle style = FEditor.Lines().LineBreakStyle();
      FEditor.Lines().LoadFromText(std::move(wrapped));
      FEditor.Lines().SetLineBreakStyle(style);
    }
  }
  // The digest and the binary check read fileBytes, so both must come before the move.
  FDiskDigest = Sha256Hex(fileBytes);
  FBinaryByteAt = FirstBinaryByte(fileBytes);
  FLoadedBytes = std::move(fileBytes);
  FEditor.SetReadOnly(FEncoding.Malformed() || Binary());
  FEditor.ClearUndo();
  FEditor.SetModified(false);
  FEditor.SetCaretXY({1, 1});
  FFileName = NameOnDisk(fileName);
  FDiskStamp = stamp;
  FNameSeen = std::move(seen);
  FAskedStamp.reset();
  return true;
}

std::string TPageDocument::Head() const {
  std::string head;
  const TCodeEditStringList& lines = FEditor.Lines();
  // Each line adds at most the room left and then a line end, so the result exceeds
  // kDeclarationReach by two bytes at most.
  for (int i = 0; i < lines.Count() && head.size() < kDeclarationReach; ++i)
    head.append(lines.Get(i).substr(0, kDeclarationReach - head.size())).append("\r\n");
  return head;
}

std::vector<char32_t> TPageDocument::LackingIn(std::string_view text) const {
  return FEncoding.Lacking(text, Head());
}

std::string TPageDocument::UnwritableCharset() const {
  const std::string head = Head();
  const std::string charset = DeclaredCharset(head);
  if (charset.empty() || CodePageOfCharset(charset) || charset == FLoadedCharset) return {};
  // The whole text is gathered only after the cheaper checks on the declaration have failed to
  // settle the answer.
  const std::string text = FEditor.Lines().SaveToBytes();
  return utf8::AsciiPrefix(text) == text.size() ? std::string() : charset;
}

int TPageDocument::CodePage() const { return FEncoding.CodePage(Head()); }

std::vector<char32_t> TPageDocument::LackingLetters() const {
  return LackingIn(FEditor.Lines().SaveToBytes());
}

bool TPageDocument::NeedsEncodingChoice() const {
  return !WritesUtf8() && FEncoding.NeedsChoice(FEditor.Lines().SaveToBytes());
}

bool TPageDocument::Save(bool replaceStranger) {
  files::RemoveStaleTemporaries(FFileName);  // their room may be what the write needs
  std::string bytes;
  // The bytes are made before the file is touched, so a text that cannot be encoded leaves the
  // file as it was.
  if (!FileBytes(bytes)) return false;
  const files::FileStamp before = files::StampOf(FFileName);
  // The replace permission goes into a local copy, so it holds for this save only.
  files::NameSeen seen = FNameSeen, written;
  seen.replace = replaceStranger;
  if (!WriteSeenFileBytes(FFileName, bytes, seen, &written)) {
    FDiskStamp = files::StampAfterFailedWrite(FFileName, before, FDiskStamp);
    return false;
  }
  FDiskStamp = files::StampOf(FFileName);
  // What was written is what the next save writes over: the name is not looked up again.
  FNameSeen = std::move(written);
  FDiskDigest = Sha256Hex(bytes);
  FAskedStamp.reset();
  FLastSaveTemporary = false;
  FEncoding.Settle(Head());
  return true;
}

TPageDocument::TFileSeen TPageDocument::SetFileName(const std::string& fileName) {
  TFileSeen before{FFileName, FDiskStamp, FDiskDigest, FAskedStamp, FNameSeen};
  FFileName = fileName;
  FDiskStamp = files::StampOf(fileName);
  // The user chose the name, not what stands there: a link or another's file is asked about.
  FNameSeen = files::FolderSeenAt(fileName);
  // With no digest HoldsItsFile is false, and DiskChange reports any existing file with a
  // differing stamp as changed without reading it.
  FDiskDigest.clear();
  FAskedStamp.reset();
  return before;
}

// Undoes the stamp a failed Save may have set for the other name, along with the name itself.
void TPageDocument::PutBackFile(TFileSeen seen) {
  FFileName = std::move(seen.Name);
  FDiskStamp = seen.Disk;
  FDiskDigest = std::move(seen.Digest);
  FAskedStamp = seen.Asked;
  FNameSeen = std::move(seen.At);
}

TPageDocument::TDiskChange TPageDocument::DiskChange() {
  if (FFileName.empty()) return TDiskChange::None;
  const files::FileStamp now = files::StampOf(FFileName, FDiskError);
  if (now == FDiskStamp) return TDiskChange::None;
  // ENOENT and ENOTDIR mean that nothing stands at the name; another error, such as EACCES, leaves
  // that unknown.
  if (!now.exists)
    return FDiskError == ENOENT || FDiskError == ENOTDIR ? TDiskChange::Gone
                                                         : TDiskChange::Unreadable;
  // Another size cannot hold the same bytes: a file that went from 500 to 501 bytes is changed
  // without a read, while one still at 500 goes on to the digest.
  if (FDiskDigest.empty() || now.size != FDiskStamp.size) return TDiskChange::Changed;
  std::string bytes;
  if (!ReadFileBytes(FFileName, bytes)) {
    FDiskError = errno;
    return TDiskChange::Unreadable;
  }
  if (Sha256Hex(bytes) != FDiskDigest) return TDiskChange::Changed;
  // This stamp was taken before the read, so a write made during it still differs at the next
  // call. Keeping it spares later calls another read.
  FDiskStamp = now;
  return TDiskChange::None;
}

bool TPageDocument::ChangeNotAsked() {
  // The same stamp as at the last question means the same change; a further change gives another
  // stamp and is asked about again.
  if (FAskedStamp && files::StampOf(FFileName) == *FAskedStamp) return false;
  return ChangedOnDisk();
}

void TPageDocument::NoteChangeAsked() { FAskedStamp = files::StampOf(FFileName); }

void TPageDocument::TakeFileTime() {
  const files::FileStamp now = files::StampOf(FFileName);
  // Device, inode and size must all match and only the times are taken over, so a file put in this
  // one's place still counts as a change.
  if (now.exists && FDiskStamp.exists && now.device == FDiskStamp.device &&
      now.inode == FDiskStamp.inode && now.size == FDiskStamp.size) {
    FDiskStamp.mtimeNs = now.mtimeNs;
    FDiskStamp.ctimeNs = now.ctimeNs;
  }
}

// The temporary file is the program's own: what stands at its name is replaced, a link not
// followed.
bool TPageDocument::SaveTemporary(const std::string& tempFile) {
  std::string bytes;
  if (!FileBytes(bytes, true) || !WriteOwnFileBytes(tempFile, bytes)) return false;
  // Stays set until a Save succeeds; the page's name, stamp and digest are left alone.
  FLastSaveTemporary = true;
  return true;
}

bool TPageDocument::WriteCopy(const std::string& target, const files::NameSeen& seen) const {
  std::string bytes;
  return FileBytes(bytes) && WriteSeenFileBytes(target, bytes, seen);
}

bool TPageDocument::Encode(std::string_view text, std::string& bytes, bool references) const {
  // Bytes that are not UTF-8 go back as they were, but nothing may be added to them.
  if (FEncoding.Malformed() && FEditor.Modified()) return false;
  return FEncoding.Write(text, bytes, references);
}

std::string TPageDocument::Utf8Text() const {
  std::string text = FEditor.Lines().SaveToBytes();
  // Breaks are removed only when the page inserted some, so marker sequences read from the file
  // are otherwise kept.
  return FSoftBreaksInserted ? RemoveSoftBreaks(text) : text;
}

bool TPageDocument::FileBytes(std::string& bytes, bool copy) const {
  const std::string text = Utf8Text();
  // The size is compared first because LoadedText decodes the whole file again. Save does not
  // replace FLoadedBytes, so a text edited back to its loaded form gives the loaded bytes even
  // after other saves.
  if (text.size() == FLoadedTextSize && text == LoadedText()) {
    bytes = FLoadedBytes;
    return true;
  }
  if (Encode(text, bytes, copy)) return true;
  // No write was tried, so the cause is recorded here; otherwise the caller could read that of an
  // earlier failure.
  files::NoteWriteError(EILSEQ);
  return false;
}

std::string TPageDocument::LoadedText() const {
  // A separate TPageEncoding leaves the page's own encoding state untouched. Passing the text
  // through a line list gives it the form SaveToBytes gives the editor's text, which the
  // comparison in FileBytes needs.
  TPageEncoding encoding;
  TCodeEditStringList lines;
  lines.LoadFromBytes(encoding.Read(FLoadedBytes));
  return lines.SaveToBytes();
}

std::string TPageDocument::PrivateCopyName() const { return files::PrivateCopyName(FFileName); }

bool TPageDocument::WritePrivateCopy(const std::string& copy) const {
  std::string bytes;
  // References are asked for, so letters the code page lacks do not stop the copy; a changed
  // Malformed page still does. The folder is made only once the bytes are ready.
  return FileBytes(bytes, true) && ForceDirectories(ExtractFileDir(copy)) &&
         WritePrivateFileBytes(copy, files::PrivateCopyBytes(copy, FFileName, bytes));
}

bool TPageDocument::WriteShownCopy(const std::string& copy) {
  if (!WritePrivateCopy(copy)) return false;
  files::HoldPrivateCopy(copy);
  // The old copy goes only after the new one is written and held, so a failed write returns with
  // FShownCopy still naming an existing record.
  if (!FShownCopy.empty()) files::DeletePrivateCopy(FShownCopy);
  FShownCopy = copy;
  return true;
}
