#pragma once
// Profile (ini) files with the Windows profile-file semantics that stored files rely on:
// section and key names match ignoring case (every letter's case), updates in place keep every
// other line (unknown keys, comments, blank lines, text that is not ini at all) byte for byte, a
// new key goes to the end of its section, a new section to the end of the file. Names and values
// are the program's texts (UTF-8); the file holds them in the stored Windows-1251 form (see
// wintext.h: a text that fits the code page byte for byte, "<2713>" for a letter it lacks), or as
// UTF-8 in a file that another program writes (TIniCode::Utf8). A value is converted when it is
// read, so that a look-up costs no more than the value's size. A read trims blanks around the value
// and removes one pair of matching quotes ('...' or "...") around it. File names are in the Windows
// form (see files.h). Lines without "=" and lines starting with ";" are kept but play no part in
// look-ups; text before the first section is kept. When a name occurs twice, the first section or
// key wins. Values are not cut at any length. A name or value that would break the line structure
// (a line break, a key holding "=" or starting with "[" or ";") throws EIniFileError. Sections and
// keys are found through an index (names lower-cased) beside the lines in file order, so that a
// damaged file of many sections reads in linear time.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// How the file holds its texts.
enum class TIniCode { Stored, Utf8 };

class EIniFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Kept in memory; the file is written by UpdateFile only.
class TMemIniFile {
 public:
  explicit TMemIniFile(TIniCode code = TIniCode::Stored);  // empty, no file
  // Loads the file when it exists.
  explicit TMemIniFile(std::string fileName, TIniCode code = TIniCode::Stored);
  virtual ~TMemIniFile();
  TMemIniFile(const TMemIniFile&) = delete;
  TMemIniFile& operator=(const TMemIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }
  // The file's bytes: the lines as read, with their own line ends.
  std::string Text() const;
  void SetText(std::string_view bytes);
  // The same over bytes that the caller keeps unchanged while this object lives: lines are read
  // where they stand, never copied, and a line that changes gets its own copy.
  void LendText(std::string_view bytes);

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // The value with the blanks around it trimmed and its quotes kept, for callers that treat
  // quotes themselves.
  std::string ReadRawString(std::string_view section, std::string_view key,
                            std::string_view def) const;
  // Decimal, or hexadecimal with "$" or "0x"; the default when missing or not a number.
  long long ReadInteger(std::string_view section, std::string_view key, long long def) const;
  // Non-zero integer is true; the default when missing or not a number.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // A text that ReadString gives back exactly: one with blanks at an end, or itself quoted, is
  // written in double quotes.
  void WriteText(std::string_view section, std::string_view key, std::string_view value);
  // The same for a value in a stored form of its own (see credentialtext.h): the file's bytes,
  // as ReadString and WriteText take them but not converted.
  std::string ReadBytes(std::string_view section, std::string_view key, std::string_view def) const;
  // For a caller that cuts long values: the start of what ReadString or ReadBytes gives, its first
  // keep bytes (all of it when shorter), with the size of the whole; the rest is never held.
  struct TValueStart {
    std::string bytes;
    std::size_t size = 0;
  };
  TValueStart ReadStringStart(std::string_view section, std::string_view key, std::string_view def,
                              std::size_t keep) const;
  TValueStart ReadBytesStart(std::string_view section, std::string_view key, std::string_view def,
                             std::size_t keep) const;
  void WriteBytes(std::string_view section, std::string_view key, std::string_view bytes);
  void WriteInteger(std::string_view section, std::string_view key, long long value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"

  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;        // key names
  std::vector<std::string> ReadSectionValues(std::string_view section) const;  // "key=value"
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  virtual void EraseSection(std::string_view section);
  virtual void DeleteKey(std::string_view section, std::string_view key);

  // Writes the file atomically; throws EIniFileError ("Unable to write to <file>") on failure.
  // The constructor throws EIniFileError ("Unable to read <file>") for a file it cannot read.
  void UpdateFile();
  // For a file that holds a password or a user's text: UpdateFile writes it for the user alone
  // (see FileReaders::UserOnly).
  void SetUserOnly() { userOnly_ = true; }
  // For a file several people of the machine share: UpdateFile leaves its owner, group and mode
  // as they were (see WriteSharedFileBytes).
  void SetShared() { shared_ = true; }

 protected:
  struct Data;
  // The file's bytes after the key's "=", none when the key is missing; valid until the next
  // change.
  std::optional<std::string_view> StoredValue(std::string_view section, std::string_view key) const;
  // Sets the key to the value's bytes as the file holds them.
  virtual void WriteStored(std::string_view section, std::string_view key, std::string_view bytes);
  std::unique_ptr<Data> d_;
  std::string fileName_;
  bool userOnly_ = false;
  bool shared_ = false;
};

// Every change is written to the file at once (throws EIniFileError when it cannot be written;
// the file then stays as it was). The file is the truth: when it changed on disk since this
// object last read or wrote it, it is read again before the next access.
class TIniFile : public TMemIniFile {
 public:
  explicit TIniFile(std::string fileName, TIniCode code = TIniCode::Stored);
  void EraseSection(std::string_view section) override;
  void DeleteKey(std::string_view section, std::string_view key) override;

 private:
  void WriteStored(std::string_view section, std::string_view key, std::string_view bytes) override;
  void Flush();  // writes the file when something changed
};
