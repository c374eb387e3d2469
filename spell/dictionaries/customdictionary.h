#pragma once
// The user-editable word store: ignore words, excluded words and auto-correct pairs, kept in a
// growing pool of records found through an open-addressing hash table, and saved as the user
// dictionary file (.adu, .adl) without the records of removed entries. A save after another
// program changed the file replays this instance's additions and removals, in the order made,
// onto the file's content. Words are UTF-8 at the calls and Windows-1251 in the file (a letter the
// code page lacks in the stored escape form), so the pool and its hashes are the file's bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

class TCustomDictionary {
 public:
  static constexpr char kIgnore = 'I', kExclude = 'E', kAutoCorrect = 'A', kAny = '*';
  static constexpr int kMaxRecordText = 500;
  static constexpr int kPoolStep = 65535;

  TCustomDictionary() = default;
  virtual ~TCustomDictionary();
  TCustomDictionary(const TCustomDictionary&) = delete;
  TCustomDictionary& operator=(const TCustomDictionary&) = delete;

  // False (nothing changed) for a file that fails the checks or cannot be created.
  bool SetFilename(const std::string& name);
  const std::string& Filename() const { return filename_; }
  // Loading reads the file; unloading saves a modified dictionary first, and a dictionary whose
  // save failed stays loaded with its words.
  void SetLoaded(bool loaded);
  bool Loaded() const { return loaded_; }
  bool Modified() const { return modified_; }

  int GetIgnoreCount();
  int GetExcludeCount();
  int GetAutoCorrectCount();
  std::string GetIgnoreWord(int index);
  std::string GetExcludeWord(int index);
  void GetAutoCorrectPair(int index, std::string& replacement, std::string& word);

  bool IsIgnored(std::string_view word);
  bool IsExcluded(std::string_view word);
  bool GetAutoCorrect(std::string_view word, std::string& replacement);

  bool AddIgnore(std::string_view word);
  bool AddExclude(std::string_view word);
  bool AddAutoCorrect(std::string_view word, std::string_view replacement);
  bool RemoveIgnore(std::string_view word);
  bool RemoveExclude(std::string_view word);
  bool RemoveAutoCorrect(std::string_view word);

  // Writes the changes; false when the file could not be written (the changes stay pending).
  bool Save();
  // Writes the whole dictionary to another file; the pending changes stay as they are.
  bool SaveToFile(const std::string& name);
  void Clear();

  // Hash of a word for a table of `size` slots (size >= 2).
  static int32_t Hash(std::string_view word, int32_t size);
  // The next table size after n.
  static int32_t NextHashSize(int32_t n);
  int32_t HashSize() const { return hashSize_; }
  int32_t WordCount() const { return wordCount_; }
  int32_t Used() const { return static_cast<int32_t>(pool_.size()); }
  int32_t Allocated() const { return allocated_; }

 protected:
  virtual std::unique_ptr<TCustomDictionary> CreateInstance() const;

 private:
  struct Body;
  // Reads and checks the whole file; false for a missing, foreign or damaged file. A missing file
  // leaves `exists` false.
  static bool ReadFile(const std::string& name, bool& exists, Body* body);
  static bool ParseBody(std::string_view bytes, Body& body);
  // Whether the name may become this dictionary's file: a valid file or a creatable name.
  static bool OpenFile(const std::string& name);
  bool Load();
  // False when the save failed: the dictionary then stays loaded.
  bool Unload(bool save);
  std::string Serialize() const;
  bool WriteToFile(const std::string& name) const;
  bool MergeIntoFile();
  void ClearContent();

  void EnsureLoaded();
  void BuildIndexLists();
  std::string_view EntryText(int32_t ref) const;
  bool FindEntry(char tag, std::string_view word, int32_t& index, int32_t& ref);
  static bool InsertIntoTable(std::vector<int32_t>& table, std::string_view word, int32_t ref);
  void RebuildTable(int32_t size);
  void AddToHashTable(int32_t ref);
  bool AddEntry(char tag, std::string_view word, std::string_view replacement);
  bool RemoveEntry(char tag, std::string_view word);
  bool AddTracked(char tag, std::string_view word, std::string_view replacement);
  bool RemoveTracked(char tag, std::string_view word);
  void AddToIndexList(char tag, int32_t ref);
  int32_t& CountOf(char tag);

  std::string filename_;
  bool loaded_ = false;
  bool modified_ = false;
  bool loadFailed_ = false;  // the file is damaged: nothing is added and it is never written
  int32_t ignoreCount_ = 0, excludeCount_ = 0, autoCorrectCount_ = 0;
  files::FileStamp fileTime_;
  int32_t wordCount_ = 0;
  int32_t allocated_ = 0;
  std::string pool_;  // its size is Used
  int32_t hashSize_ = 0;
  std::vector<int32_t> hashTable_;
  bool indexListsValid_ = false;
  std::vector<int32_t> ignoreList_, excludeList_, autoCorrectList_;
  // The additions and removals since the last save, in the order made.
  struct Change {
    bool added;
    char tag;
    std::string word, replacement;
  };
  std::vector<Change> changes_;
};
