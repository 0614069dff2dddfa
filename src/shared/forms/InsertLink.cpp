/*
 * Implements the link dialog. ShowMe clears the fields; for a file link it first passes
 * CheckRootDir and a file dialog, and GetRelativePath turns the chosen file into a web path from
 * the data file's folder. It then runs the dialog through RunModal and, on OK, builds an anchor
 * from the path, the optional target and the link text. CheckRootDir and btnPictureClick share two
 * members: FDataFileName, which ShowMe sets, and FRootDirAsked, which lets the folder question
 * appear once per dialog object. The constructor registers the dialog as frmInsertLink, and the
 * destructor clears that pointer only while it still points here.
 */
#include "shared/forms/InsertLink.h"

#include "platform/core/TextCodec.h"
#include "shared/forms/MainFormBase.h"

#include "shared/core/HelpContexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/forms/PictureLibrary.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Widgets.h"
#include "shared/core/FileFunctions.h"
#include "shared/core/StringFunctions.h"

using tavrel::platform;

// Set by the constructor and cleared by the destructor of the same dialog; other windows reach the
// dialog through this pointer.
TfrmInsertLink* frmInsertLink = nullptr;

namespace {
constexpr int kHelpContext = kHelpLink;
// Link text that ShowMe uses when defaultLinkText is empty.
const char* const kClickHere = "Click here";

// A typed address or target as the value of a double-quoted attribute: a
// quote would end it, and a bracket would end the tag for anything that
// scans tags by their brackets.  A browser reads the value back as typed; a
// held letter ("&#960;") and the teacher's own references stay as they are.
std::string LinkAttribute(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  // Example: page"1>.htm becomes page&quot;1&gt;.htm, while an ampersand passes through unchanged.
  for (char c : s) {
    if (c == '"')
      out += "&quot;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}
}  // namespace

TfrmInsertLink::TfrmInsertLink(QWidget* parent) : QDialog(parent) {
  setObjectName("frmInsertLink");
  setWindowTitle("Insert Link");
  setModal(true);

  editPath = new tavrel::TEdit(this, "editPath");
  editPath->setMinimumWidth(320);
  cmbTarget = new QComboBox(this);
  cmbTarget->setObjectName("cmbTarget");
  cmbTarget->setEditable(true);
  cmbTarget->addItems({"_blank", "_self", "_parent", "_top"});
  // No target is selected at first, so an untouched box leaves currentText empty and ShowMe's
  // anchor gets no TARGET attribute.
  cmbTarget->setCurrentIndex(-1);
  cmbTarget->setEditText(QString());
  // A typed target is used as the combo's text but is not added to its list.
  cmbTarget->setInsertPolicy(QComboBox::NoInsert);

  gbLink = new QGroupBox("Link", this);
  gbLink->setObjectName("gbLink");
  editLinkText = new tavrel::TEdit(gbLink, "editLinkText");
  btnPicture = new QPushButton("&Picture", gbLink);
  btnPicture->setObjectName("btnPicture");
  // Not auto-default, so focusing Picture does not make it take Enter from the default OK button.
  btnPicture->setAutoDefault(false);

  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setAutoDefault(false);
  btnHelp = new QPushButton("&Help", this);
  btnHelp->setObjectName("btnHelp");
  btnHelp->setAutoDefault(false);

  auto* fields = new QFormLayout;
  fields->addRow("URL/Path: ", editPath);
  fields->addRow("Target: ", cmbTarget);

  auto* linkRow = new QHBoxLayout(gbLink);
  linkRow->addWidget(new QLabel("Link text: ", gbLink));
  linkRow->addWidget(editLinkText, 1);
  linkRow->addWidget(btnPicture);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);

  auto* main = new QVBoxLayout(this);
  main->addLayout(fields);
  main->addWidget(gbLink);
  main->addStretch(1);
  main->addLayout(buttons);
  resize(460, 190);

  // OK and Cancel end exec with Accepted or Rejected, which ShowMe tests; Picture goes through
  // ConnectCommand so that an exception from it becomes a message.
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [] { platform().showHelp(kHelpContext); });
  TMainFormBase::ConnectCommand(btnPicture, [this] { btnPictureClick(); });

  dlgLinkFile.title = "Link to File";
  dlgLinkFile.filter = "All files (*.*)|*.*";
  dlgLinkFile.helpContext = kHelpContext;
  // Only an existing file can be chosen, since its path is turned into a relative link.
  dlgLinkFile.fileMustExist = true;

  // The last dialog constructed becomes the program's link dialog.
  frmInsertLink = this;
}

TfrmInsertLink::~TfrmInsertLink() {
  // Cleared only while it still points here, so destroying another dialog cannot null a live one.
  if (frmInsertLink == this) frmInsertLink = nullptr;
}

int TfrmInsertLink::RunModal() {
  // Tests answer through the hook and return Accepted or Rejected without exec blocking.
  if (ModalHook) return ModalHook(*this);
  return exec();
}

void TfrmInsertLink::ShowMe(bool toFile, const std::string& dataFileName, std::string& output,
                            const std::string& defaultLinkText) {
  // Every early return below leaves output empty, which means nothing is inserted.
  output.clear();
  editPath->SetText("");
  editLinkText->SetText(defaultLinkText.empty() ? kClickHere : defaultLinkText);
  // Remembered for btnPictureClick, which runs while the dialog is open and needs the same data
  // file.
  FDataFileName = dataFileName;

  if (toFile) {
    // When CheckRootDir refuses or the user cancels, the dialog is never shown and output stays
    // empty.
    if (!CheckRootDir(dataFileName)) return;
    // Start where the pages will be, unless the user has browsed elsewhere.
    if (dlgLinkFile.initialDir.empty()) dlgLinkFile.initialDir = ExtractFilePath(dataFileName);
    // Cleared so that the dialog does not propose the previous choice.
    dlgLinkFile.fileName.clear();
    if (!platform().openDialog(dlgLinkFile)) return;
    // The next file link starts in the folder just browsed, because initialDir is no longer empty.
    dlgLinkFile.initialDir = ExtractFilePath(dlgLinkFile.fileName);
    std::string relative;
    GetRelativePath(dataFileName, dlgLinkFile.fileName, relative);
    editPath->SetText(relative);
  }

  editPath->setFocus();
  if (RunModal() != QDialog::Accepted) return;

  const std::string target = tavrel::fromQString(cmbTarget->currentText());
  // The link text is added as it stands because it may hold a picture's tag. Example: path a.htm,
  // target _blank and text Click here give <A HREF="a.htm" TARGET="_blank">Click here</A>.
  output = "<A HREF=\"" + LinkAttribute(editPath->Text()) + "\"";
  if (!target.empty()) output += " TARGET=\"" + LinkAttribute(target) + "\"";
  output += ">" + editLinkText->Text() + "</A>";
}

bool TfrmInsertLink::CheckRootDir(const std::string& dataFileName) {
  // An empty or missing data file means there is no folder to measure from.
  if (dataFileName.empty() || !FileExists(dataFileName)) {
    platform().messageDlg(
        "The program needs to know where you will save your HTML file so that it can "
        "construct a relative URL. Please save your data file in the folder where you will "
        "put your HTML file when it is created, then try again.",
        tavrel::MsgType::Warning, tavrel::mbOK, kHelpContext, tavrel::mbOK);
    return false;
  }
  // FRootDirAsked is set before the answer is known, so after the first question every later call
  // returns true without asking, whatever was answered.
  if (FRootDirAsked) return true;
  FRootDirAsked = true;
  const std::string text =
      "In order to create a relative link, the program will assume that your HTML file will "
      "be saved in the same location as your data file is currently saved: \r\n\r\n" +
      tavrel::ShownPath(ExtractFilePath(dataFileName)) +
      "\r\n\r\nIf you wish to change this, please cancel this operation and save your data "
      "file in the folder where you intend to place the HTML files.";
  return platform().messageDlg(text, tavrel::MsgType::Confirmation, tavrel::mbOKCancel,
                               kHelpContext, tavrel::mbOK) == tavrel::ModalResult::OK;
}

void TfrmInsertLink::GetRelativePath(const std::string& fromFile, const std::string& toFile,
                                     std::string& result) {
  result.clear();
  // Paths that do not start alike lie on different drives (or one of them is
  // not absolute): no relative path leads from one to the other.
  if (fromFile.empty() || toFile.empty() || fromFile[0] != toFile[0]) {
    platform().messageDlg("These files are on different drives, so no relative path can be created.",
                          tavrel::MsgType::Warning, tavrel::mbOK, 0, tavrel::mbOK);
    // Falls back to the file name alone run through PathAsWebAddress, so the link expects the file
    // beside the pages.
    result = PathAsWebAddress(ExtractFileName(toFile));
    return;
  }
  // Same first character, such as the same drive letter: RelativeWebPath works out the ../ steps
  // between the two folders.
  RelativeWebPath(fromFile, toFile, result);
}

void TfrmInsertLink::btnPictureClick() {
  // The same folder guard as a file link, checked against the data file of the last ShowMe.
  if (!CheckRootDir(FDataFileName)) return;
  std::string tag;
  tavrel::GetPicInfo(true, FDataFileName, tag);
  editLinkText->SetSelText(tag);
}
