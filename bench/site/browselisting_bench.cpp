// The remote browser entering a folder of 20,000 entries (and of 1,000) on Debian's vsftpd on
// loopback: the listing fetched, parsed and shown as rows of the shown dialog, which then paints
// its list once; each round in a browser of its own. Beside it, the parse of the same listing
// alone (ListedEntries). Goals: 20,000 rows under 2 s and under 100 MB of peak growth. Then a
// folder whose listing has 1,000,000 lines (the test server's made-up lines), which the browser
// cuts at its bound: under 2 s and under 300 MB, beside the parse of the whole listing.
#include <malloc.h>
#include <sys/stat.h>
#include <QApplication>
#include <QDate>
#include <QTreeWidget>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/benchsupport.h"
#include "platform/ftp/ftpclient.h"
#include "site/browse/browseftpform.h"
#include "site/browse/ftplisting.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

using testenv::VsftpdTestServer;

// Where a folder is listed: the port and log-in of a server.
struct TServer {
  int Port;
  std::string User, Pass;
};

constexpr int kRounds = 5;
constexpr double kGoalMs = 2000;
constexpr double kGoalMB = 100;
constexpr double kHugeGoalMB = 300;
constexpr int kHugeLines = 1000000;

TFTPInfo Info(const TServer& server, const std::string& folder) {
  TFTPInfo info;
  info.FTPServer = "127.0.0.1";
  info.FTPport = server.Port;
  info.FTPuser = server.User;
  info.FTPpass = server.Pass;
  info.FTPbinary = true;
  info.FTPDir = folder;
  return info;
}

// A folder of files with names and sizes of a site's pages.
void MakeFolder(const std::string& home, const std::string& folder, int entries) {
  const std::string path = home + "/" + folder;
  mkdir(path.c_str(), 0755);
  for (int i = 0; i < entries; ++i)
    std::ofstream(path + "/page-" + std::to_string(i) + ".html") << std::string(i % 700, 'x');
}

// The whole listing, past the bounds the browser keeps to.
std::string FetchListing(const TServer& server, const std::string& folder) {
  TFtpClient client;
  client.Host = "127.0.0.1";
  client.Port = server.Port;
  client.Username = server.User;
  client.Password = server.Pass;
  client.MaxListLines = kHugeLines * 2;
  client.MaxListBytes = qint64(1) << 32;
  client.Connect();
  std::string listing = client.List(folder);
  client.Disconnect();
  return listing;
}

std::string MB(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", value);
  return text;
}

// One round: a browser shown and connected in the server's home (not timed), then a double click
// on the folder: its listing fetched, parsed and shown, and the list painted once.
bench::TRun ListOnce(const TServer& server, const std::string& folder, int entries) {
  TBrowseFTPFrm browser;
  browser.FInfo = Info(server, "");
  browser.show();
  browser.ConnectBtnClick();
  auto* list = browser.findChild<QTreeWidget*>("ListV");
  const auto found = list->findItems(QString::fromStdString(folder), Qt::MatchExactly);
  if (!browser.Connected() || found.isEmpty()) {
    std::fprintf(stderr, "the browser did not list the folder %s\n", folder.c_str());
    std::exit(1);
  }
  list->setCurrentItem(found.front());
  malloc_trim(0);  // what earlier rounds freed goes back to the system
  const bench::TRun run = bench::RunWarm([&] {
    browser.ListVDblClick();
    list->viewport()->repaint();
  });
  if (list->topLevelItemCount() != entries) {
    std::fprintf(stderr, "the browser listed %d of %d entries\n", list->topLevelItemCount(),
                 entries);
    std::exit(1);
  }
  return run;
}

// entries: the rows the browser shows; goalMB: the peak growth's goal (0: none).
void Measure(const TServer& server, const std::string& folder, int entries, double goalMB,
             const std::string& what) {
  const std::string listing = FetchListing(server, folder);
  const QDate today = QDate::currentDate();
  std::size_t parsed = 0;
  std::vector<double> ours, reference, ratios, peaks, parsePeaks;
  for (int round = 0; round < kRounds; ++round) {
    const bench::TRun run = ListOnce(server, folder, entries);
    malloc_trim(0);
    const bench::TRun parse = bench::RunWarm(
        [&] { parsed += ListedEntries(listing, today.year(), today.month(), today.day()).size(); });
    ours.push_back(run.seconds);
    reference.push_back(parse.seconds);
    ratios.push_back(run.seconds / parse.seconds);
    peaks.push_back(run.peakBytes);
    parsePeaks.push_back(parse.peakBytes);
  }
  bench::TPair pair;
  pair.ours.seconds = bench::Median(ours);
  pair.reference.seconds = bench::Median(reference);
  pair.ratio = bench::Median(ratios);
  bench::PrintMillisRow(what + ": listed and shown, beside the parse", pair);
  const double peakMB = bench::Median(peaks) / 1e6;
  const double parsePeakMB = bench::Median(parsePeaks) / 1e6;
  bench::PrintRow(what + ": peak growth", MB(peakMB), MB(parsePeakMB),
                  parsePeakMB > 0 ? peakMB / parsePeakMB : 0);
  if (goalMB == 0) return;
  bench::CheckMillis(what + " listed and shown", pair.ours.seconds, kGoalMs);
  bench::CheckAtMost(what + " peak growth, MB", peakMB, goalMB);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  auto server = std::make_unique<VsftpdTestServer>();
  if (!server->Started()) {
    std::fprintf(stderr, "vsftpd did not start: %s\n", server->Log().c_str());
    return 1;
  }
  MakeFolder(server->Home(), "small", 1000);
  MakeFolder(server->Home(), "large", 20000);
  // Every folder of this one lists 1,000,000 made-up lines after its own.
  testenv::FtpTestServer huge({"--listing-lines", std::to_string(kHugeLines)});
  if (!huge.Started()) {
    std::fprintf(stderr, "the test FTP server did not start\n");
    return 1;
  }
  MakeFolder(huge.Home(), "huge", 0);
  try {
    bench::PrintTitle("Remote browser listing a folder on vsftpd on loopback",
                      "the parse of the same listing (ListedEntries)");
    const TServer vsftpd{server->Port(), VsftpdTestServer::kUser, VsftpdTestServer::kPassword};
    Measure(vsftpd, "small", 1000, 0, "1000 entries");
    Measure(vsftpd, "large", 20000, kGoalMB, "20000 entries");
    const TServer python{huge.Port(), "user", "pass"};
    Measure(python, "huge", TFtpClient().MaxListLines, kHugeGoalMB,
            "1000000 listing lines (pyftpdlib)");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  server.reset();
  return bench::GoalsExitCode();
}
