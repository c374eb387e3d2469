// An empty element a dialog inserts (the picture dialog's IMG) is closed the XHTML way only where
// the page does not declare itself HTML 4 or older.
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// Inserts the same IMG element into pages that begin with different document types and checks
// whether it gets the XHTML ending. The XHTML option stays on throughout, so the page's own
// declaration is what makes the difference; a page without one follows the option.
class SaidRightEmptyElement : public PagelessShellTest {};

TEST_F(SaidRightEmptyElement, ClosedAsThePagesDoctypeWrites) {
  TSyntaxOpt& syntax = Program().CurrentUser->SyntaxOpt;
  syntax.UseXHTML = true;
  syntax.Lowercase = false;
  const std::string img = "<IMG SRC=\"a.png\" ALT=\"\">";
  const std::string closed = "<IMG SRC=\"a.png\" ALT=\"\" />";
  struct Case {
    const char* head;
    const std::string& inserted;
  };
  // The second declaration is in small letters and runs over two lines, and still counts as HTML
  // 4. The XHTML 1.0 one also names HTML, but must not be taken for the old kind.
  const Case cases[] = {
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<HTML><BODY>", img},
      {"<!doctype html public \"-//w3c//dtd html 4.01//en\"\r\n"
       "  \"http://www.w3.org/TR/html4/strict.dtd\">\r\n<html><body>",
       img},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n<BODY>", img},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"\r\n"
       "  \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n<html><body>",
       closed},
      {"<!DOCTYPE html>\r\n<html><body>", closed},
      {"<html><body>", closed},
      {"", closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    TMyEdit* page = form->Pages().NewEditorPage();
    page->SetText(c.head);
    // The caret goes to the end of the last line, so the result is the head followed by the
    // element.
    page->SetCaretXY({static_cast<int>(page->Lines().Get(page->Lines().Count() - 1).size()) + 1,
                      page->Lines().Count()});
    form->InsertTagPair(img, "", 0, 0, false);
    EXPECT_EQ(page->GetText(), std::string(c.head) + c.inserted);
    form->ClosePage(page, false, true);
  }
}

}  // namespace
}  // namespace shelltest
