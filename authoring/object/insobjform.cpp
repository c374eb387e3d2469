/*
 * Collects the properties of an embedded object in a dialog and inserts the resulting tag pair
 * through the shell. The element name given at construction decides which controls are shown,
 * which attribute carries the address and how some flags are written. Address and plugin histories
 * are loaded by the constructor, extended on OK and saved by the destructor. The style text comes
 * from a separate dialog and waits in a field until the tag is built.
 */
#include "authoring/object/insobjform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "authoring/common/dialogframe.h"
#include "authoring/stylebuilder/stylesubdialog.h"
#include "authoring/tagdialogs/tagattributes.h"
#include "controls/bookmarks/addresspopup.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/tags/languagefile.h"
#include "shellapi/shellservices.h"

namespace {

QComboBox* EditableBox(const char* name, const std::vector<std::string>& items) {
  auto* box = Named(new QComboBox, name);
  box->setEditable(true);
  for (const std::string& item : items) box->addItem(wintext::ToQt(item));
  // Qt selects the first item when a combo box gets its first entry; without this the top history
  // or MIME entry would end up in the tag unasked.
  box->setEditText("");
  return box;
}

}  // namespace

TInsObjForm::TInsObjForm(const std::string& element, QWidget* parent)
    : QDialog(parent), FElement(element) {
  setObjectName("InsObjForm");
  setWindowTitle("Insert object dialog");
  // Each history is read on its own: a missing one leaves the other.
  FAddresses.Load();
  FPlugins.Load();
  Address = new TAddressRow(this);
  Address->SetEntries(FAddresses.Entries);
  std::vector<std::string> mimeTypes;
  // Without AppOnwer the list stays empty, but a MIME type can still be typed.
  if (Program().AppOnwer) mimeTypes = Program().AppOnwer->FilesOpt.GetAllMimeList();
  MimeBox = EditableBox("MimeBox", mimeTypes);
  PluginBox = EditableBox("PluginBox", FPlugins.Entries);
  // The popup belongs to the address row and serves the plugin box too; the callback puts the URL
  // it receives into this box instead of the address field.
  Address->Popup->ShareWith(
      PluginBox, [this](const std::string& url) { PluginBox->setEditText(wintext::ToQt(url)); });
  SpeedButton2 = Named(new QPushButton("..."), "SpeedButton2");
  AutoChk = Named(new QCheckBox("Auto-run"), "AutoChk");
  HideChk = Named(new QCheckBox("In&visible"), "HideChk");
  CSSChk = Named(new QCheckBox("Mor&e properties (CSS)"), "CSSChk");
  SpeedButton1 = Named(new QPushButton("Style Builder..."), "SpeedButton1");
  CSSClassEd = Named(new QLineEdit, "CSSClassEd");
  IdEd = Named(new QLineEdit, "IdEd");
  AndNameChk = Named(new QCheckBox("Repeat ID as &NAME"), "AndNameChk");
  TitleEd = Named(new QLineEdit, "TitleEd");
  HeightEd = Named(new QLineEdit, "HeightEd");
  WidthEd = Named(new QLineEdit, "WidthEd");

  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(Address->URLEd, 1);
  addressRow->addWidget(Address->SelectUrlBtn);
  auto* pluginRow = new QHBoxLayout;
  pluginRow->addWidget(PluginBox, 1);
  pluginRow->addWidget(SpeedButton2);
  auto* flags = new QHBoxLayout;
  flags->addWidget(AutoChk);
  flags->addWidget(HideChk);
  auto* fields = new QFormLayout;
  fields->addRow("&URI type:", Address->TypeBox);
  AddBuddyRow(fields, "&Address:", Address->URLEd, addressRow);
  fields->addRow("&MIME type:", MimeBox);
  AddBuddyRow(fields, "&Plugin URL:", PluginBox, pluginRow);
  fields->addRow(flags);
  fields->addRow(CSSChk, SpeedButton1);
  fields->addRow("CSS &Class:", CSSClassEd);
  fields->addRow("CSS/DOM &ID:", IdEd);
  fields->addRow("", AndNameChk);
  fields->addRow("&Tooltip:", TitleEd);
  fields->addRow("Hei&ght:", HeightEd);
  fields->addRow("&Width:", WidthEd);
  const TDialogFrame frame = LayOutTagDialog(*this, QString(10, ' ') + wintext::ToQt(FElement), "",
                                             fields, [] { return 1080; });
  // The title panel and the buttons are created by the layout call, so they can be connected only
  // from here on.
  TitlePanel = frame.TitlePanel;
  OkBtn = frame.OkBtn;
  CancelBtn = frame.CloseBtn;
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn = frame.HelpBtn;
  connect(OkBtn, &QPushButton::clicked, this, &TInsObjForm::OkBtnClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TInsObjForm::StyleBuilderClick);
  connect(SpeedButton2, &QPushButton::clicked, this, &TInsObjForm::SpeedButton2Click);
  ApplyLanguageFile({this}, Program().LanguageIni);
  // Keep these conditions in step with BuildOpenTag, which passes an empty PLUGINSPAGE for APPLET.
  // AutoChk starts unchecked, so where it is hidden AUTOSTART stays empty.
  PluginBox->setVisible(FElement != "APPLET");
  SpeedButton2->setVisible(FElement != "APPLET");
  AutoChk->setVisible(FElement == "EMBED");
}

// Saving here covers closing by Cancel as well as by OK; entries are added only in OkBtnClick, so
// cancelling adds nothing.
TInsObjForm::~TInsObjForm() {
  FAddresses.Save();
  FPlugins.Save();
}

bool TInsObjForm::IsNewURL(const std::string& text) const {
  return IsNewComboText(text, FAddresses.Entries);
}

bool TInsObjForm::IsNewPlugin(const std::string& text) const {
  return IsNewComboText(text, FPlugins.Entries);
}

void TInsObjForm::SpeedButton2Click() {
  desktop::FileDialog dialog;
  dialog.Filter = "Ярлыки Интернета|*.url|"_w;
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  // The field receives the address taken from the chosen shortcut, not the path of the shortcut
  // file. A cancelled choice comes back empty and leaves the field as it was.
  if (!chosen.empty()) PluginBox->setEditText(wintext::ToQt(ShortcutAddress(chosen.front())));
}

// The result comes back in request.StyleText and replaces FStyle even when it is empty. A
// non-empty style ticks CSSChk, since BuildOpenTag ignores FStyle while that box is off; an empty
// one leaves the tick unchanged.
void TInsObjForm::StyleBuilderClick() {
  TStyleSubDialog request;
  request.Caller = TStyleSubDialog::TCaller::Object;
  request.TagText = FElement;
  RunStyleSubDialog(request);
  FStyle = request.StyleText;
  if (!FStyle.empty()) CSSChk->setChecked(true);
}

// The address attribute is DATA unless a case below overrides it. For OBJECT the MIME text
// decides: application/pdf gives CLASSID, image/png keeps DATA. The MIME test ignores case, but
// FElement must be in capitals to match.
std::string TInsObjForm::BuildOpenTag() const {
  std::string source = "DATA";
  if (FElement == "EMBED") source = "SRC";
  if (FElement == "APPLET") source = "CODE";
  if (FElement == "OBJECT" && MimeBox->currentText().toLower().contains("application"))
    source = "CLASSID";
  // Three outcomes: "True" when ticked, an explicit "False" for an unticked EMBED, and an empty
  // value for other elements.
  std::string hidden;
  if (HideChk->isChecked())
    hidden = "True";
  else if (FElement == "EMBED")
    hidden = "False";
  const std::string id = Text(IdEd);
  // For EMBED with the address a.mid the tag opens with SRC="a.mid", followed by the common
  // attributes in the order listed. STYLE depends on the tick and not on FStyle alone, so
  // unticking CSSChk suppresses a style without losing it. NAME repeats the ID text only when
  // AndNameChk is ticked.
  return "<" + FElement + " " + source + "=\"" + Address->Address() + "\"" +
         CommonAttributes({{"AUTOSTART", AutoChk->isChecked() ? "True" : ""},
                           {"HIDDEN", hidden},
                           {"TYPE", Text(MimeBox)},
                           {"PLUGINSPAGE", FElement == "APPLET" ? "" : Text(PluginBox)},
                           {"STYLE", CSSChk->isChecked() ? FStyle : ""},
                           {"CLASS", Text(CSSClassEd)},
                           {"ID", id},
                           {"NAME", AndNameChk->isChecked() ? id : ""},
                           {"TITLE", Text(TitleEd)},
                           {"HEIGHT", Text(HeightEd)},
                           {"WIDTH", Text(WidthEd)}}) +
         ">";
}

// With no shell nothing is inserted, yet the histories still grow and the dialog closes as
// accepted. The button is connected only to this slot, so accept must be called here. The history
// gets the text of the edit field, whereas the tag uses what Address() returns.
void TInsObjForm::OkBtnClick() {
  if (Shell()) Shell()->InsertTagPair(BuildOpenTag(), "</" + FElement + ">", 2, 0, true);
  if (const std::string address = Text(Address->URLEd); !address.empty()) FAddresses.Add(address);
  if (const std::string plugin = Text(PluginBox); !plugin.empty()) FPlugins.Add(plugin);
  accept();
}

// The form lives on the stack, so its destructor has saved both histories by the time the caller
// receives the modal result.
int RunObjectDialog(const std::string& element) {
  TInsObjForm form(element);
  return desktop::Get().RunModal(form);
}
