#pragma once
// The file-type table: the kinds of files a project holds, in id order (ids 0 to 10 are text
// kinds), each with its extensions and their flags; stored in the text file "ft.ini".
#include <string>
#include <string_view>
#include <vector>

class TFileExtOpt {
 public:
  bool operator==(const TFileExtOpt&) const = default;

  std::string Ext;  // without its dot, in the case written
  bool Default = false;  // the kind's default extension
  bool Open = false;     // the program is the extension's "open" handler
  bool Menu = false;     // the program is offered in "Open with"
  std::string Mime;
};

using TFileExtOpts = std::vector<TFileExtOpt>;

struct TFileKind {
  bool operator==(const TFileKind&) const = default;

  std::string Name;
  TFileExtOpts Exts;
};

class TFilesOpt {
 public:
  static constexpr int kMaxKinds = 18;
  static constexpr int kTextKinds = 11;

  // Appends the kinds of the file; false when the file cannot be read or holds more than 18
  // lines (the first 18 kinds stay).
  bool Load(std::string_view fileName);
  // Writes the table atomically and, while Program().FileTypesChanged is on, the desktop
  // associations (clearing the flag once they are written). False when either fails.
  bool Save(std::string_view fileName) const;
  // "ft.ini" text: one line per kind, CR LF ended.
  std::string Text() const;
  void SetText(std::string_view text);

  int Count() const { return static_cast<int>(Kinds.size()); }
  // "*.e;" for every extension e of the kind.
  std::string GetExtList(int kind) const;
  // Sorted MIME types of all extensions without duplicates (the empty one included).
  std::vector<std::string> GetAllMimeList() const;
  // Names of the text kinds (ids 0 to 10).
  std::vector<std::string> AssignTextTypes() const;
  // Id of the first kind holding the extension (case ignored, one leading "." dropped); -1.
  int GetExtId(std::string_view ext) const;
  // The kind's first default extension; ext unchanged when it has none.
  void GetDefExt(int kind, std::string& ext) const;

  bool operator==(const TFilesOpt&) const = default;

  std::vector<TFileKind> Kinds;
};
