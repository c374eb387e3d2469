// Scanning 50 MB of HTML, of CSS and of JavaScript, and 20 MB of SQL (in two dialects), Java,
// Pascal, C++ and Perl, through the editor's range scan (ScanRanges of a loaded editor), with each
// language's highlighter, beside a plain byte scan of the same text. Goal: 100 MB/s or more for
// the web languages, 80 MB/s or more for the others.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/editor/scanbench.h"
#include "bench/support/benchsupport.h"
#include "editor/highlighters/highlighter_cpp.h"
#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_java.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "editor/highlighters/highlighter_pas.h"
#include "editor/highlighters/highlighter_perl.h"
#include "editor/highlighters/highlighter_sql.h"

namespace {

// 50 * 1,048,576 = 52,428,800 bytes, the default for Repeat; the texts outside the web group pass
// 20u << 20 instead.
constexpr size_t kTextSize = 50u << 20;

// Lines of the language repeated to size, with a line number so that lines differ.
std::string Repeat(const std::vector<std::string>& lines, size_t size = kTextSize) {
  // Appends whole lines in rotation until the size is reached, so the text ends on a line break
  // and may run slightly past the size. With five lines, n = 7 adds lines[2], then "7" and the
  // break. The list must not be empty, because n is taken modulo its length.
  std::string text;
  // The spare 256 bytes hold the overshoot of the last line, so the text is not reallocated while
  // it grows.
  text.reserve(size + 256);
  for (size_t n = 0; text.size() < size; ++n) {
    text += lines[n % lines.size()];
    text += std::to_string(n);
    text += "\r\n";
  }
  return text;
}

const std::string& Html() {
  // Built on the first call and kept until exit. The call is an argument of Scan, so the text is
  // complete before the scan begins.
  static const std::string text = Repeat({
      "<table class=\"list\" width=\"100%\" cellpadding=0><tr><td align='left'>",
      "  <a href=\"page.html\" title='Next page'>Next &raquo;</a> &copy; &#169; text ",
      "<!-- a comment that runs",
      "   over two lines --> <p>Some <b>bold</b> and <i>italic</i> text &amp; more ",
      "<img src=\"pic.gif\" alt=\"A picture\" border=0><br/><invalid>x</invalid> ",
  });
  return text;
}

const std::string& Css() {
  // The order of the lines matters: the comment opened in the second is closed in the third, so
  // the highlighter has to carry its state over a line break. The appended number falls inside
  // that comment.
  static const std::string text = Repeat({
      "body, td.note { font-family: Tahoma, Verdana, sans-serif; font-size: 8pt; } ",
      "/* a comment over",
      "   two lines */ h1 { color: #000099; margin: 0 0 1.5em 0; made-up-property: 1 } ",
      "a:hover { background-color: #FFFFCC; text-decoration: underline; } ",
  });
  return text;
}

const std::string& JavaScript() {
  // The first line ends in a line comment, which takes in the appended number; the escaped quote
  // in 'it\'s' must not end its string.
  static const std::string text = Repeat({
      "function printNumber(value) { var number = 1234; // count ",
      "  document.write(\"The number is \" + number + 'it\\'s'); /* a comment",
      "  over lines */ for (var i = 0; i <= number; i++) { x += 1.0; y = 0x1F; } ",
      "  if (window.onLoad != null && navigator.appName == \"x\") alert(Math.max(i, 2)); ",
  });
  return text;
}

const std::string& Sql() {
  // Two constructs cross a line break here: the block comment, and the string opened in the fourth
  // line, which takes in that line's number and closes in the fifth. The doubled quote in 'it''s'
  // stays within the string.
  static const std::string text = Repeat(
      {
          "select o.id, count(*) as total, convert(varchar, @Integer) from orders o -- note ",
          "  where o.name <> 'Earth' and o.size >= 1.5 /* a comment over",
          "  two lines */ group by o.id having sum(o.price) > 13000 order by 2 desc ",
          "insert into log (id, text) values (@@identity, 'it''s a string ",
          "  over two lines') ; update t set a = a + 1, b = \"quoted name\" where c is null ",
      },
      20u << 20);
  return text;
}

const std::string& Java() {
  // The documentation comment spans the second and third lines, and '\'' checks that an escaped
  // quote does not close the character literal.
  static const std::string text = Repeat(
      {
          "public static void main(String[] args) { int count = 0x1FL; // a line comment ",
          "  /** a documentation comment that runs",
          "   over two lines */ for (int i = 0; i < 10; i++) { count += i >>> 2; } ",
          "  System.out.println(\"Hello world\" + 'x' + '\\'' + count); if (a != null) b = 1.5; ",
      },
      20u << 20);
  return text;
}

const std::string& Pascal() {
  // Mixes all three comment forms with a {$R+} directive, which also starts with a brace, and an
  // asm block that opens and closes within the last line.
  static const std::string text = Repeat(
      {
          "procedure TForm1.Button1Click(Sender: TObject); var I: Integer; // a line comment ",
          "begin Caption := 'The number is' + #32 + IntToStr($5E); { a comment over",
          "  two lines } for I := 0 to 10 do X := X + 1.5e-3; (* another *) {$R+} ",
          "  asm MOV AX, 1234h end; property Name: string read FName write FName; ",
      },
      20u << 20);
  return text;
}

const std::string& Cpp() {
  // Begins with a preprocessor line that ends in a line comment, so the directive and the comment
  // meet on one line.
  static const std::string text = Repeat(
      {
          "#define MAX(a, b) ((a) > (b) ? (a) : (b)) // a line comment ",
          "int main(int argc, char *argv[]) { unsigned long n = 0x1FUL; /* a comment over",
          "  two lines */ for (int i = 0; i < 10; i++) { n += i << 2; x = 1.5e-3f; } ",
          "  printf(\"Hello %d\\n\", n); char c = '\\''; if (p->next != NULL) return 017; ",
      },
      20u << 20);
  return text;
}

const std::string& Perl() {
  // Unlike the other texts, no comment or string crosses a line here. The # in $#list belongs to
  // the variable, while the one after @_ starts a comment.
  static const std::string text = Repeat(
      {
          "#!/usr/bin/perl -w ",
          "use strict; my ($name, @list) = @_; # a comment ",
          "while ($ENV{$name} ne \"ready\") { print $ARGV[0] . 'x' x 3; sleep 1; } ",
          "$count =~ s/a/b/g; $s .= \"it\\\"s\" if $a eq $b and $#list > 1_000; ",
      },
      20u << 20);
  return text;
}

constexpr double kWebGoal = 100, kOtherGoal = 80;  // MB/s

// The highlighter type has to be named in the call: a lambda converts to the setup pointer only
// when THighlighter is already known. Setup must not capture anything, for the same conversion.
template <class THighlighter>
void Scan(const std::string& what, const std::string& text, double goal,
          void (*setup)(THighlighter&) = nullptr) {
  THighlighter highlighter;
  // Runs before the comparison, so options such as the SQL dialect are in place for the whole
  // scan.
  if (setup) setup(highlighter);
  scanbench::CompareScan(what, text, highlighter, goal);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QApplication, which picks its platform plugin when constructed; the final 0
  // keeps a value already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  bench::PrintTitle("Range scan of a loaded editor, warm", "a plain byte scan of the same text");
  Scan<TCodeHTMLHighlighter>("HTML, 50 MB", Html(), kWebGoal);
  Scan<TCodeCssHighlighter>("CSS, 50 MB", Css(), kWebGoal);
  Scan<TCodeJScriptHighlighter>("JavaScript, 50 MB", JavaScript(), kWebGoal);
  // Both dialects scan the same Sql() text, built once, so a difference between the two rows does
  // not come from the input.
  Scan<TCodeSQLHighlighter>("SQL, Sybase, 20 MB", Sql(), kOtherGoal,
                            [](TCodeSQLHighlighter& h) { h.SetSQLDialect(sqlSybase); });
  Scan<TCodeSQLHighlighter>("SQL, Oracle, 20 MB", Sql(), kOtherGoal,
                            [](TCodeSQLHighlighter& h) { h.SetSQLDialect(sqlOracle); });
  Scan<TCodeJavaHighlighter>("Java, 20 MB", Java(), kOtherGoal);
  Scan<TCodePasHighlighter>("Pascal, 20 MB", Pascal(), kOtherGoal);
  Scan<TCodeCppHighlighter>("C++, 20 MB", Cpp(), kOtherGoal);
  Scan<TCodePerlHighlighter>("Perl, 20 MB", Perl(), kOtherGoal);
  return bench::GoalsExitCode();
}
