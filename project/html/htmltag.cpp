/*
 * Splits the text of a tag into its name and attributes. The constructor and Check share
 * ReadParams and differ in what they do with each attribute: one stores it, the other drops it and
 * leaves just the error reports. The spans point into content, so only a report copies text.
 */
#include "project/html/htmlitems.h"
#include "project/html/htmlscan.h"

namespace {

THTMLParam MakeParam(const char* content, int rawFrom, int rawTo, int nameFrom, int nameTo,
                     int valueFrom, int valueTo) {
  if (valueTo > valueFrom && IsHtmlQuote(content[valueFrom])) ++valueFrom;
  // This test sees the moved start, so a lone quote is not cut twice and a pair of quotes gives
  // length 0.
  if (valueTo > valueFrom && IsHtmlQuote(content[valueTo - 1])) --valueTo;
  return {{content + rawFrom, rawTo - rawFrom, 0},
          {content + nameFrom, nameTo - nameFrom, 0},
          {content + valueFrom, valueTo - valueFrom, 0}};
}

// Reads the attributes after the blank that ends the name; add(param) receives each one.
template <class Add>
void ReadParams(const char* content, int n, int blank, const THTMLErrorEvent* onError, Add add) {
  // Each attribute's raw text starts after cur.
  int cur = blank;
  // For a href="x y" the round starts with cur 1: pos is 2, eq is 6, and the value runs from 7 to
  // 12 with its quotes. Each round leaves cur beyond its "=", so the loop ends.
  for (;;) {
    const int pos = SkipBlanks(content, n, cur + 1);
    if (pos < 0) break;
    const int eq = FindByteOutsideQuotes('=', content, n, pos);
    if (eq < 0) {
      // The valueless words up to the end form one name.
      add(MakeParam(content, cur + 1, n, pos, SkipBlanksBack(content, n, n - 1) + 1, n, n));
      break;
    }
    int valueFrom = SkipBlanks(content, n, eq + 1);
    if (valueFrom < 0) valueFrom = n;
    int valueTo = FindBlankOutsideQuotes(content, n, valueFrom);
    if (valueTo < 0) valueTo = n;
    // Blanks before the "=" are cut off. In "a =x" both pos and eq are 2 and nameTo is 1, so the
    // key is missing.
    const int nameTo = SkipBlanksBack(content, n, eq - 1) + 1;
    if (nameTo > pos)
      add(MakeParam(content, cur + 1, valueTo + 1, pos, nameTo, valueFrom, valueTo));
    else if (onError && *onError)
      (*onError)("key not defined in tag",
                 "<" + std::string(content, static_cast<size_t>(n)) + ">");
    cur = valueTo;
  }
}

}  // namespace

THTMLTag::THTMLTag(const char* content, int n, const THTMLErrorEvent* onError) {
  Whole = {content, n, 0};
  const int blank = FindBlankOutsideQuotes(content, n, 0);
  if (blank < 0) {
    Name = Whole;
    return;
  }
  Name = {content, blank, 0};
  ReadParams(content, n, blank, onError,
             [this](const THTMLParam& param) { Params.push_back(param); });
}

void THTMLTag::Check(const char* content, int n, const THTMLErrorEvent& onError) {
  const int blank = FindBlankOutsideQuotes(content, n, 0);
  if (blank >= 0) ReadParams(content, n, blank, &onError, [](const THTMLParam&) {});
}
