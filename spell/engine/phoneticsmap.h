#pragma once
// The phonetic map: letter-pattern rules that turn a word into a short key shared by words of
// similar sound. The rules form a 256-way letter tree; the longest matching pattern wins.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TReplaceNode {
 public:
  TReplaceNode() = default;
  virtual ~TReplaceNode() = default;

  // The longest rule whose pattern matches s from pos (0-based). Code is emptied first;
  // consumed is left as it is when nothing matches.
  bool Lookup(std::string_view s, std::string& code, int& consumed, size_t pos = 0) const;
  void AddRule(std::string_view pattern, std::string_view code, int consumed);
  // Drops every rule below this node; the node's own rule stays.
  void Clear();

 private:
  bool hasChildren_ = false;
  std::array<std::unique_ptr<TReplaceNode>, 256> children_;
  bool hasCode_ = false;
  std::string code_;
  int consumed_ = 0;
};

class TPhoneticsMap : public TReplaceNode {
 public:
  // Loads the rule set of a language (by its primary language id); nothing for the current one.
  void SetLanguage(int32_t langId);
  int32_t Language() const { return language_; }
  void SetStartDepth(int n);
  int StartDepth() const { return startDepth_; }
  std::string GetKey(std::string_view word) const;
  // Whether a candidate at this edit distance from the word is close enough.
  bool Accept(std::string_view word, int distance) const;

  bool removeDupes = true;
  int limit = 6;
  int distanceDivisor = 2;  // at least 1
  int distanceMax = 4;

 private:
  void AddEnglish();
  void AddRussian();
  void AddFrench();
  void AddGeneral();

  int startDepth_ = 2;
  int32_t language_ = -1;
};
