// The picture dialog driven on a real page of the real main window: the element, one Undo, tidy's
// verdict, the picture's probe and preview (noting a damaged picture), the copy beside the page or
// into the project, and the bitmap conversion through the image optimizer.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidgetItem>
#include <functional>

#include "authoring/common/markup.h"
#include "authoring/imageopt/convertimgform.h"
#include "authoring/launchers.h"
#include "authoring/picture/insertimgform.h"
#include "images/animator/gifanimator.h"
#include "images/gif/gifimage.h"
#include "images/picture/bitmap.h"
#include "images/picture/shownpicture.h"
#include "platform/files/files.h"
#include "platform/shown/filesize.h"
#include "platform/shown/plural.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shell/projtree.h"
#include "tests/images/png_test_util.h"
#include "tests/shell/page_dialog_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

// The cast is unchecked, so the argument must be the dialog that a "PictureDialog" run hands to
// its driver. The optimizer's dialog is another type and is cast to TConvertImgForm where it is
// driven.
TInsertImgForm& Picture(QDialog& d) { return static_cast<TInsertImgForm&>(d); }

// A PNG of the size under the path's exact name; with bytes > 0, padded after its end to exactly
// that many bytes.
void WritePng(const std::string& path, int width, int height, long long bytes = 0) {
  // An RGB32 image has no alpha channel, so Qt saves it as a PNG of three 8-bit channels.
  // ProbeAltTextAndPreview relies on that when it expects 24 bits per pixel in the label.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  // Only the folder goes through files::ToNative; the file name is appended untouched, so that
  // "Wide.png" and "wide.png" can lie side by side as two files.
  const QString native =
      QString::fromStdString(files::ToNative(ExtractFilePath(path)) + "/" + ExtractFileName(path));
  ASSERT_TRUE(image.save(native, "PNG"));
  if (bytes == 0) return;
  QFile file(native);
  ASSERT_TRUE(file.open(QIODevice::Append));
  // The padding below is the difference of the two sizes and must not be negative: a 700 byte PNG
  // asked to be 2048 gets 1348 zero bytes. They follow the PNG's end, so the picture still
  // decodes. A failed ASSERT leaves this helper, not the test that called it.
  ASSERT_LE(file.size(), bytes);
  file.write(QByteArray(int(bytes - file.size()), '\0'));
}

// A noisy bitmap, so that its JPEG is larger than 1 kb.
void WriteBmp(const std::string& path) {
  // The channels wrap at different rates, which leaves JPEG little to compress: pixel (7, 3) is
  // (259 % 256, 273 % 256, 21) = (3, 17, 21). BitmapConvertedOnOk needs the size, as it expects a
  // size text in the ALT of the converted picture.
  QImage image(120, 90, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
  ASSERT_TRUE(image.save(QString::fromStdString(files::ToNative(path)), "BMP"));
}

// Replies are queued before the step that needs them: button results for message boxes in
// Desktop().answers, drivers for nested dialogs in Desktop().modalAnswers. The messages shown
// gather in Desktop().shown, where Asked looks for them.
class PictureDialogTest : public PageDialogTest {
 protected:
  // Runs the dialog on the file with the driver, then presses OK; the dialog's result.
  int RunPicture(const std::string& file, std::function<void(TInsertImgForm&)> set) {
    // The file is what the dialog opens on; the driver changes the controls first and OK is
    // pressed after it. The tests read mrOk as an inserted picture and 0 as a dialog that refused
    // and stayed open.
    return Run(
        "PictureDialog",
        [set](QDialog& d) {
          set(Picture(d));
          Picture(d).NextBtn->click();
        },
        file);
  }
  bool Asked(const char* question) const {
    // Looks through the messages gathered so far for a part of their text, so a match from an
    // earlier run counts too. Clear Desktop().shown between runs when only the later one is meant.
    for (const auto& message : Desktop().shown)
      if (message.text.find(std::string(question)) != std::string::npos) return true;
    return false;
  }
};

TEST_F(PictureDialogTest, Elements) {
  // The capital W tells two rules apart: SRC keeps the file's own spelling, while the proposed ALT
  // text is in lower case. The 2048 bytes give the "(2kb)" in it.
  const std::string wide = outside + "Wide.png";
  WritePng(wide, 600, 200, 2048);
  struct Row {
    const char* name;
    bool lower, xhtml;
    std::function<void(TInsertImgForm&)> set;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"None alignment: exactly SRC, HEIGHT, WIDTH, ALT and BORDER", false, false,
       [](TInsertImgForm&) {},
       "<div><IMG SRC=\"Wide.png\" HEIGHT=\"200\" WIDTH=\"600\" ALT=\"wide.png (2kb)\" "
       "BORDER=\"0\"></div>"},
      {"every attribute in order, a quote in the tooltip", false, false,
       [](TInsertImgForm& f) {
         f.AlignBox->setCurrentIndex(3);
         f.BorderSpn->setValue(2);
         f.AltEd->setText("a \"b\"");
         f.TitleEd->setText("say \"hi\"");
         f.ClassEd->setText("c");
         f.IdEd->setText("i");
         f.AndNameChk->setChecked(true);
       },
       "<div><IMG SRC=\"Wide.png\" HEIGHT=\"200\" WIDTH=\"600\" ALT=\"a &quot;b&quot;\" "
       "BORDER=\"2\" ALIGN=\"Middle\" TITLE=\"say &quot;hi&quot;\" CLASS=\"c\" ID=\"i\" "
       "NAME=\"i\"></div>"},
      {"lower case and XHTML", true, true,
       [](TInsertImgForm& f) { f.AlignBox->setCurrentIndex(1); },
       "<div><img src=\"Wide.png\" height=\"200\" width=\"600\" alt=\"wide.png (2kb)\" "
       "border=\"0\" align=\"Left\" /></div>"},
      {"not copied: the file URL", false, false,
       [](TInsertImgForm& f) { f.CopyChk->setChecked(false); },
       "<div><IMG SRC=\"" + FileUrl(wide) +
           "\" HEIGHT=\"200\" WIDTH=\"600\" ALT=\"wide.png (2kb)\" BORDER=\"0\"></div>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Syntax(row.lower, row.xhtml);
    // Columns count from 1: "<div>" takes 1 to 5, so 6 to 10 selects "word", and the element is
    // expected in its place.
    TMyEdit* page = Page("<div>word</div>", 6, 10);
    EXPECT_EQ(RunPicture(wide, row.set), desktop::mrOk);
    EXPECT_EQ(page->GetText(), row.expected);
    // "</div>" has 6 characters, so the column in front of it is size - 6 + 1, which is size - 5.
    EXPECT_EQ(page->CaretXY().Char, int(row.expected.size()) - 5);  // before "</div>"
    EXPECT_EQ(page->GetSelText(), "");
    // Tidy reports 0 for no remarks, 1 for warnings and 2 for errors; warnings are accepted here.
    EXPECT_LT(TidyStatus(page->GetText()), 2);
    ExpectUndoneTo(page, "<div>word</div>");
    DropPages(*form);
  }
  // The first row puts the copy beside the page. The later copying rows meet the same bytes there,
  // which raises no question, so no answer is queued for them.
  EXPECT_EQ(testenv::Slurp(dir + "Wide.png"), testenv::Slurp(wide));
}

TEST_F(PictureDialogTest, ProbeAltTextAndPreview) {
  struct Row {
    const char* name;
    int width, height;
    long long bytes;
    QSize preview;
    bool stretched;
    const char* alt;
  };
  // The wide picture is shrunk to the preview's width of 304: 200 * 304 / 600 = 101.3, hence 101
  // high and stretched. The square one fits, so the preview stays 304x131 and unscaled. At 500
  // bytes its ALT text carries no size.
  const std::vector<Row> rows = {
      {"Wide.png", 600, 200, 2048, {304, 101}, true, "wide.png (2kb)"},
      {"Square.png", 100, 100, 500, {304, 131}, false, "square.png"},
  };
  for (const Row& row : rows) WritePng(outside + row.name, row.width, row.height, row.bytes);
  // A file whose name differs only in case: the probe reads the chosen name as it stands.
  WritePng(outside + "wide.png", 20, 20);
  Page("x", 1, 1);
  Run(
      "PictureDialog",
      [&](QDialog& d) {
        TInsertImgForm& f = Picture(d);
        EXPECT_EQ(f.ListFolder(), outside);
        for (const Row& row : rows) {
          SCOPED_TRACE(row.name);
          // The list is refilled with just the name under test, so row 0 cannot be the other
          // spelling. Clearing it also leaves no current row, which makes setCurrentRow(0) a real
          // change that reaches the selection handler.
          f.FileListBox->clear();
          f.FileListBox->addItem(row.name);
          f.FileListBox->setCurrentRow(0);
          // The dialog splits the name: "Wide.png" becomes "Wide" in the name field and "png" in
          // the extension box, with the dot in neither.
          EXPECT_EQ(f.FNEd->text().toStdString() + "." + f.FEBox->currentText().toStdString(),
                    row.name);
          EXPECT_EQ(f.FPicWidth, row.width);
          EXPECT_EQ(f.FPicHeight, row.height);
          EXPECT_EQ(f.FPicSize, double(row.bytes));
          EXPECT_EQ(f.AltEd->text().toStdString(), row.alt);
          EXPECT_EQ(wintext::FromQt(f.PictureLbl->text()),
                    "Рисунок: "_w + std::to_string(row.width) + "x" + std::to_string(row.height) +
                        ", 24 бит/пиксель, "_w + BytesText(row.bytes));
          EXPECT_EQ(f.Image->size(), row.preview);
          EXPECT_EQ(f.Image->hasScaledContents(), row.stretched);
        }
      },
      outside + "Square.png");
}

// A picture whose size cannot be read (an empty file) is not inserted as 0x0: the dialog says so
// and stays.
using BoundedSaidPicture = PictureDialogTest;

TEST_F(BoundedSaidPicture, AnEmptyPictureIsSaidUnreadableAndNotInserted) {
  // The file exists but holds no bytes, so this is a failure to read the picture and not a missing
  // file. The message has to name both the failure and its cause.
  ASSERT_TRUE(WriteFileBytes(outside + "empty.png", ""));
  TMyEdit* page = Page("x", 1, 1);
  const std::string before = page->GetText();
  EXPECT_NE(RunPicture(outside + "empty.png", [](TInsertImgForm&) {}), desktop::mrOk);
  EXPECT_TRUE(Asked("Невозможно прочитать рисунок"));
  EXPECT_TRUE(Asked("empty.png: файл пуст."));
  EXPECT_EQ(page->GetText(), before);
}

// Typing into the ALT text the selection put there replaces it; once typed, the text is the
// user's to edit, and an edit inside the automatic text keeps the rest.
class WholePictureDialogTest : public PictureDialogTest {};

TEST_F(WholePictureDialogTest, TypedAltTextStandsAlone) {
  WritePng(outside + "Banner.png", 600, 200, 2048);
  Page("x", 1, 1);
  Run(
      "PictureDialog",
      [&](QDialog& d) {
        TInsertImgForm& f = Picture(d);
        f.FileListBox->clear();
        f.FileListBox->addItem("Banner.png");
        f.FileListBox->setCurrentRow(0);
        ASSERT_EQ(f.AltEd->text(), "banner.png (2kb)");
        // Moves the caret to the end and drops any selection. Plain typing would now append to the
        // automatic text, so "Logo" standing alone shows that the dialog itself replaced it.
        f.AltEd->end(false);
        QTest::keyClicks(f.AltEd, "Logo");
        EXPECT_EQ(f.AltEd->text(), "Logo");
        // The text is the user's by now, so the same kind of typing appends: a replacement at this
        // point would leave " big" alone.
        QTest::keyClicks(f.AltEd, " big");
        EXPECT_EQ(f.AltEd->text(), "Logo big");

        // Choosing the row that is already current emits no change, so the selection is taken away
        // first. Choosing the file again then puts the automatic ALT text back.
        f.FileListBox->setCurrentRow(-1);
        f.FileListBox->setCurrentRow(0);
        f.AltEd->end(false);
        // A deletion is an edit and not a fresh text: it takes off the closing bracket and must
        // keep the rest.
        QTest::keyClick(f.AltEd, Qt::Key_Backspace);
        EXPECT_EQ(f.AltEd->text(), "banner.png (2kb");
      },
      outside + "Banner.png");
}

// A damaged picture is shown as far as it could be read, with a note under its size.
TEST_F(PictureDialogTest, DamagedPictureIsNotedUnderItsSize) {
  ASSERT_TRUE(WriteFileBytes(outside + "damaged.png", pngtest::GreyFile(40, 30, 29).toStdString()));
  WritePng(outside + "whole.png", 40, 30);
  Page("x", 1, 1);
  Run(
      "PictureDialog",
      [](QDialog& d) {
        TInsertImgForm& f = Picture(d);
        // The whole picture has the same size and comes second, so it also shows that the note is
        // gone once another file is chosen.
        for (const char* name : {"damaged.png", "whole.png"}) {
          SCOPED_TRACE(name);
          ASSERT_TRUE(f.SelectFile(name));
          const std::string text = wintext::FromQt(f.PictureLbl->text());
          const bool noted = text.find(pictures::DamagedPictureNote()) != std::string::npos;
          EXPECT_EQ(noted, std::string(name) == "damaged.png");
          // rfind with position 0 can match only at the start of the text, so this checks a
          // prefix: the size comes first, whether a note follows or not.
          EXPECT_EQ(text.rfind("Рисунок: 40x30, "_w, 0), 0u);
          EXPECT_EQ(f.Image->pixmap().size(), QSize(40, 30));
        }
      },
      outside + "damaged.png");
}

TEST_F(PictureDialogTest, GifPlaysOnClickAndFitsOnASecondClick) {
  QImage frame(600, 200, QImage::Format_Indexed8);
  frame.setColorTable({qRgb(0, 0, 0), qRgb(200, 0, 0)});
  // In an indexed image fill takes a palette index: 1 is the red entry of the table above.
  frame.fill(1);
  gif::TGIFImage picture;
  picture.Assign(pictures::TBitmap(frame));
  picture.SaveToFile(QString::fromStdString(files::ToNative(outside + "anim.gif")));
  Page("x", 1, 1);
  Run(
      "PictureDialog",
      [](QDialog& d) {
        TInsertImgForm& f = Picture(d);
        ASSERT_EQ(f.Image->size(), QSize(304, 101));
        // The first click swaps the still preview for the animator, which plays at the picture's
        // full 600x200. The click on the animator below fits it into the 304x101 of the preview.
        // The probed size stays that of the file throughout.
        QTest::mouseClick(f.Image, Qt::LeftButton);
        EXPECT_TRUE(f.Image->isHidden());
        EXPECT_FALSE(f.GIFAnimator->isHidden());
        EXPECT_TRUE(f.GIFAnimator->Animate());
        EXPECT_EQ(f.GIFAnimator->size(), QSize(600, 200));
        EXPECT_EQ(f.FPicWidth, 600);
        EXPECT_EQ(f.FPicHeight, 200);
        QTest::mouseClick(f.GIFAnimator, Qt::LeftButton);
        EXPECT_FALSE(f.GIFAnimator->AutoSize());
        EXPECT_TRUE(f.GIFAnimator->Stretch());
        EXPECT_EQ(f.GIFAnimator->size(), QSize(304, 101));
        // Choosing the file again shows the still preview.
        f.FileListBoxClick();
        EXPECT_TRUE(f.GIFAnimator->isHidden());
        EXPECT_FALSE(f.GIFAnimator->Animate());
        EXPECT_FALSE(f.Image->isHidden());
      },
      outside + "anim.gif");
}

TEST_F(PictureDialogTest, ListKeepsOneEntryPerFile) {
  WritePng(outside + "a.png", 4, 4);
  WritePng(outside + "b.png", 4, 4);
  Page("x", 1, 1);
  Run("PictureDialog", [&](QDialog& d) {
    TInsertImgForm& f = Picture(d);
    // Three spellings of one pattern. Where patterns match regardless of case, each file is found
    // three times, and without merging the two files would fill six rows.
    f.FilterBox->addItem("twice", "*.png;*.PNG;*.Png");
    f.FilterBox->setCurrentIndex(f.FilterBox->count() - 1);
    // The folder is listed again after the filter is chosen, so that the rows checked below come
    // from the new patterns. Listing also selects the first file, which fills the name field.
    f.ShowFolder(outside);
    ASSERT_EQ(f.FileListBox->count(), 2);
    EXPECT_EQ(f.FileListBox->item(0)->text(), "a.png");
    EXPECT_EQ(f.FileListBox->item(1)->text(), "b.png");
    EXPECT_EQ(f.FileListBox->currentRow(), 0);
    EXPECT_EQ(f.FNEd->text(), "a");
  });
}

TEST_F(PictureDialogTest, ReopensAtTheLastFolder) {
  const std::string folder = testenv::FreshDir("last");
  Page("x", 1, 1);
  Run("PictureDialog", [&](QDialog& d) {
    Picture(d).ShowFolder(folder);
    // The dialog is cancelled on purpose: the folder has to be remembered without a picture having
    // been inserted.
    Picture(d).CancelBtn->click();
  });
  // No file is passed here. With one, the dialog would open on that file's folder, as
  // ProbeAltTextAndPreview expects, and the remembered folder would not show.
  Run("PictureDialog", [&](QDialog& d) { EXPECT_EQ(Picture(d).ListFolder(), folder); });
}

TEST_F(PictureDialogTest, CopyBesideThePageAsksOnlyForOtherBytes) {
  const std::string picture = outside + "pic.png";
  WritePng(picture, 8, 8);
  // A file of the same name but other contents waits beside the page. The same name alone must not
  // lead to a question, as the last run of this test shows.
  ASSERT_TRUE(WriteFileBytes(dir + "pic.png", "other bytes"));
  Syntax(false, false);
  TMyEdit* page = Page("x", 1, 1);

  Desktop().answers.push_back(desktop::mrNo);
  EXPECT_EQ(RunPicture(picture, [](TInsertImgForm&) {}), 0);  // refused: the dialog stays
  EXPECT_TRUE(Asked("Перезаписать существующий файл "));
  EXPECT_EQ(page->GetText(), "x");
  EXPECT_EQ(testenv::Slurp(dir + "pic.png"), "other bytes");

  Desktop().answers.push_back(desktop::mrYes);
  EXPECT_EQ(RunPicture(picture, [](TInsertImgForm&) {}), desktop::mrOk);
  EXPECT_EQ(testenv::Slurp(dir + "pic.png"), testenv::Slurp(picture));
  // The element stands at the very start because the caret was put before "x". Only the beginning
  // is compared, as the other attributes are covered by Elements.
  EXPECT_EQ(page->GetText().rfind("<IMG SRC=\"pic.png\"", 0), 0u) << page->GetText();

  // The same bytes there: linked without a question.
  Desktop().shown.clear();
  EXPECT_EQ(RunPicture(picture, [](TInsertImgForm&) {}), desktop::mrOk);
  EXPECT_TRUE(Desktop().shown.empty());
  EXPECT_EQ(page->GetText().rfind("<IMG SRC=\"pic.png\"", 0), 0u);
}

TEST_F(PictureDialogTest, BitmapConvertedOnOk) {
  const std::string bitmap = outside + "Photo.bmp";
  // The two passes differ in who wrote the ALT text: an automatic one must follow the picture to
  // its new name and size, while the user's "mine" must survive the conversion.
  for (bool altEdited : {false, true}) {
    SCOPED_TRACE(altEdited ? "ALT edited" : "ALT as chosen");
    WriteBmp(bitmap);
    // The JPEG of the first pass is removed, so the second has to produce its own for the
    // FileExists check to hold.
    DeleteFile(outside + "Photo.jpg");
    Syntax(false, false);
    TMyEdit* page = Page("x", 1, 1);
    Desktop().answers.push_back(desktop::mrYes);
    EXPECT_EQ(RunPicture(bitmap,
                         [&](TInsertImgForm& f) {
                           if (altEdited) f.AltEd->setText("mine");
                           // Queued from within the driver, before RunPicture presses OK. The
                           // press brings up the question, the Yes queued above answers it, and
                           // the optimizer that then opens takes this driver.
                           Desktop().modalAnswers.push_back([](QDialog& optimizer) {
                             auto& o = static_cast<TConvertImgForm&>(optimizer);
                             EXPECT_TRUE(o.FormActivate());
                             EXPECT_TRUE(o.ConvertBtnClick());  // JPEG by default
                             return int(desktop::mrOk);
                           });
                         }),
              desktop::mrOk);
    EXPECT_TRUE(Asked("Преобразовать рисунок в JPEG или PNG?"));
    const std::string jpeg = outside + "Photo.jpg";
    ASSERT_TRUE(FileExists(jpeg));
    // The automatic text is built from the JPEG and not from the bitmap: its lower case name and
    // then its size on disk, measured here because it depends on the encoder.
    const std::string alt =
        altEdited ? "mine" : "photo.jpg" + FormatSizeTextEn(false, double(FileSizeOf(jpeg)));
    EXPECT_NE(alt, "photo.jpg");  // the size text is there
    EXPECT_EQ(page->GetText(), "<IMG SRC=\"Photo.jpg\" HEIGHT=\"90\" WIDTH=\"120\" ALT=\"" + alt +
                                   "\" BORDER=\"0\">x");
    // What lies beside the page must be the converted picture, byte for byte.
    EXPECT_EQ(testenv::Slurp(dir + "Photo.jpg"), testenv::Slurp(jpeg));
    DropPages(*form);
  }
}

TEST_F(PictureDialogTest, BitmapQuestionCancelKeepsTheDialogNoKeepsTheBitmap) {
  const std::string bitmap = outside + "b.bmp";
  WriteBmp(bitmap);
  Syntax(false, false);
  TMyEdit* page = Page("x", 1, 1);
  // The question has three outcomes. Cancel returns to the dialog with nothing inserted, No
  // inserts the bitmap as it is, and Yes, tested in BitmapConvertedOnOk, goes through the
  // optimizer.
  Desktop().answers.push_back(desktop::mrCancel);
  EXPECT_EQ(RunPicture(bitmap, [](TInsertImgForm&) {}), 0);
  EXPECT_EQ(page->GetText(), "x");
  Desktop().answers.push_back(desktop::mrNo);
  EXPECT_EQ(RunPicture(bitmap, [](TInsertImgForm&) {}), desktop::mrOk);
  EXPECT_EQ(page->GetText().rfind("<IMG SRC=\"b.bmp\"", 0), 0u) << page->GetText();
}

TEST_F(PictureDialogTest, NewFromClipboardAndConvertFromTheList) {
  QImage grabbed(40, 30, QImage::Format_RGB32);
  grabbed.fill(Qt::yellow);
  QApplication::clipboard()->setImage(grabbed);
  WriteBmp(outside + "scan.bmp");
  WritePng(outside + "a.png", 4, 4);
  Page("x", 1, 1);
  Run(
      "PictureDialog",
      [&](QDialog& d) {
        TInsertImgForm& f = Picture(d);
        // The driver has to be queued before NewfromclipMClick, since the optimizer opens and
        // closes within that call.
        Desktop().modalAnswers.push_back([](QDialog& optimizer) {
          auto& o = static_cast<TConvertImgForm&>(optimizer);
          // The original size is that of the raw pixels at 3 bytes each: 40 * 30 * 3 = 3600.
          EXPECT_EQ(wintext::FromQt(o.OrigSzLbl->text()), BytesText(3600));
          EXPECT_TRUE(o.FLoaded);
          o.PNGChk->click();
          EXPECT_TRUE(o.ConvertBtnClick());
          return int(desktop::mrOk);
        });
        f.NewfromclipMClick();
        EXPECT_EQ(f.FileListBox->currentItem()->text(), "clipbrd.png");
        EXPECT_EQ(f.FNEd->text(), "clipbrd");
        EXPECT_EQ(f.FPicWidth, 40);

        // A picture that is no bitmap opens in its program; a bitmap is offered to the optimizer.
        ASSERT_TRUE(f.SelectFile("a.png"));
        f.FileListBoxDblClick();
        ASSERT_EQ(Desktop().opened.size(), 1u);
        EXPECT_NE(Desktop().opened[0].find("a.png"), std::string::npos);
        ASSERT_TRUE(f.SelectFile("scan.bmp"));
        // The bitmap needs both queues: Yes for the question, then a driver for the optimizer. The
        // format is left at its default, so the result to look for in the list is scan.jpg.
        Desktop().answers.push_back(desktop::mrYes);
        Desktop().modalAnswers.push_back([](QDialog& optimizer) {
          auto& o = static_cast<TConvertImgForm&>(optimizer);
          EXPECT_TRUE(o.FormActivate());
          EXPECT_TRUE(o.ConvertBtnClick());
          return int(desktop::mrOk);
        });
        f.FileListBoxDblClick();
        EXPECT_TRUE(Asked("Преобразовать рисунок в JPEG или PNG?"));
        EXPECT_FALSE(f.FileListBox->findItems("scan.jpg", Qt::MatchExactly).isEmpty());
      },
      outside + "a.png");
}

TEST_F(PictureDialogTest, ClipboardPictureGoesThroughTheOptimizerIntoThePage) {
  QImage grabbed(40, 30, QImage::Format_RGB32);
  grabbed.fill(Qt::yellow);
  QApplication::clipboard()->setImage(grabbed);
  Syntax(false, false);
  TMyEdit* page = Page("x", 1, 1);
  // The order of the two drivers is the order of the dialogs: the optimizer saves the clipboard's
  // picture first, then the picture dialog opens on the saved file.
  Desktop().modalAnswers.push_back([](QDialog& optimizer) {
    auto& o = static_cast<TConvertImgForm&>(optimizer);
    o.PNGChk->click();
    EXPECT_TRUE(o.ConvertBtnClick());
    return int(desktop::mrOk);
  });
  Desktop().modalAnswers.push_back([this](QDialog& d) {
    TInsertImgForm& f = Picture(d);
    // The new picture already lies in the page's own folder, so OK has nothing to copy and links
    // it by its bare name.
    EXPECT_EQ(f.ListFolder(), dir);
    EXPECT_EQ(f.FileListBox->currentItem()->text(), "clipbrd.png");
    f.NextBtn->click();
    return d.result();
  });
  form->Action("InsClipImgM")->DirectClick();
  // Both drivers were used up, so both dialogs did open; without this check, expectations inside a
  // driver that never ran would go unnoticed.
  EXPECT_TRUE(Desktop().modalAnswers.empty());
  EXPECT_EQ(
      page->GetText(),
      "<IMG SRC=\"clipbrd.png\" HEIGHT=\"30\" WIDTH=\"40\" ALT=\"clipbrd.png\" BORDER=\"0\">x");
}

// The same dialog with a project open: the picture is copied into a folder of the site and becomes
// a unit of the project and a node of its tree. The pointers project and web do not own anything
// and must not be used once a test closes the project.
class PictureProjectTest : public PictureDialogTest {
 protected:
  void SetUp() override {
    // Must come first: the lines below read the current project and its first root, which are
    // there only after the site is set up.
    SetUpOnSite("picturesite");
    project = Program().CurrentProject;
    web = project->Roots[0].get();
    // A fixed date, so that a new unit's upload date can be compared with a known value.
    project->LastFTP = EncodeDate(2020, 5, 6);
  }
  // The site's index page opened as a project file.
  TMyEdit* IndexPage() {
    // A page is opened by its place in the project, the unit's index within a root and the root's
    // index, and not by its path alone.
    const int root = project->FindRootOfUnitPath(site.index);
    EXPECT_EQ(root, 0);
    EXPECT_TRUE(form->OpenFilePage(site.index, web->IndexOfUnitPath(site.index), root));
    Syntax(false, false);
    return form->ActiveEditor();
  }
  int Nodes(const std::string& caption) const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise. A count, unlike a search, also catches a
    // file that was added to the tree twice.
    for (QTreeWidgetItem* node : form->Tree()->AllNodes())
      count += TProjTree::Caption(node) == caption;
    return count;
  }
  TProject* project = nullptr;
  TProjectRoot* web = nullptr;
};

// The picture is on disk and in the project: a No to saving the project's changes keeps it there,
// and drops the page's unsaved text all the same.
TEST_F(PictureProjectTest, UserSaidNoKeepsThePictureTheDialogPlaced) {
  const std::string picture = outside + "kept.png";
  WritePng(picture, 30, 20);
  IndexPage();
  ASSERT_EQ(RunPicture(picture,
                       [](TInsertImgForm& f) {
                         // The target folder is chosen by its caption, and the change handler is
                         // then called directly, so that the dialog takes the new folder before OK
                         // is pressed.
                         f.DirBox->setCurrentIndex(f.DirBox->findText("css"));
                         f.DirBoxChange();
                       }),
            desktop::mrOk);
  // A copy and not a reference: the project holding the unit is closed below, while the path, type
  // and date are still compared after it is opened again.
  const TUnit placed = *web->Units.back();
  ASSERT_EQ(placed.Name, "kept.png");
  Desktop().Clear();
  Desktop().answers = {desktop::mrNo};
  form->Action("CloseProjM")->DirectClick();
  ASSERT_EQ(Program().CurrentProject, nullptr);
  // The index page on disk is as it was, so the element inserted into the open page went with the
  // unsaved text.
  EXPECT_EQ(testenv::Slurp(site.index), IndexBytes());

  form->OpenDocument(site.project);
  ASSERT_NE(Program().CurrentProject, nullptr);
  const TProjectRoot& reopened = *Program().CurrentProject->Roots[0];
  // Looked up by path, since the unit need not have the same position after the project is read
  // again. The ASSERT guards the indexing that follows.
  const int at = reopened.IndexOfUnitPath(placed.FullPath);
  ASSERT_GE(at, 0);
  const TUnit& kept = *reopened.Units[static_cast<size_t>(at)];
  EXPECT_EQ(kept.Folder, "css");
  EXPECT_EQ(kept.UnitType.TypeId, placed.UnitType.TypeId);
  // Dates count in days, so 1.0 / 86400 is one second: the date may lose fractions of a second on
  // its way through the project file.
  EXPECT_NEAR(kept.DateUploaded, placed.DateUploaded, 1.0 / 86400);
  EXPECT_EQ(Nodes("kept.png"), 1);
}

TEST_F(PictureProjectTest, CopiedOnceAsAProjectFile) {
  const std::string picture = outside + "shot.png";
  WritePng(picture, 30, 20);
  TMyEdit* page = IndexPage();
  const std::string before = page->GetText();
  const int files = web->NumUnits();
  // The second run chooses the same picture and folder again. It meets equal bytes in a file the
  // project already has, so it must insert the element and leave the project as it is.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(RunPicture(picture,
                         [](TInsertImgForm& f) {
                           EXPECT_TRUE(f.FProjectMode);
                           EXPECT_EQ(f.RootBox->currentText(), "WWW");
                           EXPECT_EQ(f.FNEd->text(), "shot");
                           f.DirBox->setCurrentIndex(f.DirBox->findText("css"));
                           f.DirBoxChange();
                         }),
              desktop::mrOk);
    EXPECT_EQ(web->NumUnits(), files + 1);  // the second run adds no file
    EXPECT_EQ(Nodes("shot.png"), 1);
  }
  const std::string target = site.dir + "www\\css\\shot.png";
  EXPECT_EQ(testenv::Slurp(target), testenv::Slurp(picture));
  const TUnit& unit = *web->Units.back();
  EXPECT_EQ(unit.FullPath, target);
  EXPECT_EQ(unit.Name, "shot.png");
  EXPECT_EQ(unit.Folder, "css");
  EXPECT_EQ(unit.UnitType.TypeId, 11);
  // Units are numbered from 0, so with as many units as "files" before the run, the appended one
  // has exactly that index.
  EXPECT_EQ(unit.Index, files);
  EXPECT_FALSE(unit.Open);
  EXPECT_EQ(unit.DateUploaded, project->LastFTP);
  const std::string element =
      "<IMG SRC=\"css/shot.png\" HEIGHT=\"20\" WIDTH=\"30\" ALT=\"shot.png\" BORDER=\"0\">";
  // Both elements stand before the old text, and each run is one step for Undo, hence the two
  // calls below.
  EXPECT_EQ(page->GetText(), element + element + before);
  page->Undo();
  page->Undo();
  EXPECT_EQ(page->GetText(), before);
}

TEST_F(PictureProjectTest, DiskFileOutsideTheProjectAsksBeforeTheCopy) {
  const std::string picture = outside + "stray.png";
  WritePng(picture, 5, 5);
  const std::string target = site.dir + "www\\stray.png";
  // The file lies in the site's folder on disk but is no unit of the project. The dialog therefore
  // has to look at the disk as well, or it would overwrite the file without asking.
  ASSERT_TRUE(WriteFileBytes(target, "not the picture"));
  TMyEdit* page = IndexPage();
  const std::string before = page->GetText();
  const int files = web->NumUnits();
  Desktop().answers.push_back(desktop::mrNo);
  EXPECT_EQ(RunPicture(picture, [](TInsertImgForm&) {}), 0);  // the dialog stays
  EXPECT_TRUE(Asked("Перезаписать существующий файл "));
  EXPECT_EQ(page->GetText(), before);
  EXPECT_EQ(web->NumUnits(), files);
  EXPECT_EQ(testenv::Slurp(target), "not the picture");
}

TEST_F(PictureProjectTest, OtherBytesOverAProjectFileAndNamesLeadingOutAreRefused) {
  const std::string picture = outside + "logo.gif";
  QImage image(6, 6, QImage::Format_RGB32);
  image.fill(Qt::blue);
  // PNG data under a .gif name: what counts here is that the bytes differ from those of the site's
  // own logo, which holds just "GIF89a".
  ASSERT_TRUE(image.save(QString::fromStdString(files::ToNative(picture)), "PNG"));
  TMyEdit* page = IndexPage();
  const std::string before = page->GetText();
  const int files = web->NumUnits();
  Desktop().answers.push_back(desktop::mrNo);
  EXPECT_EQ(RunPicture(picture, [](TInsertImgForm&) {}), 0);
  EXPECT_TRUE(Asked("Перезаписать существующий файл "));
  EXPECT_EQ(testenv::Slurp(site.logo), "GIF89a");
  // The overwrite question of the first run is dropped, so that the next check sees only what the
  // second run says. No answer is queued, as a refused name is reported and not asked about.
  Desktop().shown.clear();
  EXPECT_EQ(RunPicture(picture, [](TInsertImgForm& f) { f.FNEd->setText("..\\up"); }), 0);
  EXPECT_TRUE(Asked("Имя файла неверно"));
  EXPECT_EQ(page->GetText(), before);
  EXPECT_EQ(web->NumUnits(), files);
}

// The name proposed from a picture's own name is refused with its reason when the project
// cannot hold it, and the dialog stays for another name.
TEST_F(PictureProjectTest, SaidRightARefusedNameSaysWhy) {
  const std::string picture = outside + "Линейка 2009.png"_w;
  QImage image(5, 5, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(QString::fromStdString(files::ToNative(picture)), "PNG"));
  TMyEdit* page = IndexPage();
  const std::string before = page->GetText();
  // Each message repeats the typed name with the extension added, then gives the reason: a space,
  // a character that some disks refuse, or a path out of the folder.
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"Линейка 2009", "Имя файла неверно: Линейка 2009.png — в имени не может быть пробелов."},
      {"a|b",
       "Имя файла неверно: a|b.png — в имени не может быть знака |: его не принимают "
       "диски vfat и Windows."},
      {"..\\up", "Имя файла неверно: ..\\up.png — имя не может вести в другую папку."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Desktop().shown.clear();
    EXPECT_EQ(RunPicture(picture,
                         [&c](TInsertImgForm& f) {
                           // Proposed as a name the project takes; typed names are judged.
                           EXPECT_EQ(f.FNEd->text(), QString::fromUtf8("Линейка_2009"));
                           // The proposed name had its space turned into an underscore. A typed
                           // name is not mended like that: "Линейка 2009" with its space is
                           // refused, and the dialog stays.
                           f.FNEd->setText(QString::fromUtf8(c.typed));
                         }),
              0);
    // Exactly one message per case: the list is cleared at the top of each pass, and the ASSERT
    // keeps the index below within range.
    ASSERT_EQ(Desktop().shown.size(), 1u);
    EXPECT_EQ(Desktop().shown[0].text, std::string(c.shown));
  }
  EXPECT_EQ(page->GetText(), before);
}

TEST_F(PictureProjectTest, NotCopiedOutsideTheProjectIsAFileUrl) {
  const std::string picture = outside + "far.png";
  WritePng(picture, 5, 5);
  TMyEdit* page = IndexPage();
  const int files = web->NumUnits();
  // With the copy switched off the picture stays where it is, outside the site, so the page gets
  // its full file URL and the project gains no unit.
  RunPicture(picture, [](TInsertImgForm& f) { f.CopyChk->setChecked(false); });
  EXPECT_EQ(page->GetText().rfind("<IMG SRC=\"" + FileUrl(picture) + "\"", 0), 0u)
      << page->GetText();
  EXPECT_EQ(web->NumUnits(), files);
}

}  // namespace
}  // namespace shelltest
