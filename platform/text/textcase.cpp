/*
 * Maps the case of UTF-8 text through ICU and folds single characters. Whole texts are cut into
 * well-formed runs at bytes that are not UTF-8; the runs go through the mapper and the odd bytes
 * are copied between them. Folding works on one code point, passing through UTF-16 where the
 * result may be several characters.
 */
#include "platform/text/textcase.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <memory>

#include "platform/text/utf8chars.h"

namespace textcase {

namespace {

using TMapper = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

const UCaseMap* RootCaseMap() {
  // Opened on first use and shared by later calls; the unique_ptr closes it at program exit.
  static const std::unique_ptr<UCaseMap, void (*)(UCaseMap*)> map = [] {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<UCaseMap, void (*)(UCaseMap*)>(ucasemap_open("", 0, &status),
                                                          &ucasemap_close);
  }();
  return map.get();
}

// A well-formed run of UTF-8 through the mapper, appended to out.
void AppendMapped(std::string& out, std::string_view run, TMapper map) {
  if (run.empty()) return;
  const size_t at = out.size();
  // Makes room at the end of out first and cuts it to the real length afterwards. The 2 bytes of
  // "ß" get 22, of which "SS" uses 2.
  out.resize(at + run.size() * 3 + 16);  // a character maps to at most three
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = map(RootCaseMap(), out.data() + at, static_cast<int32_t>(out.size() - at),
                             run.data(), static_cast<int32_t>(run.size()), &status);
  // If ICU fails, the room is given back and the run is added unmapped, so no text is lost.
  if (U_FAILURE(status)) {
    out.resize(at);
    out.append(run);
    return;
  }
  out.resize(at + static_cast<size_t>(length));
}

// The runs of well-formed UTF-8 mapped; each byte that is no UTF-8 kept between them.
std::string MapText(std::string_view text, TMapper map) {
  std::string out;
  out.reserve(text.size());
  size_t runStart = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t length = utf8::CharLength(text, at);
    // In UTF-8 a byte from 0x80 up is no character by itself, so a length of 1 marks a stray byte.
    if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80) {
      AppendMapped(out, text.substr(runStart, at - runStart), map);
      out += text[at];
      // Runs stay as long as possible because the mapper looks at neighbouring letters; cutting
      // elsewhere could change a sigma's form.
      runStart = at + 1;
    }
    at += length;
  }
  AppendMapped(out, text.substr(runStart), map);
  return out;
}

}  // namespace

std::string Upper(std::string_view text) { return MapText(text, &ucasemap_utf8ToUpper); }

std::string Lower(std::string_view text) { return MapText(text, &ucasemap_utf8ToLower); }

char32_t Folded(char32_t c) {
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

bool ChangesWhenFolded(char32_t c) {
  return c <= 0x10FFFF &&
         u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CHANGES_WHEN_CASEFOLDED);
}

std::u32string FullFolded(char32_t c) {
  // Surrogates have no valid UTF-16 form by themselves, and values past 0x10FFFF fail the first
  // test, so neither reaches ICU.
  if (!ChangesWhenFolded(c) || (c >= 0xD800 && c <= 0xDFFF)) return std::u32string(1, c);
  UChar in[2];
  int32_t inLength = 0;
  UBool error = false;
  U16_APPEND(in, inLength, 2, static_cast<UChar32>(c), error);
  UChar out[8];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = u_strFoldCase(out, 8, in, inLength, U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status) || error) return std::u32string(1, Folded(c));
  std::u32string folded;
  for (int32_t i = 0; i < length;) {
    // Joins surrogate pairs again: U+10400 folds to U+10428, two units in out but one character in
    // the result.
    UChar32 unit;
    U16_NEXT(out, i, length, unit);
    folded += static_cast<char32_t>(unit);
  }
  return folded;
}

}  // namespace textcase
