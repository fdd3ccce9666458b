/*
 * Main window that builds the status bar, debug box, progress bar, timers and menus, and serves as
 * StartupHost for the start-up sequence. Each dialog menu entry carries its mode word, dialog name
 * and caption suffix as properties. An entry stays disabled until SetDialogOpener registers an
 * opener under its dialog name. When triggered, its mode word is copied into tag_ before the
 * opener runs. tag_ is shared state: the login dialog reads it by reference and Init hands it to
 * the start-up. The login dialog is created on demand and is either kept or dropped depending on
 * its outcome.
 */
#include "windows/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "logic/shared_routines.h"
#include "windows/frm_hilfe.h"
#include "windows/frm_login.h"

namespace zolvar {

namespace {

// Twips of the window's design: 15 to a pixel at 96 dpi.
constexpr int Twips(int twips) {
  // Integer division: 7524 twips give 501 pixels wide and 5160 give 344 high.
  return twips / 15;
}

QTimer* MakeTimer(QObject* parent, const char* name, int ms) {
  auto* t = new QTimer(parent);
  t->setObjectName(name);
  t->setInterval(ms);
  return t;
}

}  // namespace

frmMain::frmMain(Parts parts, QWidget* parent)
    : QMainWindow(parent), p_(std::move(parts)), loginLogic_(p_.store, p_.g) {
  setObjectName("frmMain");
  setWindowTitle(kApplicationTitle);
  resize(Twips(7524), Twips(5160));

  // Status bar: the status panel and the date and time panels.
  sbrStatus = statusBar();
  sbrStatus->setObjectName("sbrStatus");
  sbrStatus->setSizeGripEnabled(false);
  // Each key serves both as the key in panels_ and as the object-name suffix. Only Settings
  // stretches; the date and time panels keep their natural width.
  const struct {
    const char* key;
    const char* tip;
    int stretch;
  } panels[] = {{"Settings", "Informationen", 1},
                {"ConnectDate", "Aktuelles Datum", 0},
                {"Connect Time", "Aktuelle Zeit", 0}};
  for (const auto& panel : panels) {
    auto* label = new QLabel(sbrStatus);
    label->setObjectName(QString("panel_") + panel.key);
    label->setToolTip(panel.tip);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(2);
    sbrStatus->addPermanentWidget(label, panel.stretch);
    panels_.insert(panel.key, label);
  }
  // A long status text wraps to further lines instead of running past the
  // window's edge; the tool tip holds it whole as well.
  QLabel* status = panels_.value("Settings");
  status->setWordWrap(true);
  // Ignored horizontally lets the panel become narrower than its text so the wrap takes effect;
  // the fixed height is set by FitStatusPanel.
  status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Resize events of this panel reach eventFilter, which refits its height.
  status->installEventFilter(this);

  // Debug frame with its box, hidden until "&Debug" is checked.
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  FrameDebug = new QGroupBox("Debug Fenster", central);
  FrameDebug->setObjectName("FrameDebug");
  auto* frameLayout = new QVBoxLayout(FrameDebug);
  TextMore = new QPlainTextEdit(FrameDebug);
  TextMore->setObjectName("TextMore");
  QFont courier = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The families are tried in order, with the system's fixed font as the last fallback.
  courier.setFamilies({"Courier", "Courier New", courier.family()});
  TextMore->setFont(courier);
  // A long read-out must not fill the memory: the oldest lines go.
  TextMore->setMaximumBlockCount(kDebugLines);
  frameLayout->addWidget(TextMore);
  layout->addWidget(FrameDebug);
  layout->addStretch();
  FrameDebug->setVisible(false);
  setCentralWidget(central);

  // Progress bar of the dial count-down, laid over the status bar.
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setRange(1000, 30000);
  ProgressBar->setTextVisible(false);
  ProgressBar->setVisible(false);

  TimerVerbindungsaufbau = MakeTimer(this, "TimerVerbindungsaufbau", 1000);
  TimerUebergangDatBef = MakeTimer(this, "TimerUebergangDatBef", 3000);
  TimerAuflegen = MakeTimer(this, "TimerAuflegen", 5000);
  TimerModemInit = MakeTimer(this, "TimerModemInit", 3000);  // never switched on

  clock_ = new QTimer(this);
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, &frmMain::UpdateClock);
  clock_->start();
  // Called once at once so the date and time panels are not empty during the first second.
  UpdateClock();

  // Set before BuildMenus, so Beenden has a handler from the start.
  quit_ = [] { QCoreApplication::quit(); };
  BuildMenus();
}

frmMain::~frmMain() = default;

QAction* frmMain::AddEntry(QMenu* menu, const QString& caption, const QString& modeWord,
                           const QString& dialog, const QString& captionSuffix) {
  QAction* a = menu->addAction(caption);
  a->setProperty("modeWord", modeWord);
  a->setProperty("dialog", dialog);
  a->setProperty("captionSuffix", captionSuffix);
  // An entry is enabled at once only if its opener is already registered; otherwise
  // SetDialogOpener enables it later.
  if (!dialog.isEmpty()) {
    a->setEnabled(openers_.contains(dialog));
    dialogEntries_ << a;
    connect(a, &QAction::triggered, this, [this, a] { OnDialogEntry(a); });
  }
  return a;
}

void frmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  QAction* exit = bar->addAction("&Beenden");
  exit->setObjectName("mnuBeenden");
  connect(exit, &QAction::triggered, this, &frmMain::OnExit);

  QMenu* admin = bar->addMenu("&Verwaltung");
  QMenu* master = admin->addMenu("&Stammdaten");
  const char* masterEntries[][2] = {{"&Nebenstelle", "NEBENSTELLE"},
                                    {"&Abteilung", "ABTEILUNG"},
                                    {"&Projekt", "PROJEKT"},
                                    {"&Filiale", "FILIALE"},
                                    {"&Netzanbieter", "PROVIDER"}};
  for (const auto& e : masterEntries) {
    // All five entries open the same dialog and differ only by their mode word.
    AddEntry(master, QString::fromUtf8(e[0]), e[1], "frmStammdaten");
  }
  QMenu* assign = admin->addMenu("&Zuordnung");
  AddEntry(assign, "&Abteilung - Nebenstelle", "ABTEILUNG", "frmZuordnung");
  AddEntry(assign, "&Projekt - Nebenstelle", "PROJEKT", "frmZuordnung");

  QMenu* transfer = bar->addMenu("&Datenübertragung");
  QMenu* modem = transfer->addMenu("&Modem");
  AddEntry(modem, "&Starten", "FERN", "Dial");
  // An empty mode word means triggering this entry leaves tag_ as it was.
  AddEntry(modem, "A&uflegen", QString(), "HangUp");
  QAction* answer = modem->addAction("&KitoS0-Anruf empfangen");
  answer->setObjectName("mnuAnrufEmpfangen");
  answer->setCheckable(true);
  // The check state goes straight into Global each time it changes.
  connect(answer, &QAction::toggled, this, [this](bool on) { p_.g.AutoAnswer = on; });
  QMenu* local = transfer->addMenu("&Lokal");
  AddEntry(local, "Gebührensätze &einlesen", "INTERN", "ReadOut");
  AddEntry(local, "&Gebührensätze löschen", "LOESCHEN", "frmAuswertung");
  QAction* deleteAfter = transfer->addAction("Gebührendatensätze nach der Übertragung &löschen");
  deleteAfter->setObjectName("mnuLoeschenNachUebertragung");
  deleteAfter->setCheckable(true);

  QMenu* evaluation = bar->addMenu("&Gebührenauswertung");
  const char* evalEntries[][3] = {{"&Nebenstelle", "NEBENSTELLE", " - Nebenstellen"},
                                  {"&Abteilung", "ABTEILUNG", " - Abteilungen"},
                                  {"&Projekt", "PROJEKT", " - Projekte"},
                                  {"&Filiale", "FILIALE", " - Filialen"},
                                  {"&Externe Nummer", "EXTERN", " - Externe Nummern"},
                                  {"&Netzanbieter", "PROVIDER", " - Netzanbieter"}};
  for (const auto& e : evalEntries) {
    AddEntry(evaluation, QString::fromUtf8(e[0]), e[1], "frmAuswertung", QString::fromUtf8(e[2]));
  }

  QMenu* settings = bar->addMenu("&Einstellungen");
  AddEntry(settings, "&Serielle Schnittstelle", QString(), "frmPort");
  AddEntry(settings, "&Modem Einstellungen", QString(), "frmDfu");
  AddEntry(settings, "&Einheit und Währung", QString(), "frmEinheit");
  AddEntry(settings, "&Preselected Netzanbieter", QString(), "frmPreselected");
  QAction* change = settings->addAction("P&asswort Ändern");
  change->setObjectName("mnuPasswortAendern");
  // The change word is stored as a property, but OnChangePassword sets tag_ itself.
  change->setProperty("modeWord", kModeChange);
  connect(change, &QAction::triggered, this, &frmMain::OnChangePassword);
  QAction* debug = settings->addAction("&Debug");
  debug->setObjectName("mnuDebug");
  debug->setCheckable(true);
  connect(debug, &QAction::toggled, this, &frmMain::OnDebug);

  QMenu* help = bar->addMenu("?");
  QAction* helpEntry = help->addAction("&Hilfe");
  helpEntry->setObjectName("mnuHilfe");
  connect(helpEntry, &QAction::triggered, this, &frmMain::OnHelp);
  AddEntry(help, "&Info", QString(), "frmInfo");
}

// Registering a name again replaces its opener. Every entry with that dialog name is enabled,
// including any already enabled.
void frmMain::SetDialogOpener(const QString& dialog, std::function<void(QAction*)> opener) {
  openers_.insert(dialog, std::move(opener));
  for (QAction* a : dialogEntries_) {
    if (a->property("dialog").toString() == dialog) a->setEnabled(true);
  }
}

void frmMain::OnDialogEntry(QAction* action) {
  const QString word = action->property("modeWord").toString();
  // An entry without a mode word keeps the previous tag_.
  if (!word.isEmpty()) tag_ = word;
  const auto opener = openers_.value(action->property("dialog").toString());
  // An unregistered dialog name yields an empty function, which is skipped.
  if (opener) opener(action);
}

bool frmMain::Load() {
  helpFile_ = p_.programFolder + "/help/Zolvar.html";
  p_.g.VersionText = "1.2b";
  p_.g.MsgTitle = kApplicationTitle;
  TextMore->clear();
  return Init();
}

bool frmMain::Init() {
  StartupParts parts{p_.g, p_.store, p_.db, p_.port, tag_, p_.dataFolder};
  return RunInit(parts, *this);
}

void frmMain::ShowErrorBox(const QString& text) {
  p_.boxes.Show(this, kErrorBoxTitle, text, MessageBoxes::Icon::kNone);
}

void frmMain::SetStatusText(const QString& text) {
  QLabel* status = panels_.value("Settings");
  status->setText(text);
  // The tool tip holds the whole text under the heading, even when the panel wraps it; with an
  // empty text only the heading remains.
  status->setToolTip(text.isEmpty() ? QStringLiteral("Informationen")
                                    : QStringLiteral("Informationen\n") + text);
  FitStatusPanel();
}

QString frmMain::StatusText() const {
  return panels_.value("Settings")->text();
}

void frmMain::FitStatusPanel() {
  // As high as the text needs at the panel's width; the status bar follows.
  QLabel* status = panels_.value("Settings");
  // One line at least, as high as the date beside it.
  const int oneLine = panels_.value("ConnectDate")->sizeHint().height();
  // With little or no text heightForWidth can be below one line, so qMax keeps the panel at least
  // as high as the date panel.
  status->setFixedHeight(qMax(oneLine, status->heightForWidth(status->width())));
}

bool frmMain::eventFilter(QObject* watched, QEvent* e) {
  // The base result is returned, so the resize still reaches the label.
  if (watched == panels_.value("Settings") && e->type() == QEvent::Resize) FitStatusPanel();
  return QMainWindow::eventFilter(watched, e);
}

void frmMain::ShowWarning(const QString& text) {
  p_.boxes.Show(this, p_.g.MsgTitle, text, MessageBoxes::Icon::kExclamation);
}

frmLogin* frmMain::EnsureLogin() {
  if (!login_) {
    // tag_ is passed by reference, so later changes of the mode word reach an existing dialog.
    login_ = std::make_unique<frmLogin>(loginLogic_, p_.g, tag_, p_.boxes, this);
  }
  return login_.get();
}

bool frmMain::ShowLogin() {
  frmLogin* login = EnsureLogin();
  login->exec();
  const LoginOutcome outcome = login->Outcome();
  // A successful login closes the dialog for good; a first password only
  // hides it, so a later change finds it as it was left.
  if (outcome == LoginOutcome::kLoggedIn) login_.reset();
  // kStay and kHide both let the program go on; only kEndProgram returns false.
  return outcome != LoginOutcome::kEndProgram;
}

void frmMain::OnChangePassword() {
  // Set before EnsureLogin, so both a new dialog and one kept from before read the change mode.
  tag_ = kModeChange;
  frmLogin* login = EnsureLogin();
  login->PrepareChange();
  login->exec();
}

void frmMain::OnExit() {
  if (!p_.boxes.AskYesNo(this, p_.g.MsgTitle, "Möchten Sie das Programm wirklich beenden?")) {
    return;
  }
  // The port is closed only after a Yes, and before the quit handler runs.
  p_.port.Close();
  quit_();
}

void frmMain::OnDebug(bool checked) {
  // Cleared only when switched on, so hiding keeps the text until the box is shown again.
  if (checked) TextMore->clear();
  FrameDebug->setVisible(checked);
}

void frmMain::OnHelp() {
  if (!QFileInfo::exists(helpFile_)) {
    ShowErrorBox(StandardErrorText(
        p_.g, {kErrFileAccess, kApplicationTitle,
               QStringLiteral("Die Hilfedatei \"%1\" gibt es nicht.").arg(helpFile_)}));
    return;
  }
  // Created on the first call and reused afterwards; it is owned by the main window as its parent.
  if (!help_) help_ = new frmHilfe(this);
  help_->Open(helpFile_);
}

void frmMain::PlaceProgressBar() {
  const QRect bar = sbrStatus->geometry();
  // Twips(100) is 6 pixels. With a status bar 22 pixels high, the bar starts 6 pixels below its
  // top, covers its left half and is 16 pixels high; qMax keeps at least 4 pixels in a thinner
  // bar.
  ProgressBar->setGeometry(bar.left(), bar.top() + Twips(100), bar.width() / 2,
                           qMax(4, bar.height() - Twips(100)));
  ProgressBar->raise();
}

bool frmMain::event(QEvent* e) {
  // Positioned only on activation changes: the progress bar is laid over the status bar by
  // geometry, not by a layout, so it follows the status bar only when these events come.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
    PlaceProgressBar();
  }
  return QMainWindow::event(e);
}

void frmMain::UpdateClock() {
  // German formats, for example 05.03.2024 and 14:07, with a 24-hour clock.
  const QLocale german(QLocale::German, QLocale::Germany);
  panels_.value("ConnectDate")->setText(german.toString(QDate::currentDate(), "dd.MM.yyyy"));
  panels_.value("Connect Time")->setText(german.toString(QTime::currentTime(), "HH:mm"));
}

}  // namespace zolvar
