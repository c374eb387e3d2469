/*
 * A test sets lines and options on the print object, prints, and then calls the readers. Each
 * reader runs its tool on the file again, so it sees the latest print. They give back text, word
 * boxes in points or an image of one page.
 */
#pragma once
// Prints to a PDF file in a temporary folder and reads the pages back with poppler's tools.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "editor/print/codeeditprint.h"
#include "tests/support/test_fonts.h"

class PrintPdfFixture : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running without a folder to print to.
    ASSERT_TRUE(dir.isValid());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path());
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    print.SetPrinter(&printer);
    print.SetFont(QFont(testfonts::Fixed(), 10));
    print.Highlight = false;
  }

  QString Path() const { return dir.filePath("out.pdf"); }

  void SetLines(const std::vector<std::string>& lines) { print.SetLines(lines); }

  // stdout of a poppler tool run on the PDF; fails the test when it does not finish.
  static std::string Run(const QString& program, QStringList args) {
    QProcess process;
    process.start(program, args);
    // A program that cannot start also ends up here. The failure is not fatal: the caller gets an
    // empty string and goes on.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
      ADD_FAILURE() << program.toStdString()
                    << " failed: " << process.readAllStandardError().toStdString();
      process.kill();
      process.waitForFinished(5000);
      return {};
    }
    return process.readAllStandardOutput().toStdString();
  }

  void TearDown() override {
    // The variable holds the path to copy the PDF to before the folder is removed. QFile::copy
    // does not overwrite, so of several tests the first file stays.
    if (qEnvironmentVariableIsSet("BP_KEEP_PDF"))
      QFile::copy(Path(), qEnvironmentVariable("BP_KEEP_PDF"));
  }

  int PdfPages() {
    std::string info = Run("pdfinfo", {Path()});
    size_t at = info.find("Pages:");
    // Skips the six characters of "Pages:"; stoi passes over the blanks after it. The result is -1
    // when the tool gave no page count.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }

  // The page's text laid out as printed; all pages with page 0.
  std::string PageText(int page = 0, bool layout = true) {
    QStringList args;
    if (layout) args << "-layout";
    // The same number as first and last page limits the output to that page.
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    return Run("pdftotext", args << Path() << "-");
  }

  struct TWordBox {
    std::string Word;
    double XMin, YMin, XMax, YMax;  // points
  };

  // The words of a page (all pages with page 0) with their boxes.
  std::vector<TWordBox> WordBoxes(int page = 0) {
    static const std::regex kWord(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QStringList args{"-bbox"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    std::string bbox = Run("pdftotext", args << Path() << "-");
    std::vector<TWordBox> boxes;
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), kWord);
         it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      // Group 5 is the word and groups 1 to 4 are its edges, in the order of the struct's fields.
      boxes.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return boxes;
  }

  QImage Render(int page, int dpi) {
    QString prefix = dir.filePath("page");
    // With -singlefile the image is named page.png with no page number added, so the next call
    // replaces it.
    Run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                     QString::number(page), "-singlefile", Path(), prefix});
    return QImage(prefix + ".png");
  }

  // Members are destroyed in reverse order: the print object goes before the printer it was given,
  // and the folder goes last, once the file in it is no longer in use.
  QTemporaryDir dir;
  QPrinter printer{QPrinter::HighResolution};
  TCodeEditPrint print;
};
