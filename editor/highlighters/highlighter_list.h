#pragma once
// The program-wide list of highlighter classes, usable as a lookup by language name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/highlighters/highlighter.h"

struct THighlighterClass {
  std::string languageName;
  int capabilities;
  std::function<std::unique_ptr<TCodeCustomHighlighter>()> create;
};

class TCodeHighlighterList {
 public:
  int Count() const { return static_cast<int>(classes_.size()); }
  const THighlighterClass& operator[](int index) const {
    return classes_[static_cast<size_t>(index)];
  }
  // The class of a language name (letter case disregarded); nullptr when none.
  const THighlighterClass* FindByLanguage(std::string_view languageName) const;
  // Adds the class unless a class of its language is present.
  template <class THighlighter>
  void Register() {
    Add({THighlighter::ClassLanguageName(), THighlighter::ClassCapabilities(),
         [] { return std::make_unique<THighlighter>(); }});
  }

 private:
  void Add(THighlighterClass entry);
  std::vector<THighlighterClass> classes_;
};

template <class THighlighter>
void RegisterHighlighterClass(TCodeHighlighterList& list) {
  list.Register<THighlighter>();
}

// The program-wide list, holding every language highlighter of the editor.
TCodeHighlighterList& HighlighterClasses();
