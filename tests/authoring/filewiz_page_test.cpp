// The HTML file wizard's page text: golden pages byte for byte (each also accepted by tidy, the
// XHTML ones by xmllint), the decoration text as a table, and the DOCTYPE history.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <functional>

#include "authoring/filewiz/filewizform.h"
#include "flatcombo/fontnamecombobox.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shellapi/samplepreview.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

using testenv::Desktop;

// Exit status of a checker run on a file; -1 when it did not run.
int Check(const QString& program, QStringList arguments, const std::string& path) {
  QProcess process;
  arguments << QString::fromStdString(files::ToNative(path));
  process.start(program, arguments);
  // Also false for a program that could not be started, so a missing checker gives -1 and not an
  // exit code. The limit is 20 seconds.
  if (!process.waitForFinished(20000)) return -1;
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

class FileWizPageTest : public AuthoringTest {
 protected:
  void SetUp() override {
    AuthoringTest::SetUp();
    user.First_Name = "Ivan";
    user.Last_Name = "Petrov";
    dir = testenv::FreshDir("pages");
  }

  // A plain-mode wizard prepared as shown, writing dir + name after Finish.
  std::unique_ptr<TFileWizForm> Wizard(const std::string& name) {
    // The target is set before FormShow. FFinished is set by hand, so that pictures are written
    // relative to the target, as after Finish; tests that click through Finish or want the earlier
    // state set it back to false.
    auto wizard = std::make_unique<TFileWizForm>();
    wizard->FTargetPath = dir + name;
    wizard->FormShow();
    wizard->FFinished = true;
    return wizard;
  }

  std::string dir;
};

// One page to generate: options run on fresh settings before the wizard is built, controls on the
// shown wizard after it. With xhtml set, xmllint checks the golden page too.
struct GoldenCase {
  const char* name;
  std::function<void(TSyntaxOpt&)> options;
  std::function<void(TFileWizForm&)> controls;
  bool xhtml;
};

// Uses the edit text, so a DOCTYPE that is not in the list can be given as well.
void SetDoctype(TFileWizForm& w, const char* doctype) {
  w.InsDocTypeChk->setChecked(true);
  w.DoctypeBox->setEditText(doctype);
}

TEST_F(FileWizPageTest, GoldenPages) {
  const std::string head = dir + "head.txt";
  const std::string body = dir + "body.txt";
  // The head ends with CRLF, while the body uses a bare LF and has no final line break, so the
  // golden page also pins how foreign line ends are carried over.
  WriteFileBytes(head, "<SCRIPT SRC=\"Menu.js\" TYPE=\"text/javascript\"></SCRIPT>\r\n");
  WriteFileBytes(body, "<P CLASS=\"Intro\">Hello</P>\n<HR>");
  const GoldenCase cases[] = {
      {"xhtml_strict.htm",
       [](TSyntaxOpt& o) {
         o.UseXHTML = true;
         // A language given by name here and by its code in the next case, so both forms are
         // covered.
         o.LangName = "Russian";
       },
       [](TFileWizForm& w) {
         SetDoctype(w, "-//W3C//DTD XHTML 1.0 Strict//EN");
         w.TitleEd->setText("Strict page");
         w.InsCharsetChk->setChecked(false);
       },
       true},
      {"xhtml_charset.htm",
       [](TSyntaxOpt& o) {
         o.UseXHTML = true;
         o.LangName = "en";
       },
       [](TFileWizForm& w) {
         SetDoctype(w, "-//W3C//DTD XHTML 1.1 //EN");
         w.TitleEd->setText("Charset page");
         w.InsCharsetChk->setChecked(true);
         w.CharsetNameBox->setEditText("Windows-1251");
       },
       true},
      {"xhtml_option_html401.htm",
       [](TSyntaxOpt& o) {
         // The XHTML option is on, but the chosen DOCTYPE is HTML 4.01; the case is marked as not
         // XHTML, so xmllint is left out.
         o.UseXHTML = true;
         o.InsDTD = false;
       },
       [](TFileWizForm& w) {
         SetDoctype(w, "-//W3C//DTD HTML 4.01//EN");
         w.TitleEd->setText("HTML 4.01 page");
       },
       false},
      {"meta_upper.htm",
       [](TSyntaxOpt& o) {
         o.UseXHTML = false;
         o.Lowercase = false;
         o.InsDTD = false;
       },
       [](TFileWizForm& w) {
         SetDoctype(w, "-//W3C//DTD HTML 4.01 Transitional//EN");
         w.TitleEd->setText("Meta page");
         w.RefreshChk->setChecked(true);
         w.RefreshSpn->setValue(30);
         w.KeyChk->setChecked(true);
         // The double quotes would end the attribute value early if they were written as typed.
         w.KeyEd->setText("web, \"site\"");
         w.DescrChk->setChecked(true);
         w.DescrEd->setText("A page with every META line");
         // Without CSS the decoration goes into attributes of BODY, which brings those into the
         // golden page as well.
         w.UseCSSChk->setChecked(false);
       },
       false},
      {"lower_templates.htm",
       [](TSyntaxOpt& o) {
         o.UseXHTML = false;
         o.Lowercase = true;
         o.InsDTD = false;
       },
       [&](TFileWizForm& w) {
         SetDoctype(w, "-//W3C//DTD HTML 4.01 Transitional//EN");
         w.TitleEd->setText("Templates");
         w.ToHeadChk->setChecked(true);
         w.ToHeadFnEd->setText(QString::fromStdString(files::ToNative(head)));
         w.ToHeadFnEd->setText(wintext::ToQt(head));
         w.ToBodyChk->setChecked(true);
         w.ToBodyFnEd->setText(wintext::ToQt(body));
         w.FontNameBox->SetFontName("Arial");
         w.FontSzEd->setValue(12);
         w.BoldChk->setChecked(true);
       },
       false},
      {"cyrillic_title.htm",
       [](TSyntaxOpt& o) {
         o.UseXHTML = false;
         o.Lowercase = true;
         o.InsDTD = false;
       },
       [](TFileWizForm& w) {
         SetDoctype(w, "-//W3C//DTD HTML 4.01 Transitional//EN");
         w.TitleEd->setText(wintext::ToQt("Моя страница"_w));
         w.InsCharsetChk->setChecked(true);
         w.CharsetNameBox->setEditText("Windows-1251");
       },
       false},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from default settings, so that no option of the case before leaks into this one.
    user.SyntaxOpt = TSyntaxOpt{};
    c.options(user.SyntaxOpt);
    auto wizard = Wizard(c.name);
    // Set before the case's own controls, so a case may still switch it on.
    wizard->CSSinFileChk->setChecked(false);
    c.controls(*wizard);
    ASSERT_TRUE(wizard->GenerateHTMLFile());
    const std::string written = testenv::Slurp(dir + c.name);
    const std::string golden = FixturePath(std::string("pages/") + c.name);
    EXPECT_EQ(written, testenv::Slurp(golden)) << files::ToNative(golden);
    // The checkers read the golden file, which the comparison above ties to the written one. Tidy
    // exits with 1 for warnings and 2 for errors, so warnings are accepted.
    EXPECT_LT(Check("tidy", {"-q", "-e", "-raw"}, golden), 2);
    if (c.xhtml) {
      EXPECT_EQ(Check("xmllint", {"--noout"}, golden), 0) << files::ToNative(golden);
    }
  }
}

// Like GoldenCase, but for the decoration text alone: each case changes a few controls of a wizard
// that otherwise keeps its defaults.
struct StyleCase {
  const char* what;
  std::function<void(TFileWizForm&)> controls;
  std::string expected;
};

TEST_F(FileWizPageTest, DecorationStyleTable) {
  // The three link rules are the same in the style cases; the hover rule follows them and is
  // spelled out in each, since the underline settings change it.
  const std::string links =
      "A:link {color: #0000FF}\r\nA:visited {color: #7F007F}\r\nA:active {color: #FF0000}\r\n";
  // No such file is created: only its path counts. It lies in the folder of the target, so the
  // expected text holds the bare "bg.gif".
  const std::string picture = dir + "bg.gif";
  const StyleCase cases[] = {
      {"picture with position, repeat and fixed",
       [&](TFileWizForm& w) {
         w.BgPicFnEd->setText(wintext::ToQt(picture));
         // The indexes map to the words of the expected text: horizontal 2 is "center", vertical 3
         // is "bottom" and repeat 1 is "repeat-x".
         w.BgHorizPosBox->setCurrentIndex(2);
         w.BgVertPosBox->setCurrentIndex(3);
         w.BgRepeatBox->setCurrentIndex(1);
         w.BgFixChk->setChecked(true);
       },
       "BODY {\r\n background: #FFFFFF URL(\"bg.gif\") center bottom repeat-x fixed;\r\n"
       " color: #000000;}\r\n" +
           links + "A:hover {color: #00FF00}\r\n"},
      {"12 pt bold",
       [](TFileWizForm& w) {
         w.FontSzEd->setValue(12);
         // Unit 0 is the point, so 12 gives "font-size: 12pt".
         w.FontSzBox->setCurrentIndex(0);
         w.BoldChk->setChecked(true);
       },
       "BODY {\r\n background: #FFFFFF;\r\n color: #000000; font-size: 12pt; font-weight: "
       "bold;}\r\n" +
           links + "A:hover {color: #00FF00}\r\n"},
      {"underlined, reverse off", [](TFileWizForm& w) {},
       "BODY {\r\n background: #FFFFFF;\r\n color: #000000;}\r\n" + links +
           "A:hover {color: #00FF00}\r\n"},
      {"underlined, reverse on", [](TFileWizForm& w) { w.UndHLinkChk->setChecked(true); },
       "BODY {\r\n background: #FFFFFF;\r\n color: #000000;}\r\n" + links +
           "A:hover {color: #00FF00; text-decoration: none}\r\n"},
      {"not underlined, reverse off", [](TFileWizForm& w) { w.UndLinkChk->setChecked(false); },
       "BODY {\r\n background: #FFFFFF;\r\n color: #000000;}\r\nA {text-decoration: none}\r\n" +
           links + "A:hover {color: #00FF00}\r\n"},
      {"not underlined, reverse on",
       [](TFileWizForm& w) {
         // Links lose their underline through an extra "A" rule, and the reverse setting then
         // gives it back on hover. In the underlined cases there is no such rule, and reverse
         // takes the underline away on hover instead.
         w.UndLinkChk->setChecked(false);
         w.UndHLinkChk->setChecked(true);
       },
       "BODY {\r\n background: #FFFFFF;\r\n color: #000000;}\r\nA {text-decoration: none}\r\n" +
           links + "A:hover {color: #00FF00; text-decoration: underline}\r\n"},
      {"BODY attributes",
       [&](TFileWizForm& w) {
         // The same colours as attributes. The text begins with a space, as it follows the tag
         // name directly, and it has no hover colour, because BODY has no attribute for one.
         w.UseCSSChk->setChecked(false);
         w.BgPicFnEd->setText(wintext::ToQt(picture));
       },
       " TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF0000\" VLINK=\"#7F007F\" BGCOLOR=\"#FFFFFF\""
       " BACKGROUND=\"bg.gif\""},
      {"read-only LINK",
       [](TFileWizForm& w) {
         // With an exported style sheet the page gets only the link to it, with the file name as
         // typed; the colours and fonts do not appear in this text.
         w.ExportCSSChk->setChecked(true);
         w.CSSfilenameEd->setText("../css/site.css");
       },
       "<LINK REL=STYLESHEET HREF=\"../css/site.css\">"},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto wizard = Wizard("style.htm");
    c.controls(*wizard);
    std::string text;
    wizard->BuildDecorationStyle(text);
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(FileWizPageTest, PictureBeforeFinishIsAFileUrl) {
  auto wizard = Wizard("style.htm");
  // Before Finish the picture is named by its full file URL, which holds wherever the page is
  // written; the bare name would work only for a page beside the picture. The space becomes %20.
  wizard->FFinished = false;
  wizard->UseCSSChk->setChecked(false);
  wizard->BgPicFnEd->setText(wintext::ToQt(dir + "my bg.gif"));
  std::string text;
  wizard->BuildDecorationStyle(text);
  EXPECT_NE(text.find(" BACKGROUND=\"file:///"), std::string::npos) << text;
  EXPECT_NE(text.find("/my%20bg.gif\""), std::string::npos) << text;
}

TEST_F(FileWizPageTest, DoctypeHistory) {
  const std::string history = user.PrefFolder + "doctypes.dat";
  {
    auto wizard = Wizard("a.htm");
    EXPECT_EQ(wizard->DoctypeBox->count(), 8) << "no history file: the built-in entries";
    wizard->DoctypeBox->setEditText("-//Custom//DTD One//EN");
    wizard->SaveDoctypeHistory();
  }
  std::string lines = testenv::Slurp(history);
  // The entry has 22 characters and CRLF adds two, so the last 24 bytes are exactly the newest
  // line: the history file keeps the newest entry at its end.
  EXPECT_EQ(lines.substr(lines.size() - 24), "-//Custom//DTD One//EN\r\n");
  {
    auto wizard = Wizard("a.htm");
    // The 8 built-in entries were saved along with the new one, so the reopened wizard finds 9 in
    // the file.
    ASSERT_EQ(wizard->DoctypeBox->count(), 9);
    wizard->DoctypeBox->setEditText("-//Custom//DTD One//EN");
    wizard->SaveDoctypeHistory();
    EXPECT_EQ(testenv::Slurp(history), lines) << "a known entry is not added again";
    wizard->DoctypeBox->setEditText("-//Custom//DTD Two//EN");
    wizard->SaveDoctypeHistory();
  }
  auto wizard = Wizard("a.htm");
  ASSERT_EQ(wizard->DoctypeBox->count(), 10);
  wizard->DoctypeBox->setEditText("-//Custom//DTD Three//EN");
  wizard->SaveDoctypeHistory();
  // The history holds ten entries: 8 built-in and two custom ones filled it, so the third custom
  // entry drops the oldest, the Transitional DOCTYPE. The plain HTML 4.01 entry moves up to index
  // 0, and the new one stands at index 9.
  auto again = Wizard("a.htm");
  ASSERT_EQ(again->DoctypeBox->count(), 10) << "the eleventh entry pushes the first out";
  EXPECT_EQ(again->DoctypeBox->itemText(0).toStdString(), "-//W3C//DTD HTML 4.01//EN");
  EXPECT_EQ(again->DoctypeBox->itemText(9).toStdString(), "-//Custom//DTD Three//EN");
}

TEST_F(FileWizPageTest, UnreadableDoctypeHistoryKeepsTheBuiltInEntries) {
  ForceDirectories(user.PrefFolder + "doctypes.dat");  // a folder where the file should be
  auto wizard = Wizard("a.htm");
  // A failed load counts like a missing file: the list falls back to the same 8 entries.
  EXPECT_EQ(wizard->DoctypeBox->count(), 8);
  EXPECT_EQ(wizard->DoctypeBox->itemText(0).toStdString(),
            "-//W3C//DTD HTML 4.01 Transitional//EN");
}

TEST_F(FileWizPageTest, TargetThatCannotBeWrittenGivesFalse) {
  WriteFileBytes(dir + "plain.txt", "old");
  ForceDirectories(dir + "folder.htm");
  // Three ways to fail: a plain file used as a folder, a folder standing under the page's name,
  // and a place in /proc, where ordinary files cannot be created even by root.
  for (const std::string& target :
       {dir + "plain.txt\\new.htm", dir + "folder.htm", std::string("\\proc\\bpx4-page.htm")}) {
    SCOPED_TRACE(target);
    auto wizard = Wizard("x.htm");
    // Replaces the target after FormShow, so the path in force when the page is generated is the
    // one that counts.
    wizard->FTargetPath = target;
    EXPECT_FALSE(wizard->GenerateHTMLFile());
  }
  // The failed attempt must not have touched the file that stood in the way.
  EXPECT_EQ(testenv::Slurp(dir + "plain.txt"), "old");
}

TEST_F(FileWizPageTest, FinishThatCannotWriteSaysSoAndStaysOpen) {
  auto wizard = Wizard("x.htm");
  wizard->FFinished = false;
  wizard->FTargetPath = dir + "missing\\x.htm";
  // The first click turns to the second page, the second one finishes.
  wizard->NextBtnClick();
  wizard->NextBtnClick();
  // The result stays 0 until the dialog is closed, so the user can still correct the path after
  // the message.
  EXPECT_EQ(wizard->result(), 0) << "not closed";
  ASSERT_EQ(Desktop().shown.size(), 1u);
  EXPECT_EQ(Desktop().shown[0].text,
            "Невозможно записать файл "_w + files::ShownPathText(dir + "missing\\x.htm"));
  EXPECT_TRUE(window.openFileCalls.empty());
}

TEST_F(FileWizPageTest, FinishWritesAndOpensThePage) {
  auto wizard = Wizard("done.htm");
  wizard->FFinished = false;
  wizard->NextBtnClick();
  EXPECT_EQ(wizard->Notebook->currentIndex(), 1);
  EXPECT_TRUE(wizard->BackBtn->isEnabled());
  wizard->NextBtnClick();
  // A finished wizard closes with mrCancel and a cancelled one with mrAbort. Success therefore
  // shows in the written file and the recorded request to open it, not in the result.
  EXPECT_EQ(wizard->result(), desktop::mrCancel);
  EXPECT_TRUE(FileExists(dir + "done.htm"));
  ASSERT_EQ(window.openFileCalls.size(), 1u);
  EXPECT_EQ(window.openFileCalls[0].fileName, dir + "done.htm");
}

TEST_F(FileWizPageTest, PreviewWritesThePrivateSamplePageUntilTheWizardCloses) {
  int popups = 0;
  // Takes the place of the real popup and runs the writer at once, so the sample page is on disk
  // as soon as PreviewBtnClick returns.
  BrowseWithSamplePopup() = [&](int, int, std::function<void()> write) {
    ++popups;
    write();
  };
  auto wizard = Wizard("a.htm");
  wizard->TextColorEd->setText("#123456");
  wizard->PreviewBtnClick();
  EXPECT_EQ(popups, 1);
  const std::string sample = testenv::Slurp(SamplePagePath());
  // The style block must open the page, with the BODY rule first in it.
  EXPECT_EQ(sample.rfind("<html><style type=\"text/css\"><!--\nBODY {", 0), 0u) << sample;
  EXPECT_NE(sample.find(" color: #123456;"), std::string::npos);
  EXPECT_NE(sample.find("<h1>Hello!</h1>"), std::string::npos);
  // Matched letter for letter as the wizard writes it, spelling included.
  EXPECT_NE(sample.find("Click here for make tihs link visited!"), std::string::npos);
  // Closing has to remove the sample file, which is shared by path and would otherwise stay
  // behind.
  wizard->CancelBtnClick();
  EXPECT_EQ(wizard->result(), desktop::mrAbort);
  EXPECT_FALSE(FileExists(SamplePagePath()));
}

}  // namespace

namespace {

// The text of bytes in a charset, decoded by iconv.
std::string Decoded(const std::string& bytes, const char* charset) {
  QProcess iconv;
  iconv.start("iconv", {"-f", charset, "-t", "UTF-8"});
  iconv.write(QByteArray::fromStdString(bytes));
  // Signals the end of the input; without it iconv would go on waiting for more until the time
  // limit.
  iconv.closeWriteChannel();
  // Bytes that are invalid in the charset make iconv fail. The marker text then fails the searches
  // of the caller and appears in their messages.
  if (!iconv.waitForFinished(20000) || iconv.exitCode() != 0) return "(iconv failed)";
  return iconv.readAllStandardOutput().toStdString();
}

using WorkingDayFileWiz = FileWizPageTest;

// The page holds its bytes in the charset its META declares, so a browser reads its letters.
TEST_F(WorkingDayFileWiz, PageBytesAreInTheDeclaredCharset) {
  for (const char* charset : {"KOI8-R", "KOI8-U", "ISO-8859-5", "UTF-8", "Windows-1251"}) {
    SCOPED_TRACE(charset);
    auto wizard = Wizard(std::string(charset) + ".htm");
    wizard->TitleEd->setText(QString::fromUtf8("Моя страница"));
    wizard->InsCharsetChk->setChecked(true);
    wizard->CharsetNameBox->setEditText(charset);
    ASSERT_TRUE(wizard->GenerateHTMLFile());
    // Decoding by the declared name is the proof: Cyrillic bytes left in Windows-1251 would come
    // out of KOI8-R as other letters, and the title would not be found.
    const std::string page = Decoded(testenv::Slurp(dir + charset + ".htm"), charset);
    EXPECT_NE(page.find(">Моя страница<"), std::string::npos) << page;
    EXPECT_NE(page.find(std::string("; Charset=") + charset + "\""), std::string::npos) << page;
  }
}

// A root that converts its pages into its charset on upload keeps them in Windows-1251 on disk:
// the upload converts the new page like the others, once.
TEST_F(WorkingDayFileWiz, RootConvertingOnUploadKeepsThePageInWindows1251) {
  MakeSite();
  root->Decoration.CodePageName = "KOI8-R";
  // This switch makes the difference: the test above gets KOI8-R bytes for the same declared
  // charset from a wizard without a project root.
  root->Decoration.ConvertOnFtp = true;
  auto wizard = Wizard("converted.htm");
  wizard->FProjectMode = true;
  wizard->FRoot = root;
  wizard->FSilent = true;
  wizard->TitleEd->setText(QString::fromUtf8("Моя страница"));
  wizard->InsCharsetChk->setChecked(true);
  wizard->CharsetNameBox->setEditText("KOI8-R");
  wizard->FTargetPath = root->FullFolder + "\\converted.htm";
  ASSERT_TRUE(wizard->GenerateHTMLFile());
  // Searches the raw bytes, not decoded text, since the charset declared in the page is not the
  // one it has on disk.
  EXPECT_NE(testenv::Slurp(root->FullFolder + "\\converted.htm")
                .find(wintext::ToCp1251("Моя страница").TakeBytes()),
            std::string::npos);
}

}  // namespace
