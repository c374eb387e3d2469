/*
 * Translates a validator message by finding the English form it was made from and filling the
 * Russian text with the same parts. ValidatorMessageInRussian takes off the kind, then tries the
 * forms in table order: PartsOf checks the opening text, Matches collects the varying parts, and
 * Filled puts them into the translation. The forms are cut into texts once, on first use, and
 * shared by later calls. The parts are views into the message, so its text must stay in place
 * until Filled has copied them.
 */
#include "shell/messages/validatorwords.h"

#include <string>
#include <vector>

namespace {

// tidy's form of a message, %1..%3 standing for its varying parts, and the Russian one.
struct TForm {
  // Parts are numbered in order of appearance, because Cut drops the digit and the first part
  // found is taken as %1.
  const char* english;
  // May reorder the parts or leave some out, as the "moved" form does with %3, but may not use a
  // number the English form lacks: Filled indexes the found parts without a check.
  const char* russian;
};

// More particular forms before the general ones they would also match.
constexpr TForm kForms[] = {
    {"<%1> escaping malformed URI reference", "<%1>: адрес записан с недопустимыми знаками"},
    {"<%1> illegal characters found in URI", "<%1>: в адресе есть недопустимые знаки"},
    {"<%1> converting backslash in URI to slash",
     "<%1>: обратная косая черта в адресе заменяется на косую"},
    {"<%1> discarding whitespace in URI reference", "<%1>: пробелы в адресе отброшены"},
    {"<%1> lacks \"%2\" attribute", "<%1>: нет атрибута \"%2\""},
    {"<%1> attribute \"%2\" has invalid value \"%3\"",
     "<%1>: у атрибута \"%2\" неверное значение \"%3\""},
    {"<%1> attribute \"%2\" not allowed for HTML5", "<%1>: атрибут \"%2\" не допускается в HTML5"},
    {"<%1> attribute \"%2\" lacks value", "<%1>: у атрибута \"%2\" нет значения"},
    {"<%1> attribute name \"%2\" (value=\"%3\") is invalid",
     "<%1>: неверное имя атрибута \"%2\" (значение \"%3\")"},
    {"<%1> attribute with missing trailing quote mark",
     "<%1>: у значения атрибута нет закрывающей кавычки"},
    {"<%1> unexpected or duplicate quote mark", "<%1>: лишняя или повторная кавычка"},
    {"<%1> dropping value \"%2\" for repeated attribute \"%3\"",
     "<%1>: атрибут \"%3\" повторён, значение \"%2\" отброшено"},
    {"<%1> proprietary attribute \"%2\"", "<%1>: нестандартный атрибут \"%2\""},
    {"<%1> anchor \"%2\" already defined", "<%1>: якорь \"%2\" уже определён"},
    {"<%1> id and name attribute value mismatch", "<%1>: значения атрибутов id и name различаются"},
    {"<%1> missing '>' for end of tag", "<%1>: у тега нет закрывающего '>'"},
    {"<%1> end of file while parsing attributes", "<%1>: файл кончился посреди атрибутов"},
    {"<%1> element removed from HTML5", "<%1>: такого элемента нет в HTML5"},
    {"<%1> is not approved by W3C", "<%1>: такого элемента нет в стандартах W3C"},
    {"<%1> is not recognized!", "<%1>: неизвестный элемент"},
    {"<%1> is probably intended as </%2>", "<%1>: вероятно, имелся в виду </%2>"},
    {"<%1> isn't allowed in <%2> elements", "<%1> не может стоять внутри <%2>"},
    {"<%1> shouldn't be nested", "<%1> не должен стоять внутри такого же"},
    {"<%1> should use client-side image map", "<%1>: нужна карта изображения в самой странице"},
    {"The summary attribute on the <%1> element is obsolete in HTML5",
     "<%1>: атрибут summary устарел в HTML5"},
    {"unexpected </%1> in <%2>", "неожиданный </%1> внутри <%2>"},
    {"<%1> attribute \"%2\", incorrect value \"%3\" replaced",
     "<%1>: неверное значение \"%3\" атрибута \"%2\" заменено"},
    {"<%1> previously mentioned", "<%1> уже встречался выше"},
    {"value for attribute \"%1\" missing quote marks",
     "значение атрибута \"%1\" записано без кавычек"},
    {"missing optional end tag %1", "не записан необязательный закрывающий тег %1"},
    {"missing <!DOCTYPE> declaration", "нет объявления <!DOCTYPE>"},
    {"missing %1 before %2", "не хватает %1 перед %2"},
    {"missing %1", "не хватает %1"},
    {"inserting missing '%1' element", "вставлен недостающий элемент '%1'"},
    {"inserting implicit <%1>", "вставлен подразумеваемый <%1>"},
    {"trimming empty <%1>", "пустой <%1> удалён"},
    {"discarding unexpected plain text", "отброшен неуместный текст"},
    {"discarding unexpected %1", "отброшен неожиданный %1"},
    {"replacing obsolete element <%1> with <%2>", "устаревший <%1> заменён на <%2>"},
    {"replacing unexpected %1 with %2", "неожиданный %1 заменён на %2"},
    {"replacing invalid UTF-8 bytes (char. code %1)",
     "неверные байты UTF-8 заменены (код знака %1)"},
    {"replacing invalid numeric character reference %1",
     "неверная числовая ссылка на знак %1 заменена"},
    {"replacing <%1> with <%2>", "<%1> заменён на <%2>"},
    {"using <br> in place of <p>", "вместо <p> поставлен <br>"},
    {"plain text isn't allowed in <%1> elements", "внутри <%1> не может быть простого текста"},
    {"nested emphasis <%1>", "<%1> внутри такого же выделения"},
    {"too many %1 elements in <%2>", "слишком много элементов %1 в <%2>"},
    {"content occurs after end of body", "текст после конца <body>"},
    {"moved <%1> tag to <%2>!%3", "<%1> перенесён в <%2>"},
    {"unescaped & which should be written as &amp;", "знак & нужно записать как &amp;"},
    {"unescaped & or unknown entity \"%1\"",
     "знак & не записан как &amp;, или неизвестная ссылка \"%1\""},
    {"entity \"%1\" doesn't end in ';'", "ссылка \"%1\" не заканчивается на ';'"},
    {"the end of the document was reached before the end of the comment",
     "страница кончилась раньше комментария"},
};

constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
    {"Warning: ", "Замечание: "}, {"Error: ", "Ошибка: "}, {"Info: ", "Сведения: "}};

// A form cut at its varying parts: the texts between them, the first and the last included.
struct TCutForm {
  // "missing %1 before %2" gives "missing ", " before " and "": a form that ends in a part has an
  // empty closing text.
  std::vector<std::string> texts;  // one more than the parts
  std::string russian;
};

// A percent sign without a digit from 1 to 9 after it is ordinary text. Cut and Filled share this
// test, so both languages mark their parts alike.
bool IsPart(std::string_view form, size_t i) {
  return form[i] == '%' && i + 1 < form.size() && form[i + 1] >= '1' && form[i + 1] <= '9';
}

TCutForm Cut(const TForm& form) {
  const std::string_view english = form.english;
  // Starting with one empty text gives back() something to append to, and a form that begins with
  // a part an empty first text.
  TCutForm cut{{""}, form.russian};
  for (size_t i = 0; i < english.size(); ++i) {
    if (IsPart(english, i)) {
      cut.texts.emplace_back();
      ++i;
    } else {
      cut.texts.back() += english[i];
    }
  }
  return cut;
}

const std::vector<TCutForm>& Forms() {
  static const std::vector<TCutForm> forms = [] {
    std::vector<TCutForm> all;
    for (const TForm& form : kForms) all.push_back(Cut(form));
    return all;
  }();
  return forms;
}

// Whether the message from at on is the form's texts from the next-th on, each part before them
// not empty and as short as lets the rest match; the parts found are appended.
bool Matches(std::string_view message, size_t at, const TCutForm& form, size_t next,
             std::vector<std::string_view>& parts) {
  // next must be at least 1 and below the number of texts; PartsOf starts at 1 after checking the
  // first text itself.
  const std::string& text = form.texts[next];
  if (next + 1 == form.texts.size()) {  // the last part runs to the closing text
    // The size test leaves at least one byte for the part and keeps the closing text from
    // overlapping what is already matched: "missing " alone does not fit "missing %1". As the
    // closing text is looked for only at the end, a quote inside the last value stays in it: value
    // "5"0" gives 5"0.
    if (message.size() < at + 1 + text.size() || !message.ends_with(text)) return false;
    parts.push_back(message.substr(at, message.size() - text.size() - at));
    return true;
  }
  // Searching from at + 1 keeps the part from being empty.
  for (size_t found = message.find(text, at + 1); found != std::string_view::npos;
       found = message.find(text, found + 1)) {
    parts.push_back(message.substr(at, found - at));
    if (Matches(message, found + text.size(), form, next + 1, parts)) return true;
    // A failed try takes its part back, so the list holds only the parts settled before this one.
    parts.pop_back();
  }
  return false;
}

// The message's parts by the form, %1 first; false when the message is not of the form.
bool PartsOf(std::string_view message, const TCutForm& form, std::vector<std::string_view>& parts) {
  parts.clear();
  const std::string& first = form.texts.front();
  if (!message.starts_with(first)) return false;
  // A form without parts has to equal the message, and the opening text is already known to match,
  // so comparing lengths is enough. Matches could not be called here, as there is no second text
  // for it to read.
  if (form.texts.size() == 1) return message.size() == first.size();
  // For <img> lacks "alt" attribute the opening text is "<"; Matches then finds img before the
  // text that begins with "> lacks", and alt before the closing text.
  return Matches(message, first.size(), form, 1, parts);
}

std::string Filled(std::string_view russian, const std::vector<std::string_view>& parts) {
  std::string text;
  for (size_t i = 0; i < russian.size(); ++i) {
    if (IsPart(russian, i)) {
      // Steps onto the digit and turns it into an index, '1' to 0; the loop's own step then passes
      // the digit.
      text += parts[size_t(russian[++i] - '1')];
    } else {
      text += russian[i];
    }
  }
  return text;
}

}  // namespace

std::string ValidatorMessageInRussian(std::string_view message) {
  std::vector<std::string_view> parts;
  for (const auto& [english, russian] : kKinds) {
    if (!message.starts_with(english)) continue;
    const std::string_view rest = message.substr(english.size());
    // The first form that fits wins. With "missing %1" ahead of "missing %1 before %2", the
    // message "missing <ul> before <li>" would give the single part "<ul> before <li>".
    for (const TCutForm& form : Forms())
      if (PartsOf(rest, form, parts)) return std::string(russian) + Filled(form.russian, parts);
  }
  // Reached with an unknown kind or an unknown form; in the latter case the kind stays in English
  // too, so no message comes out half translated.
  return std::string(message);
}
