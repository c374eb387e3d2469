#include <cstddef>
#include <memory_resource>

#include "project/html/htmlitems.h"
#include "project/html/htmlscan.h"

void THTMLTag::ParseTag(const char* content, int n) {
  Whole = {content, n, 0};
  const int blank = FindBlankOutsideQuotes(content, n, 0);
  if (blank < 0) {
    Name = Whole;
    return;
  }
  Name = {content, blank, 0};
  // Collected on the stack first, so that the list gets its exact size at once.
  constexpr std::size_t kUsualCount = 16;
  alignas(THTMLParam) std::byte stack[kUsualCount * sizeof(THTMLParam)];
  std::pmr::monotonic_buffer_resource scratch(stack, sizeof stack);
  std::pmr::vector<THTMLParam> found(&scratch);
  found.reserve(kUsualCount);
  // Each attribute's raw text starts after Cur.
  int cur = blank;
  for (;;) {
    const int pos = SkipBlanks(content, n, cur + 1);
    if (pos < 0) break;
    const int eq = FindByteOutsideQuotes('=', content, n, pos);
    if (eq < 0) {
      // The valueless words up to the end form one name.
      AddParam(found, content, cur + 1, n, pos, SkipBlanksBack(content, n, n - 1) + 1, n, n);
      break;
    }
    int valueFrom = SkipBlanks(content, n, eq + 1);
    if (valueFrom < 0) valueFrom = n;
    int valueTo = FindBlankOutsideQuotes(content, n, valueFrom);
    if (valueTo < 0) valueTo = n;
    const int nameTo = SkipBlanksBack(content, n, eq - 1) + 1;
    if (nameTo > pos)
      AddParam(found, content, cur + 1, valueTo + 1, pos, nameTo, valueFrom, valueTo);
    else if (OnError && *OnError)
      (*OnError)("key not defined in tag", "<" + Whole.GetText() + ">");
    cur = valueTo;
  }
  Params.assign(found.begin(), found.end());
}

void THTMLTag::AddParam(std::pmr::vector<THTMLParam>& params, const char* content, int rawFrom,
                        int rawTo, int nameFrom, int nameTo, int valueFrom, int valueTo) {
  if (valueTo > valueFrom && IsHtmlQuote(content[valueFrom])) ++valueFrom;
  if (valueTo > valueFrom && IsHtmlQuote(content[valueTo - 1])) --valueTo;
  params.push_back({{content + rawFrom, rawTo - rawFrom, 0},
                    {content + nameFrom, nameTo - nameFrom, 0},
                    {content + valueFrom, valueTo - valueFrom, 0}});
}
