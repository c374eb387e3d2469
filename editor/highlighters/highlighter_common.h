#pragma once
// The base of languages with the usual token styles: comment (italic), identifier, reserved word
// (bold), number, space, string and symbol, which also serve as their role attributes.
#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_scanner.h"

class TCodeCommonScanHighlighter : public TCodeScanHighlighter {
 public:
  TCodeHighlighterAttributes* CommentAttri;
  TCodeHighlighterAttributes* IdentifierAttri;
  TCodeHighlighterAttributes* KeyAttri;
  TCodeHighlighterAttributes* NumberAttri;
  TCodeHighlighterAttributes* SpaceAttri;
  TCodeHighlighterAttributes* StringAttri;
  TCodeHighlighterAttributes* SymbolAttri;

 protected:
  TCodeCommonScanHighlighter(int lineEndKind, int spaceKind, const char* filter, QObject* owner)
      : TCodeScanHighlighter(lineEndKind, spaceKind, filter, owner),
        CommentAttri(NewAttribute(kAttrComment, fsItalic)),
        IdentifierAttri(NewAttribute(kAttrIdentifier)),
        KeyAttri(NewAttribute(kAttrReservedWord, fsBold)),
        NumberAttri(NewAttribute(kAttrNumber)),
        SpaceAttri(NewAttribute(kAttrSpace)),
        StringAttri(NewAttribute(kAttrString)),
        SymbolAttri(NewAttribute(kAttrSymbol)) {
    SetRoleAttributes(
        {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri, SymbolAttri});
  }
};
