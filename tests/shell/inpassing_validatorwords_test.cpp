// The validator's (tidy's) messages reach the user in Russian, and letters beyond ASCII in an
// address that the page's file holds are no fault.
#include <QListWidget>

#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shell/messages/validatorwords.h"
#include "tests/shell/loosepages_fixture.h"

namespace shelltest {
namespace {

// Checks the Russian wording of tidy's messages at two levels. The table test calls
// ValidatorMessageInRussian on single English lines. The later tests open a page in the window,
// run the ValidateM command and read the rows of the message list, all through Said, with the
// strict option that SetUp turns on. One page is broken on purpose to bring out many messages; the
// others show which characters in an address are reported.
TEST(InPassingValidatorWords, FormsCarryTheirQuotedParts) {
  // The quoted parts do not keep their order: in the repeated attribute line "a" comes first in
  // English, but "class" comes first in Russian. The two values in a line must differ, or a swap
  // would not show.
  const std::pair<const char*, const char*> cases[] = {
      {"Warning: <img> lacks \"alt\" attribute", "Замечание: <img>: нет атрибута \"alt\""},
      {"Warning: <p> dropping value \"a\" for repeated attribute \"class\"",
       "Замечание: <p>: атрибут \"class\" повторён, значение \"a\" отброшено"},
      {"Error: unexpected </div> in <span>", "Ошибка: неожиданный </div> внутри <span>"},
      {"Warning: missing </span> before </div>", "Замечание: не хватает </span> перед </div>"},
      {"Warning: missing <!DOCTYPE> declaration", "Замечание: нет объявления <!DOCTYPE>"},
      {"Info: missing optional end tag </li>",
       "Сведения: не записан необязательный закрывающий тег </li>"},
      {"Warning: unescaped & or unknown entity \"&жук\"",
       "Замечание: знак & не записан как &amp;, или неизвестная ссылка \"&жук\""},
      {"Warning: <td> attribute \"colspan\" has invalid value \"a (b)\"",
       "Замечание: <td>: у атрибута \"colspan\" неверное значение \"a (b)\""},
      // A form the table does not know stays as tidy wrote it.
      {"Warning: <p> something tidy has never said", "Warning: <p> something tidy has never said"},
      {"Access: [1.1.1.1]: <img> missing 'alt' text.",
       "Access: [1.1.1.1]: <img> missing 'alt' text."},
  };
  for (const auto& [english, russian] : cases)
    EXPECT_EQ(ValidatorMessageInRussian(english), russian) << english;
}

// Every line of a page that breaks many rules at once comes in Russian.
const char kBrokenPage[] =
    "<html><head><title>t</title><title>u</title></head>\n<body>\n"
    "<p align=\"center\">one <b>two\n<img src=\"a.jpg\">\n<font color=red>x</font>\n"
    "<p foo=\"bar\" id=\"a\">x</p><p id=\"a\">y</p>\n<ul><p>x</p></ul>\n<p>x &foo; y &nbsp z</p>\n"
    "<a href=\"a b.html\">x</a><a href=\"a\\b.html\">y</a>\n<h1>x</h2>\n<center>c</center>\n"
    "<table><tr>text</tr></table>\n<p class=\"a\" class=\"b\">z</p>\n<foo>bar</foo>\n<p></p>\n"
    "<blink>b</blink>\n<b><b>n</b></b>\n<div><span>x</div>\n</body></html>\n<p>after</p>\n";

class InPassingValidator : public LoosePagesTest {
 protected:
  void SetUp() override {
    LoosePagesTest::SetUp();
    Program().CurrentUser->SyntaxOpt.StrictChk = true;
  }
  // Returns the rows the list holds when the command is done, top to bottom. The list is cleared
  // before the page is opened, so rows of an earlier call do not count, while a row added by the
  // opening itself would. The bytes go to OpenNew as given: encoding them to match the page's
  // charset is up to the caller.
  std::vector<std::string> Said(const std::string& name, const std::string& bytes) {
    form->Messages().Clear();
    EXPECT_NE(OpenNew(name, bytes), nullptr);
    form->Commands().Run("ValidateM");
    std::vector<std::string> said;
    for (int row = 0; row < form->MessList()->count(); ++row)
      said.push_back(wintext::FromQt(form->MessList()->item(row)->text()));
    return said;
  }
};

TEST_F(InPassingValidator, TidysMessagesComeInRussian) {
  const std::vector<std::string> said = Said("broken.html", kBrokenPage);
  // Without this floor an empty list would pass the loop below, which would then check nothing.
  ASSERT_GE(said.size(), 20u);
  // The first word is enough to tell: a form unknown to the table keeps its English start, such as
  // "Warning: ", and fails here.
  for (const std::string& line : said)
    EXPECT_TRUE(line.starts_with("Замечание: ") || line.starts_with("Ошибка: ") ||
                line.starts_with("Сведения: "))
        << line;
}

TEST_F(InPassingValidator, LettersAPageHoldsInAnAddressAreNoFault) {
  // The pages expected to give no rows must be complete (doctype, charset, title, alt), since any
  // other complaint would also fill the list.
  const std::string head =
      "<!DOCTYPE html>\n<html lang=\"tt\">\n<head>\n<meta charset=\"utf-8\">\n<title>t</title>\n"
      "</head>\n<body>\n";
  const std::string tail = "\n</body>\n</html>\n";
  EXPECT_EQ(Said("tatar.html",
                 head + "<p><img\n  src=\"../фото/өчпочмак.jpg\" alt=\"өчпочмак\"></p>" + tail),
            std::vector<std::string>{});
  // A Windows-1251 page declares its own code page, which the validator's UTF-8 copy is not.
  const std::string russian =
      wintext::ToCp1251(
          "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n"
          "<meta charset=\"windows-1251\">\n<title>t</title>\n</head>\n"
          "<body>\n<p><img src=\"../фото/чак-чак.jpg\" alt=\"чак-чак\"></p>" +
          tail)
          .TakeBytes();
  EXPECT_EQ(Said("russian.html", russian), std::vector<std::string>{});
  // A blank in the address is a fault still, told in Russian.
  const std::vector<std::string> blank =
      Said("blank.html", head + "<p><img src=\"../фото/өч почмак.jpg\" alt=\"x\"></p>" + tail);
  // Stops the test before blank[0] would read from an empty vector.
  ASSERT_FALSE(blank.empty());
  // The same folder name gave no message in the first page, so what is told here is the blank in
  // the file name.
  EXPECT_EQ(blank[0], "Замечание: <img>: адрес записан с недопустимыми знаками");
}

}  // namespace
}  // namespace shelltest
