/*
 * Shows the spell settings and applies each edit to the configuration at once; OK only closes the
 * dialog. The constructor builds the widgets without texts, and ConfigurationAvailable, called
 * back by the control object, sets captions, visibility and layout and then fills in the values.
 * The Fill methods copy from the configuration to the widgets, and the signal handlers copy the
 * other way. The filling_ flag separates the two directions, so that values set by code are not
 * taken for the user's edits.
 */
#include "spell/dialogs/configdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "platform/text/wintext.h"
#include "spell/dialogs/dialogctrl.h"
#include "spell/dialogs/dialogscale.h"

namespace {

constexpr int kOptionBoxes = 10, kOptionStep = 16;
constexpr int kBrowseRow = -1;  // the row that adds a dictionary folder

}  // namespace

TSpellCheckConfigDialog::TSpellCheckConfigDialog(QWidget* owner)
    : QDialog(owner), control_(new TConfigurationDialogCtrl(this)) {
  resize(320, 397);
  OptionsGroup = new QGroupBox(this);
  OptionsGroup->setGeometry(8, 8, 305, 185);
  for (int i = 0; i < kOptionBoxes; ++i) {
    auto* box = new QCheckBox(OptionsGroup);
    box->setGeometry(8, 16 + i * kOptionStep, 289, 17);
    // The option is looked up when the box is toggled, not bound here, because FillOptions decides
    // which option a box stands for and may change it on a later fill.
    connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
      if (filling_) return;
      auto option = static_cast<TSpellOption>(box->property("option").toInt());
      control_->Config()->SetOption(option, on);
    });
    Options.push_back(box);
  }
  DictionariesGroup = new QGroupBox(this);
  DictionariesGroup->setGeometry(8, 200, 305, 161);
  MainDictionaries = new QTreeWidget(DictionariesGroup);
  MainDictionaries->setGeometry(8, 16, 289, 97);
  MainDictionaries->setColumnCount(2);
  MainDictionaries->setRootIsDecorated(false);
  MainDictionaries->setSelectionMode(QAbstractItemView::NoSelection);
  MainDictionaries->header()->setSectionsClickable(false);
  connect(MainDictionaries, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item) { MainDictionariesChange(item); });
  CustomLabel = new QLabel(DictionariesGroup);
  CustomLabel->move(8, 117);
  CustomCombo = new QComboBox(DictionariesGroup);
  CustomCombo->setGeometry(8, 132, 169, 21);
  CustomLabel->setBuddy(CustomCombo);
  // The activated signal comes only from a user's choice, not from setCurrentIndex, so
  // FillCustomCombo can run without the filling_ guard.
  connect(CustomCombo, &QComboBox::activated, this, [this](int index) {
    control_->Config()->SetActiveCustom(wintext::FromQt(CustomCombo->itemText(index)));
  });
  DictionariesButton = new QPushButton(DictionariesGroup);
  DictionariesButton->setGeometry(192, 130, 105, 23);
  connect(DictionariesButton, &QPushButton::clicked, this, [this] {
    control_->Do([this](TSpellCheckerBase& s) { s.ShowCustomDictionariesDialog(this); });
    // The other dialog may have changed the files or the active one, so the box is read anew.
    FillCustomCombo();
  });
  ResetButton = new QPushButton(this);
  ResetButton->setGeometry(8, 368, 100, 23);
  connect(ResetButton, &QPushButton::clicked, this, [this] {
    control_->Config()->ResetToDefaults();
    // The widgets don't follow the configuration by themselves, so they are filled again after the
    // reset.
    Fill();
  });
  HelpButton = new QPushButton(this);
  HelpButton->setGeometry(157, 368, 75, 23);
  connect(HelpButton, &QPushButton::clicked, this,
          [this] { control_->ShowHelp(&TSpellCheckerBase::helpCtxConfigDialog); });
  OK = new QPushButton(this);
  OK->setGeometry(238, 368, 75, 23);
  OK->setDefault(true);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  control_->onConfigurationAvailable = [this] { ConfigurationAvailable(); };
}

void TSpellCheckConfigDialog::ConfigurationAvailable() {
  const TConfigurationDialogCtrl& c = *control_;
  setWindowTitle(c.Caption(lsSpellingOptions));
  OptionsGroup->setTitle(c.Caption(lsDlgOptionsLabel));
  DictionariesGroup->setTitle(c.Caption(lsDlgDictionariesLabel));
  MainDictionaries->setHeaderLabels({c.Caption(lsDlgName), c.Caption(lsDlgFilename)});
  CustomLabel->setText(c.Caption(lsDlgCustomDictionary));
  CustomLabel->adjustSize();
  DictionariesButton->setText(c.Caption(lsDlgDictionaries));
  ResetButton->setText(c.Caption(lsDlgResetDefaults));
  OK->setText(c.Caption(lsDlgOK));
  DictionariesButton->setVisible(c.Visible(sdcCustomDictionaries));
  CustomCombo->setVisible(c.Visible(sdcCustomDictionary));
  CustomLabel->setVisible(c.Visible(sdcCustomDictionary));
  ResetButton->setVisible(c.Visible(sdcResetDefaults));
  OK->setVisible(c.Visible(sdcConfigOK));
  c.SetUpHelpButton(HelpButton, &TSpellCheckerBase::helpCtxConfigDialog);
  DictionariesButton->setEnabled(c.Enabled(sdcCustomDictionaries));
  CustomCombo->setEnabled(c.Enabled(sdcCustomDictionary));
  ResetButton->setEnabled(c.Enabled(sdcResetDefaults));
  OK->setEnabled(c.Enabled(sdcConfigOK));
  // With the whole custom row gone, the list grows from 97 to 137 high and ends at 153, inside the
  // group's height of 161.
  if (!c.Visible(sdcCustomDictionaries) && !c.Visible(sdcCustomDictionary))
    MainDictionaries->resize(289, 153 - 16);
  // Without OK and Help the group reaches down to 391, the lower edge of the button row (368 +
  // 23).
  if (!c.Visible(sdcConfigOK) && HelpButton->isHidden()) DictionariesGroup->resize(305, 391 - 200);
  // Must come before the count below, since FillOptions shows and hides the boxes that are
  // counted.
  Fill();
  // The test is isHidden, not isVisible: before the dialog is on screen isVisible is false for all
  // boxes, even those that will appear.
  int spare =
      kOptionBoxes - static_cast<int>(std::count_if(Options.begin(), Options.end(),
                                                    [](QCheckBox* b) { return !b->isHidden(); }));
  // Seven boxes in use leave three spare, so shrink is 48: the options group becomes 137 high, the
  // dictionaries group moves up to 152, the buttons to 320, and the dialog is 349 high.
  int shrink = spare * kOptionStep;
  OptionsGroup->resize(305, 185 - shrink);
  DictionariesGroup->move(8, 200 - shrink);
  for (QPushButton* b : {ResetButton, HelpButton, OK}) b->move(b->x(), 368 - shrink);
  setFixedSize(320, 397 - shrink);
  // The positions above are in unscaled units, so scaling comes after them, and the room for the
  // reset button is measured only afterwards.
  ScaleToFont(this);
  // A long caption may take the room of a hidden Help button.
  const int room = (HelpButton->isHidden() ? OK->x() : HelpButton->x()) - 6 - ResetButton->x();
  // In unscaled units the room is 143 with Help shown (157 - 6 - 8) and 224 without it, against a
  // present width of 100. std::clamp needs room to be no less than that width.
  ResetButton->resize(std::clamp(ResetButton->sizeHint().width(), ResetButton->width(), room),
                      ResetButton->height());
}

void TSpellCheckConfigDialog::Fill() {
  // Creating rows and setting check marks raises the same signals as a user's click; the handlers
  // return early while this is set.
  filling_ = true;
  FillMainDictionaries();
  FillCustomCombo();
  FillOptions();
  filling_ = false;
}

void TSpellCheckConfigDialog::FillOptions() {
  TSpellConfig* config = control_->Config();
  size_t next = 0;
  // Walks the options in numeric order and gives each available one the next free box. With more
  // available options than boxes, the later ones are not shown.
  for (int o = soLiveSpelling; o <= soUser4 && next < Options.size(); ++o) {
    auto option = static_cast<TSpellOption>(o);
    if (!HasOption(control_->AvailableOptions(), option)) continue;
    QCheckBox* box = Options[next++];
    box->setProperty("option", o);
    box->setText(wintext::ToQt(control_->OptionCaption(option)));
    box->setChecked(HasOption(config->Options(), option));
    box->show();
  }
  for (; next < Options.size(); ++next) Options[next]->hide();
}

void TSpellCheckConfigDialog::FillMainDictionaries() {
  MainDictionaries->clear();
  TSpellConfig* config = control_->Config();
  std::vector<std::string> files;
  control_->Do([&](TSpellCheckerBase& s) { files = s.MainDictionaryFiles(); });
  for (const std::string& file : files) {
    // Stays as the title when the dictionary can't be opened, so the file still gets a row and can
    // be unticked.
    std::string title = "???";
    control_->Do([&](TSpellCheckerBase& s) {
      if (auto d = s.OpenMainDictionary(file)) title = d->Title();
    });
    auto* item = new QTreeWidgetItem(MainDictionaries, {wintext::ToQt(title), wintext::ToQt(file)});
    bool used = config->MainDictionaries().Contains(file);
    item->setCheckState(0, used ? Qt::Checked : Qt::Unchecked);
    // Column 0 remembers the check state last applied, and column 1 the file name.
    // MainDictionariesChange compares with the first and passes the second to the list.
    item->setData(0, Qt::UserRole, used);
    item->setData(1, Qt::UserRole, wintext::ToQt(file));
  }
  if (control_->Visible(sdcMainDictFolderBrowse)) {
    auto* browse =
        new QTreeWidgetItem(MainDictionaries, {control_->Caption(lsDlgBrowseForMain), ""});
    browse->setCheckState(0, Qt::Unchecked);
    browse->setData(0, Qt::UserRole, false);
    // Other rows have no value in this role and read as 0, so -1 identifies this row alone.
    browse->setData(0, Qt::UserRole + 1, kBrowseRow);
  }
  MainDictionaries->resizeColumnToContents(0);
}

void TSpellCheckConfigDialog::FillCustomCombo() {
  CustomCombo->clear();
  std::vector<std::string> files;
  control_->Do([&](TSpellCheckerBase& s) { files = s.CustomDictionaryFiles(); });
  for (const std::string& f : files) CustomCombo->addItem(wintext::ToQt(f));
  std::string active;
  // The stored name may hold macros, so it is expanded before being compared with the listed
  // files.
  control_->Do([&](TSpellCheckerBase& s) { active = s.ExpandPath(s.Config().ActiveCustom()); });
  // MatchFixedString ignores case. When no entry matches, findText gives -1 and the box shows no
  // selection.
  CustomCombo->setCurrentIndex(CustomCombo->findText(wintext::ToQt(active), Qt::MatchFixedString));
}

void TSpellCheckConfigDialog::MainDictionariesChange(QTreeWidgetItem* item) {
  if (filling_) return;
  bool checked = item->checkState(0) == Qt::Checked;
  // itemChanged is raised for other item data too, so only a check state that differs from the
  // remembered one counts as an edit.
  if (checked == item->data(0, Qt::UserRole).toBool()) return;
  if (item->data(0, Qt::UserRole + 1).toInt() == kBrowseRow) {
    // The row acts as a button: its tick is taken back at once, and the flag keeps that from being
    // handled as another change.
    filling_ = true;
    item->setCheckState(0, Qt::Unchecked);
    filling_ = false;
    // The list is filled anew, which must not happen while the row reports its change.
    QTimer::singleShot(0, this, [this] {
      // Passing the dialog as context to the timer means this doesn't run once the dialog is
      // destroyed.
      control_->Do([this](TSpellCheckerBase& s) { s.ShowAddDictionaryDir(this); });
      filling_ = true;
      FillMainDictionaries();
      filling_ = false;
    });
    return;
  }
  // Stored before the list is edited. This call raises itemChanged again, and the nested call
  // returns because the states now agree; otherwise the file would be added twice.
  item->setData(0, Qt::UserRole, checked);
  std::string file = wintext::FromQt(item->data(1, Qt::UserRole).toString());
  TConfigList& list = control_->Config()->MainDictionaries();
  if (checked)
    list.Add(file);
  else
    list.Remove(file);
}
