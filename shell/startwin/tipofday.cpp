/*
 * Turns text lines into tips and shows them one at a time in a dialog. The constructor puts the
 * shipped lines into a hidden list; on show, FormShow has Parse split the list's lines into text,
 * link and caption and pick a random start, then steps on by one tip. That step is the same
 * tb2Click the next button runs, and it also keeps the link that a click on the label opens. The
 * close button stores the chosen mode and the time with the user, where TWindowLife::TipsDue reads
 * them.
 */
#include "shell/startwin/tipofday.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/random.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "shell/preview/browsertexts.h"

namespace {

// Empty fields are kept: "a||||c" gives "a", "" and "c". The rest behind the last separator is
// added too, so there is at least one field even for an empty line, and Parse can read fields[0]
// unchecked.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t at; (at = line.find("||", start)) != std::string::npos; start = at + 2)
    fields.push_back(line.substr(start, at - start));
  fields.push_back(line.substr(start));
  return fields;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains from is not
  // replaced again. from must not be empty, since it would match at every position.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
}

}  // namespace

void TTipOfDay::Parse(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitFields(line);
    if (fields[0].empty()) continue;
    TTip tip;
    tip.Text = fields[0];
    // A tip takes one line, so a break inside it is written as the two characters backslash and n.
    ReplaceAll(tip.Text, "\\n", "\n\r");
    if (fields.size() > 1) {
      tip.Link = fields[1];
      ReplaceAll(tip.Link, "URL=", "");
    }
    // A third field wins, even an empty one; then the default caption; then the link itself.
    // "Text||URL=x" gets the link x and the caption in DefUrlText.
    tip.LinkCaption = fields.size() > 2 ? fields[2] : DefUrlText.empty() ? tip.Link : DefUrlText;
    FTips.push_back(std::move(tip));
  }
  // FormShow calls Next before it shows a tip, so the first one seen follows this index: with ten
  // tips, a 9 here shows tip 0.
  FIndex = FTips.empty() ? 0 : core::Random(Count());
}

void TTipOfDay::Next() {
  // Without tips the modulo below would divide by zero.
  if (FTips.empty()) return;
  FIndex = (FIndex + 1) % Count();
}

std::vector<std::string> ShippedTips() {
  return {
      "Справка по программе открывается клавишей F1.||URL="_w + MakerHomeAddress() + "||"_w +
          "Открыть справку"_w,
      "Клавиша F6 проверяет HTML-код активной страницы."_w,
      "Сочетание Shift+Пробел разворачивает шаблон AutoText под курсором."_w,
      "Кнопка палитры тегов обрамляет выделенный текст своим тегом."_w,
      "Перетащите файл из дерева проекта на страницу, чтобы вставить ссылку на него."_w,
      "Консоль сценариев внизу окна выполняет команды по строке за раз."_w,
      "Панели инструментов включаются и выключаются в меню «Вид»."_w,
      "Последний проект открывается из окна приветствия одним щелчком."_w,
      "Команда «Вставить рисунок» сама определяет ширину и высоту картинки."_w,
      "Стиль редактора меняет цвета и шрифт сразу во всех открытых страницах."_w,
  };
}

TTipForm::TTipForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TipForm");
  setWindowTitle("Tip of the Day");
  auto* heading = new QLabel("Did you know...", this);
  heading->setObjectName("DidYouKnowLbl");
  QFont big = heading->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  heading->setFont(big);
  TipLbl = new QLabel("No tips, sorry.", this);
  TipLbl->setObjectName("TipLbl");
  TipLbl->setWordWrap(true);
  TipLbl->setMinimumSize(320, 90);
  TipLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  URLLbl = new QLabel(this);
  URLLbl->setObjectName("URLLbl");
  URLLbl->setCursor(Qt::PointingHandCursor);
  URLLbl->setToolTip("Click here!");
  URLLbl->setStyleSheet("color: blue; text-decoration: underline;");
  URLLbl->setVisible(false);
  // Holds the raw tip lines and stays hidden; FormShow parses whatever the list contains by then.
  Box = new QListWidget(this);
  Box->setObjectName("Box");
  Box->setVisible(false);
  for (const std::string& line : ShippedTips()) Box->addItem(wintext::ToQt(line));
  HowShowBox = new QComboBox(this);
  HowShowBox->setObjectName("HowShowBox");
  // The order is that of TODMode, which is stored as this index: TipsDue takes 0 as always and 1
  // as once per day, while 2 is never due.
  HowShowBox->addItems({"Always show tips at startup", "Show tips at startup only once per day",
                        "Never show tips at startup"});
  NextBtn = new QPushButton("Next Tip", this);
  NextBtn->setObjectName("tb2");
  CloseBtn = new QPushButton("Close", this);
  CloseBtn->setObjectName("tb1");
  CloseBtn->setDefault(true);
  // Parse settles the captions, so this has to be set before the first show.
  TipOfDay.DefUrlText = "Click here for more details...";

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(HowShowBox, 1);
  buttons->addWidget(NextBtn);
  buttons->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(TipLbl, 1);
  layout->addWidget(URLLbl);
  layout->addLayout(buttons);
  connect(NextBtn, &QPushButton::clicked, this, [this] { tb2Click(); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { tb1Click(); });
  connect(URLLbl, &QLabel::linkActivated, this, [this] { URLLblClick(); });
}

void TTipForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TTipForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  // With an empty list the label's placeholder text becomes the only tip.
  if (Box->count() == 0) Box->addItem(TipLbl->text());
  if (Program().SysUser) HowShowBox->setCurrentIndex(Program().SysUser->TODMode);
  std::vector<std::string> lines;
  for (int i = 0; i < Box->count(); ++i) lines.push_back(wintext::FromQt(Box->item(i)->text()));
  TipOfDay.Parse(lines);
  tb2Click();
}

void TTipForm::tb2Click() {
  TipOfDay.Next();
  // Current indexes the vector unchecked, so it may be called only when there is a tip.
  if (TipOfDay.Count() == 0) return;
  const TTip& tip = TipOfDay.Current();
  TipLbl->setText(wintext::ToQt(tip.Text));
  FLink = tip.Link;
  // The "#" only makes the label emit linkActivated; URLLblClick opens FLink instead. Escaping
  // keeps a caption with < or & from being read as markup.
  URLLbl->setText("<a href=\"#\">" + wintext::ToQt(tip.LinkCaption).toHtmlEscaped() + "</a>");
  URLLbl->setVisible(!tip.Link.empty());
}

void TTipForm::URLLblClick() {
  if (!FLink.empty()) desktop::Get().OpenDocument(FLink, "", "");
}

void TTipForm::tb1Click() {
  // Runs for the close button alone; Escape leaves mode and date as they were. TipsDue compares
  // whole days, so in mode 1 a date of 100.6 makes the tips due again from 101.0.
  if (TSysUser* user = Program().SysUser) {
    user->TODMode = HowShowBox->currentIndex();
    user->TODDate = Now();
  }
  accept();
}
