/*
 * Modal clue dialog with two three-column grids, across above down, showing each word's number,
 * text and clue; only the clue column can be edited. ShowWords fills the grids and remembers the
 * words, so that each row can recover its word's start cell. On close, FormClose commits any open
 * editor, then reads the rows back into the main window's clue list and all-done flag and marks
 * the crossword changed. Selecting a clue cell records it as the target of the Insert menu, whose
 * link and picture commands put HTML in front of that clue.
 */
#include "gridel/forms/AddClues.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "aligrid/widget/AlignGrid.h"
#include "gridel/forms/Main.h"
#include "platform/core/Platform.h"
#include "shared/core/FileFunctions.h"
#include "shared/core/HelpContexts.h"
#include "shared/forms/InsertLink.h"
#include "shared/forms/MainFormBase.h"
#include "shared/forms/PictureLibrary.h"

namespace gridel {

// Set by the constructor; the destructor clears it only while it still points at that dialog.
TfrmAddClues* frmAddClues = nullptr;

namespace {

constexpr int kDesignWidth = 592;
constexpr int kDesignHeight = 374;
constexpr int kStartRows = 30;
constexpr TColor kMaroon = 0x000080;  // 0x00BBGGRR
constexpr TColor kWhite = 0xFFFFFF;

}  // namespace

TfrmAddClues::TfrmAddClues(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAddClues");
  setWindowTitle("Add Clues");
  setProperty("helpContext", kHelpClues);
  setModal(true);
  frmAddClues = this;
  {
    QFont f("Arial");
    f.setBold(true);
    f.setPixelSize(13);
    setFont(f);
  }

  MainMenu1 = new QMenuBar(this);
  mnuInsert = MainMenu1->addMenu("&Insert");
  mnuInsert->setObjectName("mnuInsert");
  mnuInsert->setProperty("helpContext", kHelpInsertMenu);
  mnuPicture = mnuInsert->addMenu("&Picture");
  mnuPicture->setProperty("helpContext", kHelpPicture);
  mnuInsertWebPic = mnuPicture->addAction("From &Web URL");
  TMainFormBase::ConnectCommand(mnuInsertWebPic, [this] { mnuInsertWebPicClick(); });
  mnuInsertLocalPic = mnuPicture->addAction("From &Local File");
  TMainFormBase::ConnectCommand(mnuInsertLocalPic, [this] { mnuInsertLocalPicClick(); });
  mnuLink = mnuInsert->addMenu("&Link");
  mnuLink->setProperty("helpContext", kHelpLink);
  mnuToURL = mnuLink->addAction("To URL");
  TMainFormBase::ConnectCommand(mnuToURL, [this] { mnuToURLClick(); });
  mnuToFile = mnuLink->addAction("To File");
  TMainFormBase::ConnectCommand(mnuToFile, [this] { mnuToFileClick(); });
  connect(mnuInsert, &QMenu::aboutToShow, this, [this] { mnuInsertClick(); });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setMenuBar(MainMenu1);
  client_ = new QWidget(this);
  outer->addWidget(client_, 1);

  AcrossGrid = new TStringAlignGrid(client_);
  AcrossGrid->setObjectName("AcrossGrid");
  DownGrid = new TStringAlignGrid(client_);
  DownGrid->setObjectName("DownGrid");
  SetUpGrid(AcrossGrid, "Across");
  SetUpGrid(DownGrid, "Down");
  AcrossGrid->SetScrollBars(ssVertical);
  DownGrid->SetScrollBars(ssVertical);

  btnOK = new QPushButton("&OK", client_);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  btnOK->resize(75, 25);
  TMainFormBase::ConnectCommand(btnOK, [this] { btnOKClick(); });

  // 1 is the across grid and 2 the down grid; column 2, row 1 is the first clue cell.
  LastClueGrid = 1;
  LastClueCol = 2;
  LastClueRow = 1;
  // The menu bar's height is added so that the client area gets the design size.
  resize(kDesignWidth, kDesignHeight + MainMenu1->sizeHint().height());
}

TfrmAddClues::~TfrmAddClues() {
  if (frmAddClues == this) frmAddClues = nullptr;
}

void TfrmAddClues::SetUpGrid(TStringAlignGrid* grid, const char* heading) {
  grid->SetColCount(3);
  grid->SetRowCount(kStartRows);
  grid->SetFixedRows(1);
  grid->SetFixedCols(0);
  grid->SetOptions(kDefaultGridOptions | goEditing);
  grid->SetEditable(false);
  grid->SetEditCol(2, true);
  grid->SetColorFixedRow(0, kMaroon);
  grid->GetFontFixedRow(0).SetColor(kWhite);
  grid->SetFixedAlignRow(0, alCenter);
  grid->SetAlignCol(0, alCenter);
  grid->SetSelectedCellColor(kWhite);
  grid->SetSelectedFontColor(clInfoText);
  grid->SetCells(0, 0, heading);
  grid->SetCells(1, 0, "Words");
  grid->SetCells(2, 0, "Definitions");
  grid->SetColWidths(0, 63);
  grid->SetColWidths(1, 164);
  grid->SetColWidths(2, 306);
  grid->setToolTip("Type your clues next to the words.");
  // Must run after both grids exist, since DownGrid is compared here.
  const int which = grid == DownGrid ? 2 : 1;
  grid->OnSelectCell = [this, which](TStringGrid*, int col, int row, bool& canSelect) {
    // The number and word columns refuse selection, so the recorded cell is always a clue cell.
    if (col < 2) {
      canSelect = false;
      return;
    }
    LastClueGrid = which;
    LastClueCol = col;
    LastClueRow = row;
  };
  // The first clue cell is current, so typing starts there.
  grid->FocusCell(2, 1, true);
}

void TfrmAddClues::FillGrid(TStringAlignGrid* grid, const std::vector<Word>& words) {
  // Rows from 1 onward are blanked, but the row count never shrinks; Rows stops at the first blank
  // word cell.
  for (int r = 1; r < grid->RowCount(); ++r)
    for (int c = 0; c < 3; ++c) grid->SetCells(c, r, "");
  int row = 1;
  for (const Word& w : words) {
    if (grid->RowCount() <= row) grid->SetRowCount(row + 1);
    grid->SetCells(0, row, std::to_string(w.number));
    grid->SetCells(1, row, w.text);
    grid->SetCells(2, row, w.clue);
    ++row;
  }
  grid->Invalidate();
}

void TfrmAddClues::ShowWords(const CrosswordWords& words) {
  // Open editors are closed before the cells under them are overwritten.
  if (DownGrid->Editing()) DownGrid->EndCellEdit(true);
  if (AcrossGrid->Editing()) AcrossGrid->EndCellEdit(true);
  FillGrid(DownGrid, words.down);
  FillGrid(AcrossGrid, words.across);
  // Kept so that Rows can give each row back its word's start cell.
  shown_ = words;
  // The insert target goes back to the first across clue, since the rows under it have changed.
  LastClueGrid = 1;
  LastClueCol = 2;
  LastClueRow = 1;
}

std::vector<Word> TfrmAddClues::Rows(int which) const {
  const TStringAlignGrid* grid = GridOf(which);
  const std::vector<Word>& shown = which == 2 ? shown_.down : shown_.across;
  std::vector<Word> out;
  for (int r = 1; r < grid->RowCount(); ++r) {
    if (grid->Cells(1, r).empty()) break;
    Word w;
    w.col = w.row = -1;  // no place known
    const size_t i = static_cast<size_t>(r - 1);
    // The place is taken only while the row at that index still holds the same word in shown_;
    // otherwise the row keeps -1, -1.
    if (i < shown.size() && shown[i].text == grid->Cells(1, r)) {
      w.col = shown[i].col;
      w.row = shown[i].row;
    }
    w.number = std::atoi(grid->Cells(0, r).c_str());
    w.text = grid->Cells(1, r);
    w.clue = grid->Cells(2, r);
    out.push_back(std::move(w));
  }
  return out;
}

void TfrmAddClues::SaveWordsAndClues() {
  if (!frmMainGridel) return;
  CrosswordWords words;
  words.across = Rows(1);
  words.down = Rows(2);
  frmMainGridel->FClues = gridel::SaveWordsAndClues(words);
}

void TfrmAddClues::CheckAllClues() {
  if (!frmMainGridel) return;
  CrosswordWords words;
  words.across = Rows(1);
  words.down = Rows(2);
  frmMainGridel->FAllCluesDone = AllCluesDone(words);
}

void TfrmAddClues::AssignFont(const tavrel::FontSpec& font) {
  ApplyFontSpec(font, AcrossGrid->Font());
  ApplyFontSpec(font, DownGrid->Font());
}

void TfrmAddClues::ShowModal() {
  // Centred on the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // When ModalHook is set, it runs instead of exec(); FormClose follows either way.
  if (ModalHook)
    ModalHook(*this);
  else
    exec();
  FormClose();
}

void TfrmAddClues::FormClose() {
  // A clue still being typed counts.
  for (TStringAlignGrid* g : {AcrossGrid, DownGrid})
    if (g->Editing()) g->EndCellEdit(false);
  SaveWordsAndClues();
  CheckAllClues();
  // Set on every close, whether or not a clue was edited.
  if (frmMainGridel) frmMainGridel->FChanged = true;
}

void TfrmAddClues::keyPressEvent(QKeyEvent* e) {
  // F1 with no modifier opens this dialog's help; every other key, Shift+F1 included, goes on to
  // QDialog.
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    tavrel::platform().showHelp(kHelpClues);
    return;
  }
  QDialog::keyPressEvent(e);
}

void TfrmAddClues::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (client_) FormResize(client_->width(), client_->height());
}

void TfrmAddClues::FormResize(int w, int h) {
  // Example with a 592 by 374 client: the button goes to (259, 332); each grid is 560 wide and 151
  // high, across at y 8 and down at y 167; the clue column becomes 560 - (63 + 164) - 26 = 307.
  btnOK->move(w / 2 - btnOK->width() / 2, std::max(0, h - 42));
  const int gridWidth = std::max(0, w - 32);
  const int gridHeight = std::max(0, (h - 72) / 2);
  AcrossGrid->setGeometry(16, 8, gridWidth, gridHeight);
  DownGrid->setGeometry(16, gridHeight + 16, gridWidth, gridHeight);
  for (TStringAlignGrid* g : {AcrossGrid, DownGrid})
    g->SetColWidths(2, std::max(1, gridWidth - (g->ColWidths(0) + g->ColWidths(1)) - 26));
}

// --- Insert menu --------------------------------------------------------------------

bool TfrmAddClues::GridFocused() const {
  // The focus widget may be a grid's cell editor, hence the ancestor test.
  const QWidget* f = QApplication::focusWidget();
  for (const TStringAlignGrid* g : {AcrossGrid, DownGrid})
    if (f && (f == g || g->isAncestorOf(f))) return true;
  return false;
}

void TfrmAddClues::mnuInsertClick() {
  // Runs as the Insert menu opens: the picture and link entries are enabled only while a grid has
  // focus.
  const bool on = GridFocused();
  mnuPicture->setEnabled(on);
  mnuLink->setEnabled(on);
}

void TfrmAddClues::InsertIntoClue(const std::string& html) {
  TStringAlignGrid* grid = GridOf(LastClueGrid);
  // The editor is closed first, so that a clue still being typed is in the cell the HTML goes in
  // front of.
  if (grid->Editing()) grid->EndCellEdit(false);
  // Nothing is inserted for empty HTML or for a row with no word; otherwise the HTML goes before
  // the existing clue text.
  if (!html.empty() && !grid->Cells(1, LastClueRow).empty()) {
    grid->SetCells(LastClueCol, LastClueRow, html + grid->Cells(LastClueCol, LastClueRow));
    grid->Invalidate();
  }
  // Runs whether or not anything was inserted.
  if (frmMain) frmMain->dlgSaveWeb.initialDir = ExtractFilePath(frmMain->FFileName);
}

void TfrmAddClues::mnuToURLClick() {
  // Focus is checked again here, not only when the menu opens.
  if (!GridFocused() || !frmInsertLink || !frmMain) return;
  std::string html;
  // The link dialog gets the crossword's file name here and the save dialog's file name in
  // mnuToFileClick.
  frmInsertLink->ShowMe(false, frmMain->FFileName, html, "");
  InsertIntoClue(html);
}

void TfrmAddClues::mnuToFileClick() {
  if (!GridFocused() || !frmInsertLink || !frmMain) return;
  std::string html;
  frmInsertLink->ShowMe(true, frmMain->dlgSaveFile.fileName, html, "");
  InsertIntoClue(html);
}

void TfrmAddClues::mnuInsertWebPicClick() {
  if (!GridFocused()) return;
  std::string html;
  tavrel::GetWebPicTag(html);
  InsertIntoClue(html);
}

void TfrmAddClues::mnuInsertLocalPicClick() {
  if (!GridFocused() || !frmMain) return;
  std::string html;
  tavrel::GetPicInfo(true, frmMain->FFileName, html);
  InsertIntoClue(html);
}

}  // namespace gridel
