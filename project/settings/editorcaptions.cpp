// Captions, preview samples and attribute counts of the highlighted languages.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/text/wintext.h"
#include "project/settings/editoropt.h"

namespace {

struct LanguageDefaults {
  // Caption i names attribute i, and the length of the list becomes the language's Count, so both
  // order and number matter.
  std::vector<std::string> captions;  // of the used attributes, in slot order
  std::string sample;
};

// The first six captions that most languages share.
std::vector<std::string> Common(std::initializer_list<const char*> more) {
  // These fill slots 0 to 5, and the language's own captions follow from slot 6. For SQL, the
  // second extra caption therefore lands in slot 7.
  std::vector<std::string> captions = {"Комментарии"_w,        "Идентификаторы"_w,
                                       "Ключевые слова"_w,     "Символы"_w,
                                       "Строковые значения"_w, "Цифры"_w};
  for (const char* c : more) captions.push_back(std::string(c));
  return captions;
}

// One entry per language in the order of TEditorLanguage, from elHTML to elPAS, because
// SetDefaultCaptions indexes the table by that number. A new language needs its entry at the
// matching place; with one too few, the last index would run past the end of the vector.
std::vector<LanguageDefaults> Defaults() {
  return {
      {{"Комментарии"_w, "Аттрибуты тегов"_w, "Теги"_w, "Спецсимоволы"_w,
        "Значения аттрибутов"_w, "&-последовательности"_w, "Неизвестный тег"_w},
       "<A HREF=\"http://www.example.com/\">\n"
       "Щелкни&nbsp;здесь!</A><!--комментарий-->"_w},
      {{"Комментарии"_w, "Селектор"_w, "Свойство"_w, "Скобки"_w, "Иной текст"_w, "Цифры"_w,
        "Неизвестное свойство"_w, "Значение цвета"_w},
       "H1.one {background: green url('1.gif') }\n#foo {font-size: 8pt} /*комментарий*/"_w},
      {Common({"Переменные", "Оператор", "Недопустимый знак"}),
       "read(STDIN,$buffer,$ENV{'CONTENT_LENGTH'});\n@pairs=split(/&/, $buffer); #комментарий"_w},
      {Common({"Событие", "Non-reserved Keyword"}),
       "function foo() {\nfor (var i=1; i<4; i++) s=s+'!' //комментарий"_w},
      {Common({}), "for x=1 to 5 'комментарий\nprint str=\"Строка\""_w},
      {Common({"Переменные"}), "include<\"xxx.html\"> /*комментарий*/\n$s=10;"_w},
      {Common({"Недопустимый знак", "Documentation"}),
       "class myclass(baseclass) {\nfield1=\"string\"; //комментарий"_w},
      {Common({"Переменные", "Функция", "Тип данных", "Ключевое слово PL/SQL"}),
       "SELECT COUNT(*) FROM XXX /*комментарий*/\nWHERE (YYY=54) AND (ZZZ=\"Ok\")"_w},
      {Common({"Ассемблер", "Препроцессор", "Недопустимый знак"}),
       "class myclass(baseclass) {\nint field1=\"string\"; //комментарий"_w},
      {Common({"Ассемблер", "Препроцессор"}),
       "myclass = class(TObject) \nfield1: string; {комментарий}"_w},
  };
}

}  // namespace

void TEditorOpt::SetDefaultCaptions() {
  // Built on the first call and then reused, since the TEditorOpt constructor runs this function
  // for each new options object.
  static const std::vector<LanguageDefaults> defaults = Defaults();
  for (int lang = 0; lang < elCount; ++lang) {
    const LanguageDefaults& d = defaults[lang];
    TFontOpts& opts = Langs[lang];
    opts.Sample = d.sample;
    // The count follows from the captions: VBS has the six common ones alone, SQL has ten. It must
    // not exceed kAttrCount, or the loop below would leave the last captions out.
    opts.Count = static_cast<int>(d.captions.size());
    // Slots past Count get an empty caption, so calling this again leaves no old text behind.
    for (int i = 0; i < TFontOpts::kAttrCount; ++i)
      opts.Attrs[i].Caption = i < opts.Count ? d.captions[i] : std::string();
  }
}
