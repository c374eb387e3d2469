#pragma once
// A small highlighter for the painter's tests: upper-case letters are keywords (bold), runs of
// other letters and digits identifiers, runs of spaces and tabs whitespace, anything else a
// symbol. It can be told to fail on a line or to stall with empty tokens.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "editor/highlighters/highlighter.h"

class TStubHighlighter : public TCodeCustomHighlighter {
 public:
  enum TFault { fkNone, fkThrow, fkEmptyTokens };

  TStubHighlighter() {
    key_ = AddAttribute(std::make_unique<TCodeHighlighterAttributes>("Reserved Word"));
    key_->SetStyle(fsBold);
    key_->SetForeground(0x800000);  // navy
    ident_ = AddAttribute(std::make_unique<TCodeHighlighterAttributes>("Identifier"));
    space_ = AddAttribute(std::make_unique<TCodeHighlighterAttributes>("Space"));
    symbol_ = AddAttribute(std::make_unique<TCodeHighlighterAttributes>("Symbol"));
    SetAttributesOnChange();
  }

  TCodeHighlighterAttributes* key_;
  TCodeHighlighterAttributes* ident_;
  TCodeHighlighterAttributes* space_;
  TCodeHighlighterAttributes* symbol_;
  TFault fault = fkNone;
  int faultLine = -1;  // 0-based; -1: every line

  TCodeHighlighterAttributes* GetRoleAttribute(int role) const override {
    switch (role) {
      case kRoleKeyword:
        return key_;
      case kRoleIdentifier:
        return ident_;
      case kRoleWhitespace:
        return space_;
      case kRoleSymbol:
        return symbol_;
      default:
        return nullptr;
    }
  }

  void BeginLine(const char* line, int lineIndex) override {
    line_ = line;
    run_ = 0;
    end_ = 0;
    stall_ = fault != fkNone && (faultLine < 0 || faultLine == lineIndex);
    if (stall_ && fault == fkThrow) throw std::runtime_error("stub highlighter failed");
    ScanNextToken();
  }
  void ScanNextToken() override {
    run_ = end_;
    if (stall_ && fault == fkEmptyTokens) return;
    unsigned char c = static_cast<unsigned char>(line_[end_]);
    if (c == 0) return;
    kind_ = Kind(c);
    do ++end_;
    while (kind_ != 0 && line_[end_] != 0 &&
           Kind(static_cast<unsigned char>(line_[end_])) == kind_);
  }
  bool AtLineEnd() const override { return line_[run_] == 0; }
  std::string_view GetTokenText() const override {
    return std::string_view(line_ + run_, static_cast<size_t>(end_ - run_));
  }
  int GetTokenStart() const override { return run_; }
  TCodeHighlighterAttributes* GetTokenStyle() const override {
    switch (kind_) {
      case 0:
        return key_;
      case 1:
        return ident_;
      case 2:
        return space_;
      default:
        return symbol_;
    }
  }
  int GetTokenKindCode() const override { return kind_; }

 private:
  // 0 keyword (one upper-case letter per token), 1 identifier, 2 space, 3 symbol.
  static int Kind(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return 0;
    if (std::isalnum(c)) return 1;
    if (c == ' ' || c == '\t') return 2;
    return 3;
  }

  const char* line_ = "";
  int run_ = 0;
  int end_ = 0;
  int kind_ = 1;
  bool stall_ = false;
};

// The stub highlighter that keeps the longest line it was handed, in bytes.
class TLineMeter : public TStubHighlighter {
 public:
  void BeginLine(const char* line, int lineIndex) override {
    longest = std::max(longest, std::strlen(line));
    TStubHighlighter::BeginLine(line, lineIndex);
  }
  size_t longest = 0;
};
