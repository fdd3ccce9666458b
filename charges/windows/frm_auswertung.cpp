/*
 * A criteria dialog that either evaluates or deletes call records, chosen by its mode word. Load,
 * called after construction, fills the criteria and the selection list from the database, then
 * widens the window for the list. An event filter on the six text boxes swallows keys outside each
 * box's set and tidies a box when focus leaves it; date boxes keep a TRUE/FALSE mark in a "Tag"
 * property. Ausfuehren turns the boxes into criteria SQL in sql_, then deletes records or hands
 * the dialog to openResult. While it runs, running_ refuses close, Escape and a second press.
 */
#include "windows/frm_auswertung.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "logic/evaluation_run.h"
#include "logic/locale_text.h"
#include "windows/column_widths.h"
#include "windows/frm_calendar.h"
#include "windows/frm_splash.h"

namespace zolvar {

namespace {

// Twips of the window's design: 15 to a pixel at 96 dpi.
constexpr int Twips(int twips) {
  // Integer division, e.g. 3400 twips give 226 px and 7368 give 491 px.
  return twips / 15;
}

// Values of a date box's mark. An unset mark reads as an empty string, which Ausfuehren treats
// like TRUE.
const QString kMarkTrue = QStringLiteral("TRUE");
const QString kMarkFalse = QStringLiteral("FALSE");
const QColor kGrey(0xC0, 0xC0, 0xC0);
// Room for the window manager's frame around the window.
constexpr QSize kFrameRoom(16, 48);

// The box is as wide as `widthChars` zeros in its font plus 12 px. A maxLength of 0 leaves the
// QLineEdit's own limit.
QLineEdit* MakeBox(QWidget* parent, const char* name, int maxLength, int widthChars) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  if (maxLength > 0) box->setMaxLength(maxLength);
  const QFontMetrics metrics(box->font());
  box->setFixedWidth(metrics.horizontalAdvance(QString(widthChars, QLatin1Char('0'))) + 12);
  return box;
}

// A check box with its caption on the left.
QCheckBox* MakeLeftCaptionCheck(QWidget* parent, const char* name, const QString& caption) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(name);
  // Right-to-left layout puts the caption left of the box, so "bis" stands between minimum and
  // maximum.
  check->setLayoutDirection(Qt::RightToLeft);
  return check;
}

}  // namespace

// The progress box of one deletion.
class frmAuswertung::DeletionBox : public DeletionHost {
 public:
  // Ties one deletion run's progress display and waits to this dialog; Delete creates it on the
  // stack.
  explicit DeletionBox(frmAuswertung& owner) : owner_(owner) {}
  // Closes a box still shown when the run ends, whatever path it took.
  ~DeletionBox() override { CloseProgress(); }

  void ShowProgress() override {
    // Parented to the dialog and centred over it.
    splash_ = new frmSplash(&owner_);
    splash_->frmStatus->setVisible(true);
    splash_->lblLesenLoeschen->setText("Die Datensätze werden gelöscht.");
    splash_->Progress->setValue(0);
    splash_->adjustSize();
    CenterForm(splash_, &owner_);
    splash_->show();
  }
  void SetProgress(int percent) override {
    // Skips unchanged percentages, so repaints happen only when the bar moves.
    if (!splash_ || splash_->Progress->value() == percent) return;
    splash_->Progress->setValue(percent);
    splash_->Progress->repaint();  // the deletion loop runs no events
  }
  void CloseProgress() override {
    // The QPointer turns null once the box is deleted, so a second call, e.g. from the destructor
    // after Delete closed it, returns here.
    if (!splash_) return;
    splash_->close();
    delete splash_;
  }
  // Forwards to the dialog's wait function, which the constructor sets to WaitSeconds.
  void Wait(float seconds) override { owner_.wait_(seconds); }

 private:
  frmAuswertung& owner_;
  QPointer<frmSplash> splash_;
};

frmAuswertung::frmAuswertung(Parts parts, const QString& mode, QWidget* parent)
    : QDialog(parent), p_(std::move(parts)), mode_(mode), wait_(&WaitSeconds) {
  setObjectName("frmAuswertung");
  setWindowTitle("Gebührenauswertung");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  BuildControls();
}

frmAuswertung::~frmAuswertung() = default;

void frmAuswertung::BuildControls() {
  auto* menu = new QMenuBar(this);
  mnuBeenden = menu->addAction("&Beenden");
  mnuBeenden->setObjectName("mnuBeenden");
  // Closing goes through closeEvent, which refuses while a deletion runs.
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::close);

  // Date.
  frmDatum = new QGroupBox("Datum", this);
  frmDatum->setObjectName("frmDatum");
  cmdDatumVon = new QPushButton("von", frmDatum);
  cmdDatumVon->setObjectName("cmdDatumVon");
  txtDatumVon = MakeBox(frmDatum, "txtDatumVon", 10, 10);
  chkDatum = new QCheckBox(frmDatum);
  chkDatum->setObjectName("chkDatum");
  cmdDatumBis = new QPushButton("bis", frmDatum);
  cmdDatumBis->setObjectName("cmdDatumBis");
  txtDatumBis = MakeBox(frmDatum, "txtDatumBis", 10, 10);
  for (QPushButton* b : {cmdDatumVon, cmdDatumBis}) {
    // Both buttons get the width "von" needs plus 18 px, so they match.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance("von") + 18);
    // Without auto-default, neither button takes Return from the default Ausführen button.
    b->setAutoDefault(false);
  }
  {
    // The to-box starts grey until the date check box activates it.
    QPalette grey = txtDatumBis->palette();
    grey.setColor(QPalette::Base, kGrey);
    txtDatumBis->setPalette(grey);
  }
  auto* dateRow = new QHBoxLayout(frmDatum);
  dateRow->addWidget(cmdDatumVon);
  dateRow->addWidget(txtDatumVon);
  dateRow->addWidget(chkDatum);
  dateRow->addWidget(cmdDatumBis);
  dateRow->addWidget(txtDatumBis);
  dateRow->addStretch();

  // Charges and duration: "ab" minimum, "bis" check box, maximum.
  const auto rangeFrame = [this](const char* name, const QString& title, QLineEdit*& min,
                                 QCheckBox*& check, QLineEdit*& max, const char* minName,
                                 const char* checkName, const char* maxName, int maxLength,
                                 int widthChars) {
    auto* frame = new QGroupBox(title, this);
    frame->setObjectName(name);
    auto* from = new QLabel("ab", frame);
    min = MakeBox(frame, minName, maxLength, widthChars);
    check = MakeLeftCaptionCheck(frame, checkName, "bis");
    max = MakeBox(frame, maxName, maxLength, widthChars);
    // Until its check box is first checked the maximum box means nothing.
    QPalette design = max->palette();
    // The window colour here differs from kGrey, which SetBoxActive uses once the box has been
    // turned off.
    design.setColor(QPalette::Base, palette().color(QPalette::Window));
    max->setPalette(design);
    max->setEnabled(false);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(from);
    row->addWidget(min);
    row->addWidget(check);
    row->addWidget(max);
    row->addStretch();
    return frame;
  };
  frmGebuehren =
      rangeFrame("frmGebuehren", "Gebühren", txtGebuehrenMin, chkGebuehren, txtGebuehrenMax,
                 "txtGebuehrenMin", "chkGebuehren", "txtGebuehrenMax", 0, 10);
  frmDauer = rangeFrame("frmDauer", "Dauer", txtDauerMin, chkDauer, txtDauerMax, "txtDauerMin",
                        "chkDauer", "txtDauerMax", 8, 8);

  // Connection types; the index is the type's number.
  frmVerbindungsart = new QGroupBox("Verbindungsart", this);
  frmVerbindungsart->setObjectName("frmVerbindungsart");
  auto* types = new QGridLayout(frmVerbindungsart);
  const char* captions[] = {"kommend unbeanwortet", "kommend  beantwortet", "gehend unbeantwortet",
                            "gehend beantwortet"};
  // Two boxes per row: index i sits at row i / 2, column i % 2, so index 3 is bottom right.
  for (int i = 0; i < 4; ++i) {
    chkVerbindungsart[size_t(i)] = new QCheckBox(captions[i], frmVerbindungsart);
    chkVerbindungsart[size_t(i)]->setObjectName(QStringLiteral("chkVerbindungsart_%1").arg(i));
    types->addWidget(chkVerbindungsart[size_t(i)], i / 2, i % 2);
  }

  // The selection list and the button under it.
  LstView = new QTreeWidget(this);
  LstView->setObjectName("LstView");
  LstView->setRootIsDecorated(false);
  LstView->setItemsExpandable(false);
  // Several extensions can be chosen at once.
  LstView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LstView->setSelectionBehavior(QAbstractItemView::SelectRows);
  LstView->setAllColumnsShowFocus(true);
  LstView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LstView->setUniformRowHeights(true);
  LstView->header()->setSectionsClickable(true);
  LstView->header()->setStretchLastSection(false);
  LstView->setMinimumWidth(Twips(3400));
  // Header clicks sort, and sortColumn_ keeps the choice across reloads.
  connect(LstView->header(), &QHeaderView::sectionClicked, this, &frmAuswertung::OnHeaderClicked);

  // Over an empty database the list has nothing to offer: the window says so.
  lblKeineDaten = new QLabel(this);
  lblKeineDaten->setObjectName("lblKeineDaten");
  lblKeineDaten->setWordWrap(true);
  lblKeineDaten->setFrameShape(QFrame::StyledPanel);
  lblKeineDaten->setVisible(false);

  cmdAusfuehren = new QPushButton("&Ausführen", this);
  cmdAusfuehren->setObjectName("cmdAusfuehren");
  cmdAusfuehren->setAutoDefault(false);
  cmdAusfuehren->setDefault(true);  // Return runs
  connect(cmdAusfuehren, &QPushButton::clicked, this, &frmAuswertung::Ausfuehren);

  auto* left = new QVBoxLayout;
  left->addWidget(frmDatum);
  left->addWidget(frmGebuehren);
  left->addWidget(frmDauer);
  left->addWidget(frmVerbindungsart);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(lblKeineDaten);
  right->addWidget(LstView, 1);
  right->addWidget(cmdAusfuehren);
  auto* layout = new QHBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  connect(chkDatum, &QCheckBox::toggled, this, &frmAuswertung::OnDatumClicked);
  connect(chkGebuehren, &QCheckBox::toggled, this, &frmAuswertung::OnGebuehrenClicked);
  connect(chkDauer, &QCheckBox::toggled, this, &frmAuswertung::OnDauerClicked);
  connect(cmdDatumVon, &QPushButton::clicked, this, [this] { OnDateButton(false); });
  connect(cmdDatumBis, &QPushButton::clicked, this, [this] { OnDateButton(true); });
  for (QLineEdit* box :
       {txtDatumVon, txtDatumBis, txtGebuehrenMin, txtGebuehrenMax, txtDauerMin, txtDauerMax}) {
    // The filter restricts keys in these six boxes and reacts to leaving them.
    box->installEventFilter(this);
  }

  // The design's size first; the list takes what a larger window gives.
  setMinimumSize(sizeHint());
  // The window is at least 491 × 265 px (7368 × 3984 twips), larger if the controls need it.
  resize(sizeHint().expandedTo(QSize(Twips(7368), Twips(3984))));
  setSizeGripEnabled(true);
}

QString frmAuswertung::Mark(const QLineEdit* box) {
  // Reads a dynamic property; an invalid value gives an empty string.
  return box->property("Tag").toString();
}

void frmAuswertung::SetMark(QLineEdit* box, const QString& mark) {
  box->setProperty("Tag", mark);
}

void frmAuswertung::ShowError(const ErrorInfo& error) {
  // Shows the standard formatter's text under the fixed error title, with no icon.
  p_.boxes.Show(this, kErrorBoxTitle, StandardErrorText(p_.g, error), MessageBoxes::Icon::kNone);
}

void frmAuswertung::ShowInformation(const QString& text) {
  p_.boxes.Show(this, p_.g.MsgTitle, text, MessageBoxes::Icon::kInformation);
}

// Must run once after construction and before showing. Each step relies on the one before, and the
// last measures the filled list.
void frmAuswertung::Load() {
  if (mode_ == kModeLoeschen) {
    setWindowTitle("GEBÜHRENDATENSÄTZE LÖSCHEN");
    cmdAusfuehren->setText("Löschen");
  }
  InitKriterien();
  LoadLstView();
  OpenWideEnoughForTheList();
}

void frmAuswertung::OpenWideEnoughForTheList() {
  // The window opens as wide as the list's columns need (an extension of
  // many branches names them all), as far as the screen allows; beyond
  // that the list scrolls sideways.
  layout()->activate();
  // E.g. columns needing 700 px in a 500 px list miss 200, so a 600 px window wants 800, capped at
  // the screen's available width less 16.
  const int missing = ContentWidth(LstView) - LstView->width();
  if (missing <= 0) return;
  int wanted = width() + missing;
  if (const QScreen* shown = screen()) {
    wanted = qMin(wanted, shown->availableGeometry().width() - kFrameRoom.width());
  }
  if (wanted > width()) resize(wanted, height());
}

void frmAuswertung::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs once, and not for shows from the window system such as a restore, so a window the user
  // moved stays put.
  if (placed_ || event->spontaneous()) return;
  placed_ = true;
  // Centred over a window near the screen's edge, a wide window would reach
  // beyond it.
  const QScreen* shown = screen();
  if (!shown) return;
  const QRect area =
      shown->availableGeometry().adjusted(0, 0, -kFrameRoom.width(), -kFrameRoom.height());
  const QRect frame = frameGeometry();
  // qMax keeps the upper bound at or above the lower one when the window is larger than the area,
  // pinning it to the left or top. E.g. an area 1008 wide and an 800 px frame at x 400 give a
  // bound of 208, so the window moves to 208.
  move(qBound(area.left(), frame.left(), qMax(area.left(), area.right() + 1 - frame.width())),
       qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() + 1 - frame.height())));
}

bool frmAuswertung::FillDatesFromRecords() {
  std::optional<QDate> earliest;
  std::optional<QDate> latest;
  const ErrorInfo e = CallDateRange(p_.db, earliest, latest);
  // On error the message is shown and both date boxes keep their text.
  if (!e.ok()) {
    ShowError(e);
    return false;
  }
  lblKeineDaten->setText(NoCallRecordsMessage(mode_));
  // No earliest date means no call records: the label shows, and both boxes get today's date.
  lblKeineDaten->setVisible(!earliest);
  const QDate today = QDate::currentDate();
  txtDatumVon->setText(FormatGermanDate(earliest.value_or(today)));
  txtDatumBis->setText(FormatGermanDate(latest.value_or(today)));
  return true;
}

void frmAuswertung::SetBoxActive(QLineEdit* box, bool active) {
  QPalette look = box->palette();
  // Active boxes get the application's default base colour, inactive ones the grey.
  look.setColor(QPalette::Base, active ? QPalette().color(QPalette::Base) : kGrey);
  box->setPalette(look);
  box->setEnabled(active);
}

void frmAuswertung::InitKriterien() {
  // If the dates can't be read, every other criterion keeps its present state.
  if (!FillDatesFromRecords()) return;
  // Done here too, because setChecked below emits nothing when the box is already checked, and
  // then OnDatumClicked doesn't run. When it does run, it reads the dates a second time.
  SetBoxActive(txtDatumBis, true);
  SetMark(txtDatumVon, kMarkTrue);
  chkDatum->setChecked(true);  // its handling runs when this changes its state

  // Unchecking fires OnGebuehrenClicked(false) only if the box was checked, so the clears that
  // follow cover both cases; the same holds for the duration.
  chkGebuehren->setChecked(false);
  txtGebuehrenMax->clear();
  chkDauer->setChecked(false);
  txtDauerMax->clear();
  // All four connection types start chosen.
  for (QCheckBox* type : chkVerbindungsart) type->setChecked(true);

  txtGebuehrenMin->setText("0,00");
  txtGebuehrenMax->clear();
  txtDauerMin->setText("00:00:00");
}

void frmAuswertung::InitColumns() {
  // The columns depend on the mode; clear() drops the old rows first.
  const QList<ListColumn> columns = SelectionColumns(mode_);
  LstView->clear();
  LstView->setColumnCount(int(columns.size()));
  QStringList captions;
  for (const ListColumn& c : columns) captions << c.caption;
  LstView->setHeaderLabels(captions);
  // The widths were made for a smaller font than ours: they grow with it.
  const double scale = qMax(1.0, LstView->fontMetrics().averageCharWidth() / 5.0);
  for (int i = 0; i < int(columns.size()); ++i) {
    LstView->setColumnWidth(i, int(Twips(columns[i].twips) * scale));
    LstView->setColumnHidden(i, columns[i].twips == 0);  // the row's key
  }
}

void frmAuswertung::LoadLstView() {
  InitColumns();
  QList<QStringList> rows;
  const ErrorInfo e = LoadSelectionRows(p_.db, mode_, rows);
  QList<QTreeWidgetItem*> items;
  items.reserve(rows.size());
  for (const QStringList& cells : rows) items << new QTreeWidgetItem(cells);
  LstView->addTopLevelItems(items);
  // The remembered column is reapplied if the new columns still have it.
  if (sortColumn_ >= 0 && sortColumn_ < LstView->columnCount()) {
    LstView->sortItems(sortColumn_, Qt::AscendingOrder);
  }
  // Widened after filling so the cells' text counts.
  WidenColumnsToContents(LstView);
  // Rows read before an error stay listed, and the message comes after the list is filled.
  if (!e.ok()) ShowError(e);
}

void frmAuswertung::reject() {
  // Escape is "&Beenden"; a deletion waiting with events running goes on.
  if (running_) return;
  QDialog::reject();
}

void frmAuswertung::OnHeaderClicked(int column) {
  // Sorted by the clicked column, ascending as text, and it stays so.
  sortColumn_ = column;
  LstView->header()->setSortIndicatorShown(true);
  LstView->header()->setSortIndicator(column, Qt::AscendingOrder);
  // Compares cell text, so numbers sort as strings, e.g. "10" before "9".
  LstView->sortItems(column, Qt::AscendingOrder);
}

void frmAuswertung::OnDatumClicked(bool checked) {
  if (!checked) {
    txtDatumVon->clear();
    txtDatumBis->clear();
    // The mark keeps Ausfuehren from treating the emptied box as an invalid entry.
    SetMark(txtDatumVon, kMarkTrue);
    SetBoxActive(txtDatumBis, false);  // the from-box now stands for one day
    return;
  }
  // Checking refills both boxes from the records' first and last dates.
  if (!FillDatesFromRecords()) return;
  SetBoxActive(txtDatumBis, true);
}

void frmAuswertung::OnGebuehrenClicked(bool checked) {
  if (!checked) {
    txtGebuehrenMax->clear();
    SetBoxActive(txtGebuehrenMax, false);
    return;
  }
  std::optional<qint64> units;
  // The highest unit count among the records, empty when there are none.
  if (ErrorInfo e = HighestUnits(p_.db, units); !e.ok()) {
    ShowError(e);
    return;
  }
  // With no records, the max box stays empty but is still made active.
  if (!units) {
    txtGebuehrenMax->clear();
  } else {
    Decimal price;
    // The max box gets the units times the price per unit from the settings text. On an unreadable
    // or too large price, the error shows and the box is not activated.
    switch (ParseDecimal(p_.g.UnitPrice, price)) {
      case DecimalRead::kOk:
        txtGebuehrenMax->setText(ChargeText(*units, price));
        break;
      case DecimalRead::kNoNumber:
        ShowError(
            {kErrTypeMismatch, QStringLiteral("Zolvar"),
             QStringLiteral("Typen unverträglich: Preis pro Einheit \"%1\"").arg(p_.g.UnitPrice)});
        return;
      case DecimalRead::kTooLarge:
        ShowError({kErrOverflow, QStringLiteral("Zolvar"),
                   QStringLiteral("Überlauf: Preis pro Einheit \"%1\"").arg(p_.g.UnitPrice)});
        return;
    }
  }
  SetBoxActive(txtGebuehrenMax, true);
}

void frmAuswertung::OnDauerClicked(bool checked) {
  if (!checked) {
    txtDauerMax->clear();
    SetBoxActive(txtDauerMax, false);
    return;
  }
  std::optional<qint64> seconds;
  if (ErrorInfo e = LongestDuration(p_.db, seconds); !e.ok()) {
    ShowError(e);
    return;
  }
  // The longest duration in seconds, formatted; no records give an empty box.
  txtDauerMax->setText(seconds ? FormatDuration(*seconds) : QString());
  SetBoxActive(txtDauerMax, true);
}

void frmAuswertung::OnDateButton(bool to) {
  // Picking a to-date switches to a range: checking fires OnDatumClicked, which activates the
  // to-box.
  if (to) chkDatum->setChecked(true);
  // The calendar learns from this global which box to fill.
  p_.g.CalendarTarget = to ? QStringLiteral("DATUMBIS") : QStringLiteral("DATUMVON");
  frmCalendar picker(p_.g, *this);
  // Modal: this dialog waits here until the calendar closes.
  picker.exec();
}

// Each typed character must be a digit or the box's separator: '.' in date boxes, ':' in duration
// boxes, and ',' in charge boxes only while the box has none yet. So after "1,5" a second comma is
// refused.
bool frmAuswertung::AcceptsKey(QLineEdit* box, const QString& text) const {
  for (QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
    if ((box == txtDatumVon || box == txtDatumBis) && c == QLatin1Char('.')) continue;
    if ((box == txtDauerMin || box == txtDauerMax) && c == QLatin1Char(':')) continue;
    if ((box == txtGebuehrenMin || box == txtGebuehrenMax) && c == QLatin1Char(',') &&
        !box->text().contains(QLatin1Char(','))) {
      continue;
    }
    return false;
  }
  return true;
}

void frmAuswertung::LeaveBox(QLineEdit* box) {
  // Date boxes: an empty box is left alone, and a valid date is marked TRUE. Anything else is
  // cleared and marked FALSE, so Ausfuehren can report it.
  if (box == txtDatumVon || box == txtDatumBis) {
    if (box->text().isEmpty()) return;
    if (ParseGermanDate(box->text())) {
      SetMark(box, kMarkTrue);
    } else {
      box->clear();
      SetMark(box, kMarkFalse);
    }
    return;
  }
  if (box == txtGebuehrenMin || box == txtGebuehrenMax) {
    // Charge boxes are rewritten in money form, and an unreadable amount becomes "0,00". Duration
    // boxes are left as typed.
    box->setText(FormatMoneyText(box->text()).value_or(QStringLiteral("0,00")));
  }
}

bool frmAuswertung::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  // Only the six line edits are filtered.
  if (box == nullptr) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Pasting would bring in any text; other control keys (Tab, Backspace,
    // copy, select all, cursor keys) keep their use.
    if (key->matches(QKeySequence::Paste)) return true;
    const QString text = key->text();
    // Control characters and DEL pass to the box untouched.
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) {
      return false;
    }
    return !AcceptsKey(box, text);  // a key outside the box's set is swallowed
  }
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Another window or a popup taking the focus does not leave the box.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) LeaveBox(box);
  }
  return QDialog::eventFilter(watched, event);
}

void frmAuswertung::closeEvent(QCloseEvent* event) {
  // A deletion waits with events running: the dialog stays until it is done.
  if (running_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Takes column 0 of each selected row in list order, not the order in which rows were chosen.
QStringList frmAuswertung::SelectedKeys() const {
  QStringList keys;
  for (int i = 0; i < LstView->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = LstView->topLevelItem(i);
    if (item->isSelected()) keys << item->text(0);
  }
  return keys;
}

bool frmAuswertung::SetKriterien() {
  CriteriaBoxes boxes;
  boxes.txtDatumVon = txtDatumVon->text();
  boxes.txtDatumBis = txtDatumBis->text();
  boxes.chkDatum = chkDatum->isChecked();
  boxes.txtGebuehrenMin = txtGebuehrenMin->text();
  boxes.txtGebuehrenMax = txtGebuehrenMax->text();
  boxes.chkGebuehren = chkGebuehren->isChecked();
  boxes.txtDauerMin = txtDauerMin->text();
  boxes.txtDauerMax = txtDauerMax->text();
  boxes.chkDauer = chkDauer->isChecked();
  for (size_t i = 0; i < chkVerbindungsart.size(); ++i) {
    boxes.chkVerbindungsart[i] = chkVerbindungsart[i]->isChecked();
  }
  const ErrorInfo e =
      zolvar::SetKriterien(boxes, p_.g.UnitPrice, p_.db, sql_, p_.g.GenReport.Header);
  if (boxes.txtDauerMin != txtDauerMin->text()) txtDauerMin->setText(boxes.txtDauerMin);
  if (!e.ok()) {
    ShowError(e);
    return false;
  }
  return true;
}

void frmAuswertung::Ausfuehren() {
  if (running_) return;  // a second press during a deletion's waits
  running_ = true;
  // Cleared on every return path, including the early ones below.
  const auto done = qScopeGuard([this] { running_ = false; });

  for (QLineEdit* box : {txtDatumVon, txtDatumBis}) {
    // Only a box marked FALSE by LeaveBox whose text is still unreadable stops the run.
    if (Mark(box) == kMarkFalse && !ParseGermanDate(box->text())) {
      p_.boxes.Show(this, p_.g.MsgTitle, "Überprüfen Sie bitte die Datumseingaben.",
                    MessageBoxes::Icon::kNone);
      SetMark(box, kMarkTrue);  // a second press goes on with the emptied box
      return;
    }
  }

  const QStringList keys = SelectedKeys();
  if (keys.isEmpty()) {
    // Nothing to choose from is no forgotten choice (records may have come
    // in since the window opened: asked again).
    std::optional<QDate> earliest;
    std::optional<QDate> latest;
    // If this query fails, the selection message below is shown instead.
    if (CallDateRange(p_.db, earliest, latest).ok() && !earliest) {
      ShowInformation(NoCallRecordsMessage(mode_));
      return;
    }
    // Tells an empty list apart from a list with nothing chosen; an empty text shows nothing.
    const QString text = NoSelectionMessage(mode_, LstView->topLevelItemCount() == 0);
    if (!text.isEmpty()) ShowInformation(text);
    return;
  }
  // Without fresh criteria nothing is listed or deleted.
  if (!SetKriterien()) return;

  if (mode_ == kModeLoeschen) {
    Delete(keys);
    return;
  }
  // Any other mode stops once the criteria are set.
  if (!IsEvaluationMode(mode_)) return;
  if (ErrorInfo e = BuildSelection(mode_, keys, sql_); !e.ok()) {
    ShowError(e);
    return;
  }
  // The result window, if one is set, is handed this dialog with the new sql_.
  if (p_.openResult) p_.openResult(*this);
}

void frmAuswertung::Delete(const QStringList& keys) {
  // Its destructor closes the progress box when Delete returns.
  DeletionBox progress(*this);
  ErrorInfo error;
  switch (DeleteCallRecords(p_.db, keys, sql_, progress, error)) {
    case DeletionResult::kNothingFound:
      ShowInformation("Es existieren keine Gebühreninformationen.");
      break;
    case DeletionResult::kFailed:
      // Closed before the error box so the progress box isn't left showing.
      progress.CloseProgress();
      ShowError(error);
      break;
    case DeletionResult::kDeleted:
      LoadLstView();  // extensions without call records drop out
      break;
  }
}

}  // namespace zolvar
