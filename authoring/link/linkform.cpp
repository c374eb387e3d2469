/*
 * Shows the link dialog and turns its fields into an anchor element in the active page. The
 * constructor lays out the controls, loads the address history and offers it in the address row.
 * OkBtnClick inserts what BuildOpenTag returns, records the address and closes. FHistory is shared
 * by these steps: the constructor extends it, OkBtnClick adds to it and cuts it, and the
 * destructor saves it, after a cancel as well.
 */
#include "authoring/link/linkform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "authoring/common/dialogframe.h"
#include "authoring/tagdialogs/tagattributes.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"

namespace {
// The length the history is cut to once an address has been added.
constexpr std::size_t kKept = 30;
}  // namespace

TLinkForm::TLinkForm(QWidget* parent) : QDialog(parent) {
  setObjectName("LinkForm");
  setWindowTitle("Create link dialog");
  Address = new TAddressRow(this);
  TextEd = Named(new QLineEdit, "TextEd");
  TargetBox = Named(new QComboBox, "TargetBox");
  TargetBox->setEditable(true);
  CSSClassEd = Named(new QLineEdit, "CSSClassEd");
  IdEd = Named(new QLineEdit, "IdEd");
  AndNameChk = Named(new QCheckBox("Repeat ID as &NAME"), "AndNameChk");
  TitleEd = Named(new QLineEdit, "TitleEd");

  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(Address->URLEd, 1);
  addressRow->addWidget(Address->SelectUrlBtn);
  auto* fields = new QFormLayout;
  fields->addRow("&URI type:", Address->TypeBox);
  AddBuddyRow(fields, "&Address:", Address->URLEd, addressRow);
  fields->addRow("&Link text:", TextEd);
  fields->addRow("Ta&rget:", TargetBox);
  fields->addRow("CSS &Class:", CSSClassEd);
  fields->addRow("CSS/DOM &ID:", IdEd);
  fields->addRow("", AndNameChk);
  fields->addRow("&Tooltip:", TitleEd);
  const TDialogFrame frame =
      LayOutTagDialog(*this, "          A", QString::fromUtf8("Укажите свойства ссылки"), fields,
                      [] { return 1050; });
  TitlePanel = frame.TitlePanel;
  OkBtn = frame.OkBtn;
  CloseBtn = frame.CloseBtn;
  HelpBtn = frame.HelpBtn;
  connect(OkBtn, &QPushButton::clicked, this, &TLinkForm::OkBtnClick);

  FHistory.Load();
  const std::string own = StripUrlProtocol(Program().CurrentUser->URL);
  // The fixed addresses go to the end of the loaded list, so 30 entries can become 32. Each is
  // compared with the list as it stands by then, and an empty address of the user is skipped.
  for (const std::string& fixed : {own, std::string(kMakerSite)})
    if (!fixed.empty() && IsNewURL(fixed)) FHistory.Entries.push_back(fixed);
  // Must follow the loop above, or the address row would not offer the fixed addresses.
  Address->SetEntries(FHistory.Entries);
  FormShow();
}

TLinkForm::~TLinkForm() { FHistory.Save(); }

bool TLinkForm::IsNewURL(const std::string& text) const {
  return IsNewComboText(text, FHistory.Entries);
}

// Fills the targets anew, the frames of the project first and then the four reserved names of
// HTML. Clearing the box first lets this run again without doubling them.
void TLinkForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  TargetBox->clear();
  if (const TProject* project = Program().CurrentProject)
    for (const std::string& frame : project->FrameList) TargetBox->addItem(wintext::ToQt(frame));
  for (const char* target : {"_top", "_blank", "_parent", "_self"}) TargetBox->addItem(target);
  // An empty combo box makes its first added item current, so without this line a new link would
  // start with a target.
  TargetBox->setEditText("");
}

// Returns more than the tag: the link text is appended behind it, so the caller adds only the
// closing tag. With the box checked, an ID of "top" is written as both ID and NAME.
std::string TLinkForm::BuildOpenTag() const {
  const std::string id = Text(IdEd);
  return "<A" +
         CommonAttributes({{"CLASS", Text(CSSClassEd)},
                           {"ID", id},
                           {"NAME", AndNameChk->isChecked() ? id : ""},
                           {"TITLE", Text(TitleEd)},
                           {"TARGET", Text(TargetBox)}}) +
         " HREF=\"" + Address->Address() + "\">" + Text(TextEd);
}

void TLinkForm::OkBtnClick() {
  if (Shell() && Shell()->ActiveEditor()) {
    // The link replaces the selection; the caret goes past "</A>" after a link text.
    Shell()->InsertTagPair(BuildOpenTag(), "</A>", 2, 0, false);
    if (!Text(TextEd).empty()) Shell()->MoveCaretBy(4, 0);
  }
  // The history gets the text of the field, not the result of Address() that went into the tag.
  const std::string address = Text(Address->URLEd);
  if (!address.empty() && FHistory.Add(address) && FHistory.Entries.size() > kKept)
    FHistory.Entries.resize(kKept);  // the two fixed addresses may stand beyond the limit
  accept();
}

// The form lives on the stack, so the history is saved before the caller gets the result.
int RunLinkDialog(const std::string& text) {
  TLinkForm form;
  SetText(form.TextEd, text);
  return desktop::Get().RunModal(form);
}
