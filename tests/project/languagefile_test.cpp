#include "project/tags/languagefile.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/settings/storedtext.h"

namespace {

// A form with one component of each kind the language file reaches.
struct FixtureForm {
  FixtureForm() {
    form.setObjectName("TestForm");
    form.setWindowTitle("Test form");
    label = Make<QLabel>("Label1");
    label->setText("Name:");
    button = Make<QPushButton>("Button1");
    button->setText("OK");
    combo = Make<QComboBox>("ComboBox1");
    combo->addItems({"Red", "Green"});
    memo = Make<QPlainTextEdit>("Memo1");
    memo->setPlainText("first\nsecond\nthird\nfourth");
    listView = Make<QTreeWidget>("ListView1");
    listView->setHeaderLabels({"File", "Size"});
    radioGroup = Make<QGroupBox>("RadioGroup1");
    radioGroup->setTitle("Mode");
    for (const char* text : {"Fast", "Slow"}) {
      auto* radio = new QRadioButton(text, radioGroup);
      radios.push_back(radio);
    }
    edit = Make<QLineEdit>("Edit1");
    edit->setText("typed");
  }
  template <class T>
  T* Make(const char* name) {
    auto* widget = new T(&form);
    widget->setObjectName(name);
    return widget;
  }

  QWidget form;
  QLabel* label;
  QPushButton* button;
  QComboBox* combo;
  QPlainTextEdit* memo;
  QTreeWidget* listView;
  QGroupBox* radioGroup;
  std::vector<QRadioButton*> radios;
  QLineEdit* edit;
};

// Section and key names in another letter case than the form's names on purpose.
constexpr const char* kFixtureLanguageFile = R"([testform]
TestForm.Caption="Тестовая форма"
TestForm.Label1.Caption=Имя\nи фамилия:
TestForm.Label1.Hint=Две\nстроки
TestForm.Button1.Caption=" Да "
TestForm.Button1.Hint=Кнопка\nодна
testform.combobox1.items[0]="Красный"
TestForm.ComboBox1.items[1]=
TestForm.ComboBox1.items[2]=Лишний
TestForm.ComboBox1.Hint=Цвет
TestForm.Memo1.lines[0]=Первая
TestForm.Memo1.lines[1]=
TestForm.Memo1.lines[2]=fsdef
TestForm.Memo1.lines[3]=  "Четвертая" 
TestForm.Memo1.lines[9]=Лишняя
TestForm.ListView1.Columns[0].Caption=Файл
TestForm.ListView1.Columns[1].Caption=
TestForm.ListView1.Columns[2].Caption=Лишний
TestForm.RadioGroup1.Caption=Режим
TestForm.RadioGroup1.items[1]='Медленно'
TestForm.RadioGroup1.items[2]=Лишний
TestForm.Edit1.Caption=Не сюда
[OtherForm]
TestForm.Button1.Caption=Чужой
)";

class LanguageFileTest : public testing::Test {
 protected:
  // The file is stored in Windows-1251.
  void SetUp() override { ini.SetText(wintext::ToCp1251(kFixtureLanguageFile).TakeBytes()); }
  TMemIniFile ini;
  FixtureForm f;
};

TEST_F(LanguageFileTest, TranslatesTheFixtureForm) {
  ApplyLanguageFile({nullptr, &f.form}, &ini);

  EXPECT_EQ(f.form.windowTitle(), "Тестовая форма");
  // "\n" is a line break in labels only.
  EXPECT_EQ(f.label->text(), "Имя\nи фамилия:");
  EXPECT_EQ(f.label->toolTip(), "Две\nстроки");
  EXPECT_EQ(f.button->text(), " Да ");  // quotes keep the blanks
  EXPECT_EQ(f.button->toolTip(), "Кнопка\\nодна");
  EXPECT_EQ(f.combo->toolTip(), "Цвет");
  // Items: used as written (quotes too), empty values keep the item, keys beyond the count add
  // nothing.
  ASSERT_EQ(f.combo->count(), 2);
  EXPECT_EQ(f.combo->itemText(0), "\"Красный\"");
  EXPECT_EQ(f.combo->itemText(1), "Green");
  // Memo lines: an empty value empties the line; "fsdef" and a missing key keep it.
  // Quotes stay in lines.
  EXPECT_EQ(f.memo->toPlainText(), "Первая\n\nthird\n\"Четвертая\"");
  ASSERT_EQ(f.listView->columnCount(), 2);
  EXPECT_EQ(f.listView->headerItem()->text(0), "Файл");
  EXPECT_EQ(f.listView->headerItem()->text(1), "Size");
  EXPECT_EQ(f.radioGroup->title(), "Режим");
  EXPECT_EQ(f.radios[0]->text(), "Fast");
  EXPECT_EQ(f.radios[1]->text(), "'Медленно'");
  EXPECT_EQ(f.radioGroup->findChildren<QRadioButton*>().size(), 2);
  // An edit box has no caption.
  EXPECT_EQ(f.edit->text(), "typed");
}

// A caption, hint or line longer than a profile value is cut there: a control lays its text out
// on every paint.
using BoundedSaidLanguageFile = LanguageFileTest;

TEST_F(BoundedSaidLanguageFile, AHugeValueIsCutToAProfileValue) {
  const std::string huge(1u << 20, 'w');
  ini.WriteString("TestForm", "TestForm.Button1.Caption", huge);
  ini.WriteString("TestForm", "TestForm.Label1.Hint", huge);
  ini.WriteString("TestForm", "TestForm.Memo1.lines[0]", huge);
  ApplyLanguageFile({nullptr, &f.form}, &ini);
  EXPECT_EQ(f.button->text(), QString(int(kMaxProfileText), 'w'));
  EXPECT_EQ(f.label->toolTip(), QString(int(kMaxProfileText), 'w'));
  EXPECT_EQ(f.memo->toPlainText().split('\n').front(), QString(int(kMaxProfileText), 'w'));
}

TEST_F(LanguageFileTest, QuoteRemovalOfCaptions) {
  struct Case {
    const char* value;
    const char* caption;
  };
  const Case cases[] = {
      {"\" lead\"", " lead"},   {"\"", ""},
      {"plain", "plain"},       {"\"open", "open"},
      {"close\"", "close"},     {"a \"q\" b", "a \"q\" b"},
      {"'single'", "'single'"}, {"\"\"twice\"\"", "\"twice\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ini.WriteString("TestForm", "TestForm.Button1.Caption", c.value);
    ApplyLanguageFile({&f.form}, &ini);
    EXPECT_EQ(f.button->text(), c.caption);
  }
}

// A component that its owner translates is left alone; the owner reads its texts by name.
TEST_F(LanguageFileTest, ComponentsTranslatedElsewhereAreLeftToTheirOwner) {
  ApplyLanguageFile({&f.form}, &ini, [&](const QObject& object) { return &object == f.button; });
  EXPECT_EQ(f.button->text(), "OK");
  EXPECT_EQ(f.label->text(), "Имя\nи фамилия:");

  EXPECT_EQ(ComponentText(ini, "TestForm", "Button1", "Caption"), std::string(" Да "));
  EXPECT_EQ(ComponentText(ini, "TestForm", "ComboBox1", "Hint"), std::string("Цвет"));
  EXPECT_EQ(ComponentText(ini, "TestForm", "Edit1", "Hint"), std::nullopt);
  EXPECT_EQ(ComponentText(ini, "OtherForm", "Button1", "Caption"), std::nullopt);
}

TEST_F(LanguageFileTest, NoFileLeavesTheForm) {
  ApplyLanguageFile({&f.form}, nullptr);
  EXPECT_EQ(f.form.windowTitle(), "Test form");
  EXPECT_EQ(f.button->text(), "OK");
}

// A window is placed on the screen by its size before it shows: a translated window has the size
// its texts need at once, a caption deep in a tab page included, and does not grow later.
TEST(LanguageFile, ATranslatedWindowTakesItsNewSizeAtOnce) {
  QDialog window;
  window.setObjectName("Wide");
  auto* pages = new QTabWidget;
  auto* page = new QWidget;
  auto* caption = new QLabel("Short", page);
  caption->setObjectName("Caption1");
  (new QVBoxLayout(page))->addWidget(caption);
  pages->addTab(page, "Page");
  (new QVBoxLayout(&window))->addWidget(pages);
  window.ensurePolished();
  window.adjustSize();
  TMemIniFile ini;
  ini.SetText("[Wide]\r\nWide.Caption1.Caption=" + std::string(80, 'W') + "\r\n");

  ApplyLanguageFile({&window}, &ini);
  const QSize atOnce = window.size();
  EXPECT_GE(atOnce.width(), caption->sizeHint().width());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(window.size(), atOnce);
}

TEST(LanguageFile, OpensFromTheProgramFolder) {
  EXPECT_NE(OpenLanguageFile("Russian.ini"), nullptr);
  EXPECT_EQ(OpenLanguageFile("Missing.ini"), nullptr);
}

}  // namespace
