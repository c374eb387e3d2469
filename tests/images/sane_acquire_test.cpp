// Acquisition through SANE's test backend; scanimage (of sane-utils) is the judge of the pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QTimer>
#include <csignal>
#include <set>

#include "images/twain/acquire.h"
#include "images/twain/dib.h"
#include "platform/twain/sanehelper.h"
#include "platform/twain/sanemanager.h"
#include "platform/twain/sourcelistdialog.h"
#include "tests/images/fake_source_manager.h"
#include "tests/support/test_env.h"

namespace {

using namespace twain;

// A SANE configuration folder with only the test backend, set by the lines of test.conf.
class SaneAcquire : public testing::Test {
 protected:
  // Prepares the state each test starts from. The configuration files and SANE_CONFIG_DIR must be
  // in place before a test opens the manager, since SANE looks up its backends and their options
  // there. Tests then call Configure again for options of their own.
  void SetUp() override {
    SetManagerLoader(nullptr);
    SetSaneHelperProgram(BP_SANE_HELPER);
    dir_ = QString::fromStdString(testenv::Root()) + "/sane";
    QDir().mkpath(dir_);
    Write("dll.conf", "test\n");
    Configure({});
    qputenv("SANE_CONFIG_DIR", dir_.toUtf8());
    SetDefaultSource("test:0");
  }
  // Besides undoing the settings, this checks after every test that the session is back in state 1
  // and that no child process remains. A test that opens the manager by hand must therefore close
  // it itself.
  void TearDown() override {
    fakesm::FreeAcquired();
    TWAIN_SetHideSourceUI(false);
    SetSaneHelperProgram("");
    EXPECT_EQ(TWAIN_CurrentState(), 1);
    EXPECT_TRUE(Children().empty()) << "a helper was left running or unreaped";
  }
  // The processes this one started and has not reaped.
  static std::set<int> Children() {
    // Linux lists children by the thread that started them, so the lists of all threads are
    // joined. A process that has ended but was not waited for is still listed, which is how an
    // unreaped helper shows up.
    std::set<int> pids;
    for (const QString& task :
         QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QFile file("/proc/self/task/" + task + "/children");
      if (!file.open(QIODevice::ReadOnly)) continue;
      for (const QByteArray& pid : file.readAll().split(' '))
        if (!pid.trimmed().isEmpty()) pids.insert(pid.trimmed().toInt());
    }
    return pids;
  }
  void Write(const char* name, const QByteArray& text) {
    QFile file(dir_ + "/" + name);
    // A fatal failure here leaves just this function; the calling test goes on, marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // Replaces the whole test.conf, so nothing carries over from an earlier call. The low resolution
  // keeps pages small; the caller's lines follow it, which lets the slow scans give a resolution
  // of their own.
  void Configure(const QStringList& lines) {
    Write("test.conf", "number_of_devices 2\nresolution 25.0\n" + lines.join('\n').toUtf8() + "\n");
  }
  // scanimage's picture of the same options, as 8-bit RGB pixels. Its picture is out once it
  // reports the bytes read; the libsane in it can then hang in its own shutdown (its reader thread
  // cancelled while holding a lock), so it gets a while to end and is killed after that.
  QImage ScanImage() {
    QProcess scan;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("SANE_CONFIG_DIR", dir_);
    scan.setProcessEnvironment(env);
    // waitForReadyRead watches the current read channel. The report comes on standard error, while
    // QProcess goes on buffering the picture from standard output.
    scan.setReadChannel(QProcess::StandardError);
    scan.start("scanimage", {"-v", "-d", "test:0", "--format=pnm"});
    QByteArray report;
    // A loaded machine can take long; ctest's timeout guards.
    while (!report.contains("bytes in total") && scan.waitForReadyRead(-1))
      report += scan.readAllStandardError();
    if (!scan.waitForFinished(30000)) scan.kill();
    // Returns at once if the program has ended; after a kill it waits for the end, so the process
    // is reaped before TearDown counts children.
    scan.waitForFinished(-1);
    return Pnm(scan.readAllStandardOutput());
  }
  // Reads the header fields (magic, width, height, and the largest sample value except in P4),
  // then the raw pixels. A header cut short gives a null image, which the caller has to check.
  static QImage Pnm(const QByteArray& bytes) {
    QList<QByteArray> fields;
    qsizetype at = 0;
    while (fields.size() < 4 && at < bytes.size()) {
      while (at < bytes.size() && QByteArray(" \t\r\n").contains(bytes[at])) ++at;
      if (at == bytes.size()) break;
      if (bytes[at] == '#') {
        at = bytes.indexOf('\n', at);
        continue;
      }
      const qsizetype start = at;
      while (at < bytes.size() && !QByteArray(" \t\r\n").contains(bytes[at])) ++at;
      fields << bytes.mid(start, at - start);
      if (fields.size() == 3 && fields[0] == "P4") break;
    }
    if (fields.size() < (fields.value(0) == "P4" ? 3 : 4)) return {};
    // Exactly one white space byte ends the header. Skipping more could swallow pixel bytes that
    // happen to have the value of a space or line feed.
    ++at;
    const int w = fields[1].toInt(), h = fields[2].toInt();
    const int maxval = fields[0] == "P4" ? 1 : fields[3].toInt();
    const int sampleBytes = maxval > 255 ? 2 : 1;
    const int channels = fields[0] == "P6" ? 3 : 1;
    QImage image(w, h, QImage::Format_RGB32);
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    // scanimage keeps the padding that ends each line: the lines are what came divided by height.
    const qsizetype stride = (bytes.size() - at) / h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (fields[0] == "P4") {
          // In P4 a set bit is black and the top bit is the leftmost pixel: x = 9 is tested in
          // byte 1 with mask 0x40.
          const bool black = p[y * stride + x / 8] & (0x80 >> (x % 8));
          image.setPixel(x, y, black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
          continue;
        }
        int c[3];
        for (int i = 0; i < channels; ++i)
          c[i] = p[y * stride + (qsizetype(x) * channels + i) * sampleBytes];  // the high byte
        image.setPixel(x, y, channels == 3 ? qRgb(c[0], c[1], c[2]) : qRgb(c[0], c[0], c[0]));
      }
    return image;
  }
  // Turns a DIB of 1, 8 or 24 bits per pixel into the same RGB32 form as Pnm, so the two can be
  // compared pixel by pixel. The size check comes first because the loops below read at offsets
  // computed from width, height and palette size.
  static QImage Pixels(HDIB dib) {
    const QByteArray& d = dib->bytes;
    const int w = TWAIN_DibPixelWidth(dib), h = TWAIN_DibPixelHeight(dib);
    const int bits = TWAIN_DibBitsPerPixel(dib), colours = TWAIN_DibPaletteSize(dib);
    // Rows are padded to four bytes: 9 pixels of 24 bits are 216 bits, or 27 bytes, and take 28.
    const int stride = (w * bits + 31) / 32 * 4;
    EXPECT_EQ(d.size(), kInfoHeaderSize + 4 * colours + stride * h);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
      // DIB rows are stored from the bottom up, so the picture's top row is the last one in
      // memory.
      const auto* row = reinterpret_cast<const uchar*>(d.constData()) + kInfoHeaderSize +
                        4 * colours + stride * (h - 1 - y);
      for (int x = 0; x < w; ++x) {
        if (bits == 24) {
          image.setPixel(x, y, qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
          continue;
        }
        // One-bit rows hold the leftmost pixel in the top bit: x = 9 is bit 6 of byte 1.
        const int index = bits == 1 ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
        const auto* entry =
            reinterpret_cast<const uchar*>(d.constData()) + kInfoHeaderSize + 4 * index;
        // Palette entries, like 24-bit pixels, store blue, green, red; an entry has a fourth byte
        // that is not a colour.
        image.setPixel(x, y, qRgb(entry[2], entry[1], entry[0]));
      }
    }
    return image;
  }
  // Keeps the event loop turning until `done` holds or the time is up. It does not tell which of
  // the two happened, so the caller's later checks must show a time-out.
  static void Within(int ms, const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  QString dir_;
};

// The acquiring call opens the window itself and blocks, so timer handlers look it up here among
// the top-level widgets. Null means that no such window is visible at the moment.
TScanDialog* ShownScanDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<TScanDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// Cancels the scan when the source's window shows it with `ready` true.
class TCanceller {
 public:
  // Must be created before the blocking TWAIN_AcquireDibs call, whose event loop then delivers the
  // timer's ticks. The connection ends with the timer, so `this` stays valid in the handler.
  explicit TCanceller(std::function<bool(TScanDialog&)> ready) : ready_(std::move(ready)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      TScanDialog* dialog = ShownScanDialog();
      // `ready_` is asked last, so it can count on a visible window. The timer is not stopped
      // after a click, so `ready_` and the click may be repeated until the window goes.
      if (!dialog || !dialog->CancelButton().isVisible() || !ready_(*dialog)) return;
      dialog->CancelButton().click();
    });
    timer_.start(1);
  }

 private:
  std::function<bool(TScanDialog&)> ready_;
  QTimer timer_;
};

TEST_F(SaneAcquire, SourceListShowsTheTestDevicesAndKeepsTheChoice) {
  QStringList shown;
  // One answer is queued for two selections: the first dialog runs this function, the second has
  // none left and counts as cancelled.
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& list = static_cast<TSourceListDialog&>(dialog);
    // The devices are found while the dialog is open, so the list is read after the search has
    // finished.
    Within(20000, [&] { return list.Searched(); });
    for (int i = 0; i < list.List().count(); ++i)
      shown << list.List().item(i)->data(Qt::UserRole).toString();
    list.List().setCurrentRow(1);
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(TWAIN_SelectImageSource(nullptr), 1);
  EXPECT_EQ(shown, (QStringList{"test:0", "test:1"}));
  EXPECT_EQ(DefaultSource(), "test:1");
  EXPECT_EQ(TWAIN_SelectImageSource(nullptr), 0);  // cancelled
  EXPECT_EQ(DefaultSource(), "test:1");
}

TEST_F(SaneAcquire, PixelsEqualScanimageForEachOptionSet) {
  const QStringList cases[] = {
      {"mode Gray", "depth 1", "test-picture \"Grid\""},
      {"mode Gray", "depth 8", "test-picture \"Color pattern\""},
      {"mode Gray", "depth 16", "test-picture \"Color pattern\""},
      {"mode Color", "depth 8", "test-picture \"Color pattern\""},
      {"mode Color", "depth 16", "test-picture \"Grid\""},
      {"mode Color", "three-pass true", "three-pass-order GBR", "test-picture \"Color pattern\""},
      {"mode Gray", "hand-scanner true", "test-picture \"Grid\""},
      {"mode Color", "ppl-loss 7", "test-picture \"Color pattern\""},
      {"mode Gray", "depth 1", "ppl-loss 3", "test-picture \"Grid\""},
      {"mode Gray", "read-limit true", "read-limit-size 37", "test-picture \"Color pattern\""},
      {"mode Gray", "read-delay true", "read-delay-duration 1000", "test-picture \"Grid\""},
      {"mode Gray", "test-picture \"Solid black\""},
      {"mode Color", "test-picture \"Solid white\""},
  };
  TWAIN_SetHideSourceUI(true);
  for (const QStringList& options : cases) {
    SCOPED_TRACE(options.join(", ").toStdString());
    Configure(options);
    // Frees the page of the previous case, so that the count at the end of the pass is one.
    fakesm::FreeAcquired();
    HDIB dib = TWAIN_AcquireDibs(nullptr, 0);
    ASSERT_NE(dib, nullptr);
    // scanimage reads the test.conf that the acquisition just used, so both scan with the same
    // options. For 16-bit samples Pnm keeps the high byte, so those cases compare at 8 bits per
    // channel.
    const QImage expected = ScanImage();
    ASSERT_FALSE(expected.isNull());
    const QImage got = Pixels(dib);
    ASSERT_EQ(got.size(), expected.size());
    for (int y = 0; y < got.height(); ++y)
      for (int x = 0; x < got.width(); ++x)
        ASSERT_EQ(got.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(TWAIN_GetDibCount(), 1);
  }
  testenv::Desktop().shown.clear();
}

TEST_F(SaneAcquire, FeederGivesTenPages) {
  Configure({"mode Gray", "test-picture \"Grid\""});
  QTimer press;
  // The source's own window stays visible in this test, and this handler plays the user. It waits
  // until the Scan button is enabled, then finds the source box by its entries.
  QObject::connect(&press, &QTimer::timeout, [&] {
    TScanDialog* dialog = ShownScanDialog();
    if (!dialog || !dialog->ScanButton().isEnabled()) return;
    for (QComboBox* box : dialog->findChildren<QComboBox*>())
      if (box->findText("Automatic Document Feeder") >= 0)
        box->setCurrentText("Automatic Document Feeder");
    // Stopped before the click, so that events handled during the click cannot press the button a
    // second time.
    press.stop();
    dialog->ScanButton().click();
  });
  press.start(20);
  HDIB last = TWAIN_AcquireDibs(nullptr, 0);
  ASSERT_EQ(TWAIN_GetDibCount(), 10);
  // The call returns the last page, which has index 9 of the ten.
  EXPECT_EQ(last, TWAIN_GetDib(9));
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

TEST_F(SaneAcquire, CapabilitiesAreTheDeviceOptions) {
  Configure({"mode Gray", "depth 8"});
  ASSERT_TRUE(TWAIN_OpenManager(nullptr) && TWAIN_OpenDefaultDataSource());
  // Pixel types are TWAIN's codes: 0 is black and white, 1 grey, 2 RGB. Unit 0 is inches.
  EXPECT_EQ(TWAIN_ReadPixelType(), 1);
  EXPECT_EQ(TWAIN_ReadBitDepth(), 8);
  EXPECT_EQ(TWAIN_ReadUnits(), 0);
  // The test device has no Lineart: Gray at depth 1 stands for it.
  EXPECT_TRUE(TWAIN_LimitPixelTypes(1u << 0));
  // Limiting the types to bit 0 moves the device from grey to black and white at once, and the
  // depth follows from 8 to 1.
  EXPECT_EQ(TWAIN_ReadPixelType(), 0);
  EXPECT_EQ(TWAIN_ReadBitDepth(), 1);
  EXPECT_TRUE(TWAIN_WritePixelType(2));
  EXPECT_EQ(TWAIN_ReadPixelType(), 2);
  EXPECT_TRUE(TWAIN_WriteBitDepth(16));
  EXPECT_EQ(TWAIN_ReadBitDepth(), 16);
  // Centimetres are refused; the unit stays that of the device.
  EXPECT_FALSE(TWAIN_WriteUnits(1));
  // In TWAIN a count of -1 means as many pages as the source has.
  EXPECT_TRUE(TWAIN_SetTransferCount(-1));
  // The manager was opened by hand here, so the session must be taken back to state 1 by hand too.
  TWAIN_CloseManager(nullptr);
  TWAIN_UnloadManagerLibrary();
}

TEST_F(SaneAcquire, CancelledAndJammedReadsEndInState1) {
  TWAIN_SetHideSourceUI(true);
  Configure({"read-status-code \"SANE_STATUS_CANCELLED\""});
  EXPECT_EQ(TWAIN_AcquireDibs(nullptr, 0), nullptr);
  EXPECT_EQ(TWAIN_CurrentState(), 1);
  // A cancelled read ends without a message, in contrast to the jam below, which shows exactly
  // one.
  EXPECT_TRUE(testenv::Desktop().shown.empty());

  Configure({"read-status-code \"SANE_STATUS_JAMMED\""});
  EXPECT_EQ(TWAIN_AcquireDibs(nullptr, 0), nullptr);
  EXPECT_EQ(TWAIN_CurrentState(), 1);
  // Fatal, because the next lines index the first message.
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].caption, "TWAIN Error");
  EXPECT_NE(testenv::Desktop().shown[0].text.find("Scanning a page: Document feeder jammed"),
            std::string::npos)
      << testenv::Desktop().shown[0].text;
}

TEST_F(SaneAcquire, CancelEndsASlowScanQuicklyWhileTheWindowsRepaint) {
  TWAIN_SetHideSourceUI(true);
  Configure({"mode Color", "resolution 300.0", "read-limit true", "read-limit-size 64",
             "read-delay true", "read-delay-duration 20000"});
  // The event loop runs while the scan goes on: the window is cancelled after some ticks.
  int ticks = 0;
  QTimer tick;
  // Counts ticks just while the window is shown, as proof that the event loop ran during the scan
  // itself.
  QObject::connect(&tick, &QTimer::timeout, [&] { ticks += ShownScanDialog() != nullptr; });
  tick.start(10);
  QElapsedTimer sinceCancel;
  const TCanceller cancel([&](TScanDialog&) {
    if (ticks <= 3) return false;
    // The canceller may ask again after its click, so the clock is started once and measures from
    // the first request.
    if (!sinceCancel.isValid()) sinceCancel.start();
    return true;
  });
  EXPECT_EQ(TWAIN_AcquireDibs(nullptr, 0), nullptr);
  // Proves that the null result came after a cancel and not from a scan that failed to start.
  ASSERT_TRUE(sinceCancel.isValid());
  // The whole scan would take hours; a loaded machine still ends it within seconds.
  EXPECT_LT(sinceCancel.elapsed(), 20000);
  EXPECT_EQ(TWAIN_GetDibCount(), 0);
}

// A page of 268 MB in small reads takes many seconds; its first lines come at once.
const QStringList kSlowScan = {"mode Color", "resolution 1200.0", "br_x 200.0",
                               "br_y 200.0", "read-limit true",   "read-limit-size 64"};

// Cancels at the first tick that finds the Cancel button visible, possibly before any data has
// come.
bool Scanning(TScanDialog&) { return true; }

// Takes the progress bar above zero as the sign that data has arrived; without a bar the answer is
// false.
bool SomeLinesCame(TScanDialog& dialog) {
  const auto* bar = dialog.findChild<QProgressBar*>();
  return bar && bar->value() > 0;
}

// The test driver's reader thread can die in a state where the next cancel hangs; the helper
// takes the hang, so every scan ends, either cancelled or with the helper killed.
TEST_F(SaneAcquire, ThreeHundredCancelledScansAllEnd) {
  TWAIN_SetHideSourceUI(true);
  Configure(kSlowScan);
  int notResponding = 0;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    // Odd passes cancel after the first lines and even ones as early as possible, so both moments
    // get 150 tries. Each pass has its own canceller, gone before the next scan starts.
    TCanceller canceller(i % 2 ? SomeLinesCame : Scanning);
    ASSERT_EQ(TWAIN_AcquireDibs(nullptr, 0), nullptr);
    ASSERT_EQ(TWAIN_GetDibCount(), 0);
    ASSERT_EQ(TWAIN_CurrentState(), 1);
    // A pass may end silently or with the message that the scanner does not respond; any other
    // text fails the test.
    for (const auto& shown : testenv::Desktop().shown) {
      ASSERT_NE(shown.text.find(ScannerNotResponding()), std::string::npos) << shown.text;
      ++notResponding;
    }
    testenv::Desktop().shown.clear();
  }
  // How often the helper had to be given up depends on timing, so the number is recorded and not
  // checked.
  RecordProperty("not_responding", notResponding);
}

TEST_F(SaneAcquire, HelperKilledMidScanGivesTheMessageAndTheNextScanWorks) {
  TWAIN_SetHideSourceUI(true);
  Configure(kSlowScan);
  QTimer killer;
  QObject::connect(&killer, &QTimer::timeout, [&] {
    TScanDialog* dialog = ShownScanDialog();
    if (!dialog || !SomeLinesCame(*dialog)) return;
    // The helper is the child process of this scan; SIGKILL leaves it no chance to report its end.
    for (int pid : Children()) kill(pid, SIGKILL);
    killer.stop();
  });
  killer.start(1);
  EXPECT_EQ(TWAIN_AcquireDibs(nullptr, 0), nullptr);
  EXPECT_EQ(TWAIN_GetDibCount(), 0);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].caption, "TWAIN Error");
  EXPECT_NE(testenv::Desktop().shown[0].text.find(ScannerHelperEnded()), std::string::npos)
      << testenv::Desktop().shown[0].text;
  testenv::Desktop().shown.clear();

  // A fresh, fast configuration shows that the lost helper left nothing behind that blocks the
  // next scan.
  Configure({"mode Gray", "test-picture \"Grid\""});
  HDIB dib = TWAIN_AcquireDibs(nullptr, 0);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(TWAIN_GetDibCount(), 1);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

TEST_F(SaneAcquire, HangingHelperIsKilledAfterItsLimit) {
  SetSaneHelperProgram(BP_HANGING_SANE_HELPER);
  TWAIN_SetHideSourceUI(true);
  int ticks = 0;
  QTimer tick;
  // Counts every tick, window or not, since the check below is about the program's events during
  // the whole wait.
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(10);
  TCanceller canceller(Scanning);
  EXPECT_EQ(TWAIN_AcquireDibs(nullptr, 0), nullptr);
  EXPECT_EQ(TWAIN_GetDibCount(), 0);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_NE(testenv::Desktop().shown[0].text.find(ScannerNotResponding()), std::string::npos)
      << testenv::Desktop().shown[0].text;
  // Emptied so that the last check of this test sees just the messages of the second half.
  testenv::Desktop().shown.clear();
  // The program kept running its events while it waited.
  EXPECT_GT(ticks, 3);
  EXPECT_TRUE(Children().empty());

  // A helper that hangs on its exit is killed as well, without a message.
  SetSaneHelperProgram(BP_HANGING_SANE_HELPER);
  // Opening and closing the manager without a scan is enough to bring the helper to its exit.
  ASSERT_TRUE(TWAIN_OpenManager(nullptr));
  TWAIN_CloseManager(nullptr);
  TWAIN_UnloadManagerLibrary();
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

}  // namespace
