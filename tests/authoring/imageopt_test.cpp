// The image optimizer on a generated photo and drawing: colour depths and alpha read back by Qt's
// reader, JPEG quality, the overwrite question, failures that leave the old target intact, a
// damaged source, and a picture handed over from the clipboard.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtMath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <vector>

#include "authoring/imageopt/convertimgform.h"
#include "authoring/imageopt/imageoptimizer.h"
#include "authoring/imageopt/pictureconvert.h"
#include "authoring/imageopt/pictureview.h"
#include "images/picture/shownpicture.h"
#include "platform/files/files.h"
#include "platform/shown/plural.h"
#include "platform/text/wintext.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/images/png_test_util.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace {

using testenv::Desktop;

// A photo: smooth gradients with fine texture, every pixel a different colour.
QImage Photo(int width = 120, int height = 90) {
  QImage image(width, height, QImage::Format_RGB32);
  // The red value differs for each column and the green for each row as long as width and height
  // are at most 255, which keeps the colours distinct at 120x90 and at 240x180. Blue stays between
  // 68 and 188, so no channel overflows.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y,
                     qRgb((x * 255) / width, (y * 255) / height,
                          128 + int(60 * std::sin(x * 0.3) * std::cos(y * 0.2))));
  return image;
}

// A drawing: a few flat colours.
QImage Drawing() {
  QImage image(80, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int y = 10; y < 40; ++y)
    for (int x = 5; x < 50; ++x) image.setPixel(x, y, qRgb(200, 30, 30));
  // The blue rectangle is painted last and covers the red one where they overlap, x 40 to 49 and y
  // 30 to 39. The picture holds exactly three colours: few enough for a 16-colour palette, one too
  // many for black and white.
  for (int y = 30; y < 55; ++y)
    for (int x = 40; x < 75; ++x) image.setPixel(x, y, qRgb(20, 40, 180));
  return image;
}

// Gives a null image when the file is missing or cannot be decoded, so callers check isNull before
// they look at pixels.
QImage ReadBack(const std::string& path) {
  QImageReader reader(QString::fromStdString(files::ToNative(path)));
  return reader.read();
}

// Counts distinct ARGB values, so two pixels of the same colour with different alphas count as
// two.
int ColourCount(const QImage& image) {
  std::set<QRgb> colours;
  const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) colours.insert(rgb.pixel(x, y));
  return int(colours.size());
}

// The distinct alphas of the picture. A format without alpha converts to ARGB32 as opaque, so such
// a picture gives {255}.
std::set<int> Alphas(const QImage& image) {
  std::set<int> alphas;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) alphas.insert(qAlpha(argb.pixel(x, y)));
  return alphas;
}

// Peak signal-to-noise ratio in decibels, higher meaning closer. Both pictures must have the same
// size, since the loops run over the first and read the second at the same places. Identical
// pictures have no error, and the division by zero then gives infinity.
double Psnr(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32),
               y = b.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) sum += d * d;
    }
  // The mean is taken over three channels a pixel. A mean squared error of 65.025 gives 65025 /
  // 65.025 = 1000, which is 30 dB.
  const double mse = sum / (3.0 * x.width() * x.height());
  return 10 * std::log10(255.0 * 255.0 / mse);
}

// Shared steps for the optimizer tests: write a source into a fresh folder, open a form on it,
// choose the options. The tests then script the answers to the form's questions and press Convert.
class ImageOptimizerTest : public AuthoringTest {
 protected:
  void SetUp() override {
    AuthoringTest::SetUp();
    dir = testenv::FreshDir("optimizer");
  }
  // A source bitmap written into the test folder.
  std::string Source(const QImage& image, const std::string& name = "picture.bmp") {
    // A second call with the same name replaces the earlier file. The check is an EXPECT because
    // ASSERT macros cannot be used in a function that returns a value.
    const std::string path = dir + name;
    EXPECT_TRUE(
        image.save(QString::fromStdString(files::ToNative(path, files::Access::Write)), "BMP"));
    return path;
  }
  // An optimizer on the source, its picture loaded.
  std::unique_ptr<TConvertImgForm> Form(const std::string& source) {
    auto form = std::make_unique<TConvertImgForm>();
    // The path has to be set before FormActivate, which loads the picture from it and returns
    // false when nothing can be read.
    form->FSourcePath = source;
    EXPECT_TRUE(form->FormActivate());
    return form;
  }
  // The entries of ModeBox must stand in the order of TPngMode, as the enum value is used as the
  // index. setValue also works while the alpha box is disabled, which lets a test give an alpha to
  // a mode that does not use it.
  void ChoosePng(TConvertImgForm& form, TPngMode mode, int alpha) {
    form.PNGChk->click();
    form.ModeBox->setCurrentIndex(int(mode));
    form.AlphaSpn->setValue(alpha);
  }
  // File names are appended to this directly, so it has to end with a separator.
  std::string dir;
};

TEST_F(ImageOptimizerTest, PngModesKeepTheirColourDepthAndAlpha) {
  // One choice of options and what the written file must show: the most colours allowed and the
  // exact set of alphas found in its pixels.
  struct Case {
    TPngMode mode;
    int alpha;
    int maxColours;  // 0: no limit
    std::set<int> alphas;
  };
  // Medium with alpha 100 still expects {255}: the palette modes ignore the uniform alpha, while
  // High and Photo write it to the pixels, 60 and 128 here.
  const Case cases[] = {
      {TPngMode::BlackWhite, 255, 2, {255}}, {TPngMode::Low, 255, 16, {255}},
      {TPngMode::Medium, 255, 256, {255}},   {TPngMode::Medium, 100, 256, {255}},
      {TPngMode::High, 255, 0, {255}},       {TPngMode::High, 60, 0, {60}},
      {TPngMode::Photo, 128, 0, {128}},      {TPngMode::Photo, 255, 0, {255}},
  };
  for (const QImage& picture : {Photo(), Drawing()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " alpha " << c.alpha);
      auto form = Form(Source(picture));
      ChoosePng(*form, c.mode, c.alpha);
      // From the second case on, picture.png is left from the case before, so converting meets the
      // overwrite question. Assigning the list also drops an answer that an earlier case did not
      // use.
      Desktop().answers = {desktop::mrYes};
      ASSERT_TRUE(form->ConvertBtnClick());
      EXPECT_EQ(form->FTargetPath, dir + "picture.png");
      const QImage written = ReadBack(form->FTargetPath);
      ASSERT_FALSE(written.isNull());
      EXPECT_EQ(written.size(), picture.size());
      // The result shown is the file written.
      EXPECT_EQ(form->Image2->Picture().convertToFormat(QImage::Format_ARGB32),
                written.convertToFormat(QImage::Format_ARGB32));
      if (c.maxColours) {
        EXPECT_LE(ColourCount(written), c.maxColours);
      }
      EXPECT_EQ(Alphas(written), c.alphas);
    }
  }
  // Photo keeps every colour of the source.
  auto form = Form(Source(Photo()));
  // Photo mode at alpha 255 is lossless, so the comparison is exact rather than within a
  // tolerance.
  ChoosePng(*form, TPngMode::Photo, 255);
  Desktop().answers = {desktop::mrYes};
  ASSERT_TRUE(form->ConvertBtnClick());
  EXPECT_EQ(ReadBack(form->FTargetPath).convertToFormat(QImage::Format_RGB32), Photo());
}

TEST_F(ImageOptimizerTest, JpegGrowsWithQualityAndStaysCloseToTheSource) {
  const QImage photo = Photo(240, 180);
  // Starting from zero, the first pass asks just for a file that is not empty; each later one must
  // beat the size before it, so the qualities have to stay in rising order.
  long long previous = 0;
  for (int quality : {0, 30, 75, 100}) {
    SCOPED_TRACE(quality);
    auto form = Form(Source(photo));
    form->QualitySpn->setValue(quality);
    Desktop().answers = {desktop::mrYes};
    ASSERT_TRUE(form->ConvertBtnClick());
    EXPECT_EQ(form->FTargetPath, dir + "picture.jpg");
    const QImage decoded = ReadBack(form->FTargetPath);
    ASSERT_FALSE(decoded.isNull());
    // The preview must show the decoded JPEG with its losses, not the source picture.
    EXPECT_EQ(form->Image2->Picture().convertToFormat(QImage::Format_RGB32),
              decoded.convertToFormat(QImage::Format_RGB32));
    const long long size = FileSizeOf(form->FTargetPath);
    EXPECT_GT(size, previous);
    previous = size;
    // 30 dB allows a mean squared error of about 65, roughly 8 levels a channel. The lower
    // qualities are not held to a limit.
    if (quality == 75) {
      EXPECT_GT(Psnr(photo, decoded), 30.0);
    }
    // rfind from position 0 compared with 0 is a prefix test: the label must begin with the size
    // of the written file, and whatever follows it is left open.
    EXPECT_EQ(wintext::FromQt(form->OptSzLbl->text()).rfind(BytesText(size), 0), 0u);
    EXPECT_TRUE(form->ConvertBtn->isEnabled());
  }
}

TEST_F(ImageOptimizerTest, NoAtTheOverwriteQuestionWritesNothing) {
  const std::string target = dir + "picture.jpg";
  // Three bytes that are no JPEG are enough, because the test compares the bytes of the old target
  // and does not decode them.
  ASSERT_TRUE(WriteFileBytes(target, "old"));
  auto form = Form(Source(Drawing()));
  Desktop().answers = {desktop::mrNo};
  EXPECT_FALSE(form->ConvertBtnClick());
  // The question comes first, then the notice that the file already exists. An empty FTargetPath
  // below tells callers that nothing was converted.
  ASSERT_EQ(Desktop().shown.size(), 2u);
  EXPECT_EQ(Desktop().shown[0].text,
            "Перезаписать существующий файл "_w + files::ShownPathText(target) + "?");
  EXPECT_EQ(Desktop().shown[1].text, "Файл с указанным именем уже существует."_w);
  EXPECT_EQ(testenv::Slurp(target), "old");
  EXPECT_TRUE(form->FTargetPath.empty());
}

TEST_F(ImageOptimizerTest, JpegToJpegReplacesTheSourceOnlyAfterYes) {
  const std::string source = dir + "photo.jpg";
  // Saved at quality 95 so that the conversion at quality 10 is sure to be smaller, and the
  // question about a larger result stays out of this test.
  ASSERT_TRUE(Photo().save(QString::fromStdString(files::ToNative(source, files::Access::Write)),
                           "JPG", 95));
  const std::string original = testenv::Slurp(source);
  auto form = Form(source);
  form->QualitySpn->setValue(10);
  // No comes first and Yes second on the same form: a refusal must leave both the file and the
  // form fit for another try.
  Desktop().answers = {desktop::mrNo};
  EXPECT_FALSE(form->ConvertBtnClick());
  EXPECT_EQ(testenv::Slurp(source), original);
  Desktop().answers = {desktop::mrYes};
  ASSERT_TRUE(form->ConvertBtnClick());
  EXPECT_EQ(form->FTargetPath, source);
  EXPECT_LT(FileSizeOf(source), (long long)original.size());
  EXPECT_FALSE(ReadBack(source).isNull());
}

TEST_F(ImageOptimizerTest, UnwritableTargetReportsAndKeepsTheOldOne) {
  // A read-only folder stops an ordinary user; root, a read-only mount of it.
  const std::string source = Source(Drawing());
  for (bool jpeg : {true, false}) {
    SCOPED_TRACE(jpeg);
    const std::string target = dir + (jpeg ? "picture.jpg" : "picture.png");
    ASSERT_TRUE(WriteFileBytes(target, "old bytes"));
    // The old target is written and the source loaded while the folder is still writable, so the
    // failure below can come only from writing the result.
    auto form = Form(source);
    const std::string native = files::ToNative(dir);
    // Without write permission on the folder no file can be created or renamed in it, although the
    // old target itself keeps its own permissions. The expected failure therefore depends on the
    // conversion going through a new file.
    ASSERT_EQ(chmod(native.c_str(), 0555), 0);
    std::unique_ptr<testenv::ReadOnlyMount> readOnly;
    // Root is not stopped by permission bits, so under root the folder is also mounted read-only.
    if (geteuid() == 0) {
      readOnly = std::make_unique<testenv::ReadOnlyMount>(dir);
      if (!readOnly->Mounted()) {
        // GTEST_SKIP returns from the test at once, so the folder gets its permissions back first.
        chmod(native.c_str(), 0755);
        GTEST_SKIP() << readOnly->Why();
      }
    }
    if (!jpeg) ChoosePng(*form, TPngMode::Photo, 255);
    // Drops the messages of the earlier pass, so that entries 0 and 1 below are the overwrite
    // question and the error of this one.
    Desktop().Clear();
    Desktop().answers = {desktop::mrYes};
    // The result is kept and checked later, because a failing ASSERT would leave the test with the
    // folder still locked.
    const bool converted = form->ConvertBtnClick();
    // The mount goes before the chmod, which would fail on a read-only file system.
    readOnly.reset();
    chmod(native.c_str(), 0755);
    EXPECT_FALSE(converted);
    ASSERT_EQ(Desktop().shown.size(), 2u);
    EXPECT_EQ(Desktop().shown[1].icon, desktop::Icon::Error);
    EXPECT_NE(Desktop().shown[1].text.find(files::ShownPathText(target)), std::string::npos);
    EXPECT_EQ(testenv::Slurp(target), "old bytes");
    // After a failure the form must be ready for another attempt: button enabled, progress back at
    // zero, no target recorded.
    EXPECT_TRUE(form->ConvertBtn->isEnabled());
    EXPECT_EQ(form->ProgressBar1->value(), 0);
    EXPECT_TRUE(form->FTargetPath.empty());
  }
}

// A JPEG goes to its new file while it is coded: a disk full from the start, or one that fills up
// after the first pieces, keeps the old target and leaves no new file behind.
TEST_F(ImageOptimizerTest, AFullDiskKeepsTheOldJpegAndLeavesNoNewFile) {
  // Noise codes to far more than the disk holds.
  QImage noise(800, 600, QImage::Format_RGB32);
  // A fixed seed gives the same noise on each run. Noise compresses badly, which is what makes the
  // JPEG outgrow the disk.
  std::srand(5);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, QRgb(std::rand()) | 0xff000000u);
  // Jpeg is left at its default, which selects JPEG; the PNG modes need it set to false.
  TConvertSettings settings;
  settings.Quality = 90;
  for (bool full : {true, false}) {
    SCOPED_TRACE(full ? "full" : "fills up");
    testenv::SmallDisk disk(full ? "optimizer-full" : "optimizer-fills", 256);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string target = disk.Dir() + "picture.jpg";
    ASSERT_TRUE(WriteFileBytes(target, "old bytes"));
    // Filling comes after the old target is written, since that file needs its space on the disk
    // first. It adds the file "filler" to the listing checked below.
    if (full) disk.Fill();
    std::string error;
    try {
      ConvertPicture(noise, settings, target);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    // When nothing is thrown, error stays empty and the search gives npos, so a conversion that
    // wrongly succeeds fails here too.
    EXPECT_NE(error.find("на диске нет места"_w), std::string::npos) << error;
    EXPECT_EQ(testenv::Slurp(target), "old bytes");
    std::vector<std::string> names;
    for (const TSearchRec& entry : ListDirectory(disk.Dir())) names.push_back(entry.Name);
    // The whole listing is compared, so a partly written file left behind shows up as an extra
    // name. The order counts as well: "filler" before "picture.jpg".
    const std::vector<std::string> left = full ? std::vector<std::string>{"filler", "picture.jpg"}
                                               : std::vector<std::string>{"picture.jpg"};
    EXPECT_EQ(names, left);
  }
}

// A link planted where a fixed temporary name would be is never followed: the conversion
// writes through a new file of its own, and the target alone changes.
TEST_F(ImageOptimizerTest, LastRoadsAPlantedLinkBesideTheTargetIsNotFollowed) {
  const std::string source = Source(Drawing());
  // The victim lives in its own folder, so the listing of the target folder further down does not
  // meet it.
  const std::string victim = testenv::FreshDir("optimizer-victim") + "victim.txt";
  ASSERT_TRUE(WriteFileBytes(victim, "victim"));
  for (bool jpeg : {true, false}) {
    SCOPED_TRACE(jpeg);
    // The two passes use different target names, so the second can plant its links beside those of
    // the first, where symlink would fail on a name already taken.
    const std::string target = dir + (jpeg ? "picture.jpg" : "picture.png");
    for (const char* suffix : {".part~", ".tmp", "~"})
      ASSERT_EQ(symlink(files::ToNative(victim).c_str(),
                        (files::ToNative(target, files::Access::Write) + suffix).c_str()),
                0);
    auto form = Form(source);
    if (!jpeg) ChoosePng(*form, TPngMode::Photo, 255);
    Desktop().Clear();
    ASSERT_TRUE(form->ConvertBtnClick());
    EXPECT_EQ(testenv::Slurp(victim), "victim");
    EXPECT_FALSE(ReadBack(target).isNull());
    // A name starting with a dot would be a temporary file the conversion failed to remove.
    for (const auto& entry : std::filesystem::directory_iterator(files::ToNative(dir)))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
  }
}

TEST_F(ImageOptimizerTest, UnreadableSourceSaysSo) {
  const std::string source = dir + "broken.bmp";
  ASSERT_TRUE(WriteFileBytes(source, "BM not really a bitmap"));
  TConvertImgForm form;
  form.FSourcePath = source;
  EXPECT_FALSE(form.FormActivate());
  ASSERT_EQ(Desktop().shown.size(), 1u);
  EXPECT_EQ(Desktop().shown[0].icon, desktop::Icon::Error);
  // Yes is ready for a question, yet the conversion must still refuse, because no picture was
  // loaded.
  Desktop().answers = {desktop::mrYes};
  EXPECT_FALSE(form.ConvertBtnClick());
  EXPECT_FALSE(FileExists(dir + "broken.jpg"));
}

// A damaged source shows what could be read after a warning; writing over it takes a question
// that says it is damaged.
TEST_F(ImageOptimizerTest, DamagedSourceIsShownAndReplacedOnlyAfterItsQuestion) {
  const std::string source = dir + "damaged.png";
  const QByteArray damaged = pngtest::GreyFile(40, 30, 29);
  ASSERT_TRUE(WriteFileBytes(source, damaged.toStdString()));
  // Form expects FormActivate to succeed: damage is a warning as long as part of the picture can
  // be read, unlike the unreadable source, which is an error.
  auto form = Form(source);
  EXPECT_EQ(form->Image1->Picture().size(), QSize(40, 30));
  ASSERT_EQ(Desktop().shown.size(), 1u);
  EXPECT_EQ(Desktop().shown[0].text, pictures::DamagedPictureNote());
  EXPECT_EQ(Desktop().shown[0].icon, desktop::Icon::Warning);
  ChoosePng(*form, TPngMode::Medium, 255);
  // No has to come before Yes, because Yes replaces the damaged file that the other pass needs.
  // The target is the source itself, as a PNG converts to a PNG of the same name.
  for (int answer : {desktop::mrNo, desktop::mrYes}) {
    Desktop().Clear();
    Desktop().answers = {answer, answer};  // the second: a result larger than the damaged file
    EXPECT_EQ(form->ConvertBtnClick(), answer == desktop::mrYes);
    ASSERT_FALSE(Desktop().shown.empty());
    EXPECT_EQ(Desktop().shown[0].text,
              pictures::DamagedPictureNote() + " Записать преобразованный рисунок поверх него?"_w);
    if (answer == desktop::mrYes) {
      EXPECT_NE(Desktop().shown.back().text.find("больше исходного"_w), std::string::npos);
    }
  }
  EXPECT_EQ(form->FTargetPath, source);
  // Comparing the bytes shows that the file was rewritten, and reading it again shows that the new
  // one is whole.
  EXPECT_NE(testenv::Slurp(source), damaged.toStdString());
  EXPECT_FALSE(pictures::ReadShownPicture(QString::fromStdString(files::ToNative(source))).damaged);

  // A whole source shows no warning.
  Desktop().Clear();
  // The form is destroyed at once; just the messages shown while it loaded matter here.
  Form(Source(Drawing()));
  EXPECT_TRUE(Desktop().shown.empty());
}

TEST_F(ImageOptimizerTest, ClipboardPictureConvertsThroughTheEntryPoint) {
  const QImage picture = Drawing();
  // The size text fits the drawing at three bytes a pixel: 80 * 60 * 3 = 14400, and 14400 / 1024
  // is about 14.1. The request holds a pointer, so the picture must outlive both runs.
  TImageOptimizeRequest request{dir + "clipbrd.bmp", "14400 bytes (14.1kb)", &picture};
  // This stands in for the user while the dialog is open. The cast holds because the dialog
  // RunImageOptimizer shows is the conversion form.
  Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& form = static_cast<TConvertImgForm&>(dialog);
    EXPECT_EQ(form.OrigSzLbl->text(), "14400 bytes (14.1kb)");
    form.PNGChk->click();
    EXPECT_TRUE(form.ConvertBtnClick());
    return int(desktop::mrOk);
  });
  const std::string written = RunImageOptimizer(request);
  EXPECT_EQ(written, dir + "clipbrd.png");
  // The path of the request only gives the folder and base name of the target; no bitmap is
  // written there.
  EXPECT_FALSE(FileExists(dir + "clipbrd.bmp"));
  // The mode stays at the initial Medium, and three colours fit its 256-entry palette, so the
  // round trip is exact.
  EXPECT_EQ(ReadBack(written).convertToFormat(QImage::Format_RGB32), picture);

  // Cancelling gives an empty path, even though clipbrd.png from the first run still exists.
  Desktop().modalAnswers.push_back([](QDialog&) { return int(desktop::mrCancel); });
  EXPECT_EQ(RunImageOptimizer(request), "");
}

TEST_F(ImageOptimizerTest, OptionsFollowTheChoices) {
  // No source is loaded: the options have to react to each other without a picture.
  TConvertImgForm form;
  EXPECT_TRUE(form.PngPanel->isHidden());
  EXPECT_EQ(form.QualitySpn->value(), 30);
  EXPECT_EQ(form.QualitySpn->singleStep(), 5);
  form.PNGChk->click();
  EXPECT_FALSE(form.PngPanel->isHidden());
  EXPECT_FALSE(form.AlphaSpn->isEnabled());  // "Medium"
  for (TPngMode mode : {TPngMode::High, TPngMode::Photo}) {
    form.ModeBox->setCurrentIndex(int(mode));
    EXPECT_TRUE(form.AlphaSpn->isEnabled());
  }
  form.ModeBox->setCurrentIndex(int(TPngMode::Low));
  EXPECT_FALSE(form.AlphaSpn->isEnabled());

  // Alpha below 255 turns zoom off; raising it again leaves it off.
  EXPECT_TRUE(form.ZoomChk->isChecked());
  EXPECT_TRUE(form.Image1->Fitted());
  // The mode is Low here, so the box is disabled, but a value set from code still changes it and
  // turns zoom off.
  form.AlphaSpn->setValue(200);
  EXPECT_FALSE(form.ZoomChk->isChecked());
  EXPECT_FALSE(form.Image1->Fitted());
  EXPECT_FALSE(form.Image2->Fitted());
  form.AlphaSpn->setValue(255);
  EXPECT_FALSE(form.ZoomChk->isChecked());
  EXPECT_FALSE(form.Image1->Fitted());
  form.ZoomChk->click();
  EXPECT_TRUE(form.Image1->Fitted());
  EXPECT_TRUE(form.Image2->Fitted());
}

// The palette and grey PNG files installed with the icon theme and cmake's Windows templates
// (two-level pictures), when they are there.
std::vector<std::string> RealPaletteAndGreyPngs() {
  std::vector<std::string> found;
  const auto add = [&](const std::filesystem::path& folder) {
    // With an error code, a folder that does not exist gives an empty walk instead of an
    // exception, so a machine without these files simply adds nothing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      // Links are passed over, which keeps an icon with several linked names from being tested
      // repeatedly.
      if (entry.path().extension() != ".png" || entry.is_symlink()) continue;
      QImageReader reader(QString::fromStdString(entry.path().string()));
      const QImage::Format format = reader.imageFormat();
      if (format == QImage::Format_Indexed8 || format == QImage::Format_Grayscale8 ||
          format == QImage::Format_Mono || format == QImage::Format_MonoLSB)
        found.push_back(entry.path().string());
    }
  };
  add("/usr/share/icons/Tango/16x16/actions");
  add("/usr/share/icons/Tango/24x24/actions");
  std::error_code error;
  for (const auto& cmake : std::filesystem::directory_iterator("/usr/share", error))
    if (cmake.path().filename().string().starts_with("cmake"))
      add(cmake.path() / "Templates" / "Windows");
  return found;
}

// Returns the colours themselves, where ColourCount gives just their number, so that a test can
// require the same set before and after. Alpha is part of each value.
std::set<QRgb> Colours(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::set<QRgb> colours;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) colours.insert(argb.pixel(x, y));
  return colours;
}

// QFileInfo reports 0 for a file that does not exist, so an upper limit on this size does not
// prove the file is there.
long long FileBytes(const std::string& path) {
  return QFileInfo(QString::fromStdString(files::ToNative(path))).size();
}

// The progress bar and the window's events follow a conversion a few times a second, not at every
// row: a tall picture of a few bytes a row, as JPEG and as PNG, passes through the event loop a
// handful of times, where a pass per row (or per percent) cost more than the conversion itself.
TEST_F(ImageOptimizerTest, InPassingAConversionVisitsTheEventLoopNotAtEveryRow) {
  // 1600 rows set the cases well apart: a pass per row would make 1600 and one per percent about
  // 100, both far above the limit of 20.
  QImage tall(8, 1600, QImage::Format_RGB32);
  for (int y = 0; y < tall.height(); ++y)
    for (int x = 0; x < tall.width(); ++x) tall.setPixel(x, y, qRgb(y % 256, x * 30, 90));
  int passes = 0;
  // Declared after passes, so it is destroyed first and the connection ends while the counter
  // still exists.
  const QObject counting;  // the count stops with it
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                   &counting, [&] { ++passes; });
  for (const bool jpeg : {true, false}) {
    SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
    auto form = Form(Source(tall));
    if (!jpeg) ChoosePng(*form, TPngMode::Photo, 255);
    Desktop().answers = {desktop::mrYes};
    // Reset just before the click, so that events from loading the source and choosing options are
    // not counted.
    passes = 0;
    ASSERT_TRUE(form->ConvertBtnClick());
    EXPECT_LT(passes, 20);
  }
}

// Palette and grey sources get a palette of the colours they use in 8-bit mode, as every other
// source does: a real two-level picture does not grow, and no real palette icon gets more colours
// than it had.
using BoundedSaidOptimizer = ImageOptimizerTest;

TEST_F(BoundedSaidOptimizer, EightBitsGivePaletteAndGreySourcesTheColoursTheyUse) {
  QImage icon(16, 16, QImage::Format_Indexed8);
  icon.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) icon.setPixel(x, y, (x + y) % 5 == 0 ? 1 : 0);
  // x / 8 * 60 gives four bands of grey: 0, 60, 120 and 180.
  QImage grey(32, 8, QImage::Format_Grayscale8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) grey.setPixel(x, y, qRgb(x / 8 * 60, x / 8 * 60, x / 8 * 60));
  std::vector<std::string> sources;
  for (const auto& [name, image] : {std::pair{"icon.png", icon}, std::pair{"grey.png", grey}}) {
    sources.push_back(dir + name);
    ASSERT_TRUE(image.save(QString::fromStdString(files::ToNative(sources.back())), "PNG"));
  }
  int real = 0;
  for (const std::string& path : RealPaletteAndGreyPngs()) {
    // The running number keeps the names unique: icons from different folders may share a name,
    // and QFile::copy does not overwrite.
    sources.push_back(dir + "real" + std::to_string(++real) + ".png");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path),
                            QString::fromStdString(files::ToNative(sources.back()))));
    RecordProperty("real" + std::to_string(real), path);
  }
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    const QImage before = ReadBack(source);
    // Read before converting, because each source is a PNG and the result takes its place.
    const std::set<QRgb> used = Colours(before);
    const bool opaque =
        std::all_of(used.begin(), used.end(), [](QRgb c) { return qAlpha(c) == 255; });
    const long long sourceBytes = FileBytes(source);
    auto form = Form(source);
    ChoosePng(*form, TPngMode::Medium, 255);
    Desktop().answers = {desktop::mrYes, desktop::mrYes};  // over the source; larger
    ASSERT_TRUE(form->ConvertBtnClick());
    const QImage written = ReadBack(form->FTargetPath);
    EXPECT_LE(written.colorCount(), int(used.size()));
    // Exact colours are required of opaque sources. One with translucent pixels is held only to
    // the palette size.
    if (opaque) {
      EXPECT_EQ(Colours(written), used);
    }
    // Two colours need a single bit a pixel, so there is no reason for the result to outgrow its
    // source.
    if (used.size() <= 2) {
      EXPECT_LE(FileBytes(form->FTargetPath), sourceBytes);
    }
  }
}

// In 8-bit mode a palette or grey PNG never comes back larger than it was: a result no smaller
// that shows the same pixels leaves the source as it was, and says so.
TEST_F(BoundedSaidOptimizer, InPassingAPictureIsNeverMadeLarger) {
  // The pixel indexes are 0, 5, 10 and 15, which are the greys 0, 85, 170 and 255. The other
  // twelve entries are unused, so a palette of the used colours can shrink the file.
  QImage fourGreys(16, 16, QImage::Format_Indexed8);
  fourGreys.setColorCount(16);
  for (int i = 0; i < 16; ++i) fourGreys.setColor(i, qRgb(i * 17, i * 17, i * 17));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) fourGreys.setPixel(x, y, (x / 4) * 5);
  std::vector<std::string> sources = {dir + "fourgreys.png"};
  ASSERT_TRUE(fourGreys.save(QString::fromStdString(files::ToNative(sources[0])), "PNG"));
  int real = 0;
  for (const std::string& path : RealPaletteAndGreyPngs()) {
    sources.push_back(dir + "real" + std::to_string(++real) + ".png");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path),
                            QString::fromStdString(files::ToNative(sources.back()))));
  }
  int kept = 0;
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    const std::string before = testenv::Slurp(source);
    const QImage pixels = ReadBack(source);
    auto form = Form(source);
    ChoosePng(*form, TPngMode::Medium, 255);
    Desktop().Clear();
    // A single answer is scripted, for the overwrite; the question about a larger result has no
    // place here.
    Desktop().answers = {desktop::mrYes};  // over the source
    ASSERT_TRUE(form->ConvertBtnClick());
    EXPECT_LE(FileBytes(source), std::ssize(before));
    const std::string after = testenv::Slurp(source);
    // Different bytes mean the source was replaced by a result that passed the size check above.
    // The checks below are for sources left alone, where the user must be told why.
    if (after != before) continue;
    ++kept;
    ASSERT_FALSE(Desktop().shown.empty());
    EXPECT_NE(Desktop().shown.back().text.find(" уже оптимален"_w), std::string::npos);
    EXPECT_EQ(ReadBack(source).convertToFormat(QImage::Format_ARGB32),
              pixels.convertToFormat(QImage::Format_ARGB32));
  }
  RecordProperty("kept", kept);
  // Sixteen entries of which four are used: two bits an index.
  EXPECT_LT(FileBytes(sources[0]), 120);
}

// A result larger than its source is said before anything is written, and written only when the
// user agrees: No leaves no new file and the source as it was, also where the result would replace
// the source.
TEST_F(BoundedSaidOptimizer, ALargerResultIsAskedAboutBeforeItIsWritten) {
  // The photo's fine texture codes far smaller as a JPEG of quality 50 than as a PNG that keeps
  // each pixel, so the result is sure to be larger.
  const std::string photo = dir + "photo.jpg";
  ASSERT_TRUE(Photo().save(QString::fromStdString(files::ToNative(photo)), "JPEG", 50));
  const std::string flat = dir + "flat.png";
  // One flat colour packs into a tiny palette file, which the translucent Photo result exceeds. As
  // a PNG it is also its own target, which brings in the overwrite question.
  QImage two(64, 64, QImage::Format_Indexed8);
  two.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  two.fill(0);
  ASSERT_TRUE(two.save(QString::fromStdString(files::ToNative(flat)), "PNG"));
  struct Case {
    const char* name;
    std::string source;
    std::vector<int> answers;  // the overwrite question first where the target is the source
    bool written;
  };
  // "The default" scripts no answer, so the question falls back to its default button, No, and
  // must end like a refusal.
  const Case cases[] = {
      {"no", photo, {desktop::mrNo}, false},
      {"the default", photo, {}, false},
      {"yes", photo, {desktop::mrYes}, true},
      {"over the source, no", flat, {desktop::mrYes, desktop::mrNo}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With false the target gets the PNG name: photo.jpg goes to photo.png, while flat.png stays
    // itself.
    const std::string target = ConvertTargetPath(c.source, false);
    // Without an old photo.png there is no overwrite question, and the single scripted answer goes
    // to the question about size.
    DeleteFile(dir + "photo.png");
    const std::string sourceBytes = testenv::Slurp(c.source);
    auto form = Form(c.source);
    ChoosePng(*form, TPngMode::Photo, 128);
    Desktop().Clear();
    Desktop().answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(form->ConvertBtnClick(), c.written);
    ASSERT_FALSE(Desktop().shown.empty());
    // The question about size is the last message in each case, also where the overwrite question
    // came before it.
    const auto& asked = Desktop().shown.back();
    EXPECT_EQ(asked.icon, desktop::Icon::Warning);
    EXPECT_EQ(asked.buttons, desktop::mbYes | desktop::mbNo | desktop::mbDefaultNo);
    EXPECT_EQ(asked.text.rfind(
                  "Новый файл "_w + files::ShownPathText(target) + " больше исходного: "_w, 0),
              0u)
        << asked.text;
    EXPECT_TRUE(asked.text.ends_with(". Записать его?"_w)) << asked.text;
    // Holds in the "yes" case too, because there the result goes to photo.png and not over the
    // source.
    EXPECT_EQ(testenv::Slurp(c.source), sourceBytes);
    // Checked for the photo alone: flat.png is source and target at once, so it exists whatever
    // the answer.
    if (c.source == photo) {
      EXPECT_EQ(FileExists(target), c.written);
    }
    EXPECT_EQ(form->FTargetPath, c.written ? target : "");
    if (c.written) {
      EXPECT_GT(FileBytes(target), std::ssize(sourceBytes));
    }
  }
}

}  // namespace
