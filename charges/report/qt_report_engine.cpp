#include "report/qt_report_engine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "report/gen_report.h"
#include "report/layout_editor.h"

namespace zolvar {

namespace {

const QString kFilter = QStringLiteral("Zolvar-Formulare (*.zlr);;Alle Dateien (*)");

QPageSize PageSizeOf(const QString& name) {
  if (name == QLatin1String("A3")) return QPageSize(QPageSize::A3);
  if (name == QLatin1String("A5")) return QPageSize(QPageSize::A5);
  if (name == QLatin1String("Letter")) return QPageSize(QPageSize::Letter);
  if (name == QLatin1String("Legal")) return QPageSize(QPageSize::Legal);
  return QPageSize(QPageSize::A4);
}

// Named values kept in the order they were first given: fields, variables,
// column hints.
template <typename T>
void Set(std::vector<std::pair<QString, T>>& values, const QString& name, const T& value) {
  for (auto& [n, v] : values) {
    if (n == name) {
      v = value;
      return;
    }
  }
  values.emplace_back(name, value);
}

template <typename T>
const T* Find(const std::vector<std::pair<QString, T>>& values, const QString& name) {
  for (const auto& [n, v] : values) {
    if (n == name) return &v;
  }
  return nullptr;
}

}  // namespace

void ApplyPage(const ReportLayout& l, QPrinter& printer) {
  printer.setPageLayout(QPageLayout(
      PageSizeOf(l.pageSize), l.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(l.marginLeft, l.marginTop, l.marginRight, l.marginBottom),
      QPageLayout::Millimeter));
}

// ---------------------------------------------------------------------------

namespace {

const int kHeaderFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

}  // namespace

LayoutPainter::LayoutPainter(const ReportLayout& layout, const Values& variables, QPainter& painter,
                             QPaintDevice& device, const QRectF& area)
    : layout_(layout),
      variables_(variables),
      painter_(painter),
      area_(area),
      mm_(device.logicalDpiX() / 25.4) {
  font_ = QFont(layout.fontFamily);
  font_.setPointSizeF(layout.fontSize);
  headerFont_ = QFont(layout.fontFamily);
  headerFont_.setPointSizeF(layout.headerFontSize);
  titleFont_ = font_;
  titleFont_.setBold(true);
  const QFontMetricsF rowMetrics(font_, &device);
  const QFontMetricsF headerMetrics(headerFont_, &device);
  rowHeight_ = rowMetrics.height() * 1.25;
  headerHeight_ = headerMetrics.height() * 1.2;
  // The variables are the same on every page, so are the "?" lines shown.
  const auto value = [this](const QString& name) { return Value(name); };
  const auto printed = [&](const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines) {
      if (PrintedLine(line, value))
        kept << (line.startsWith(QLatin1Char('?')) ? line.mid(1) : line);
    }
    return kept;
  };
  header_ = printed(layout.header);
  footer_ = printed(layout.footer);
  // A header line wider than the page goes on in further rows instead of
  // being cut off; measured once, so every page has the same table top.
  double headerRows = 0;
  for (const QString& line : header_) {
    const QRectF need = headerMetrics.boundingRect(QRectF(0, 0, area_.width(), area_.height()),
                                                   kHeaderFlags, ExpandLine(line, value));
    const int rows = std::max(
        1, qRound((need.height() - headerMetrics.height()) / headerMetrics.lineSpacing()) + 1);
    headerRows_.push_back(rows);
    headerRows += rows;
  }
  footerTop_ = area_.bottom() - double(footer_.size()) * rowHeight_;
  tableTop_ = area_.top() + headerRows * headerHeight_;
  if (!header_.isEmpty()) tableTop_ += headerHeight_ / 2;
  tableTop_ += rowHeight_ * 1.2;  // the column titles and their rule
  closingHeight_ = rowHeight_ * 1.3;
}

std::optional<QString> LayoutPainter::Value(const QString& name) const {
  // Page and page count are never empty, so a "?" line that holds one shows.
  if (name == kPageVariable) return QString::number(std::max(page_, 1));
  if (name == kPagesVariable) {
    if (pageCount_ <= 0) return std::nullopt;
    return QString::number(pageCount_);
  }
  if (const QString* v = Find(variables_, name)) return *v;
  return std::nullopt;
}

int LayoutPainter::PageCount(qint64 rows) const {
  // The same steps as the rows take when they are drawn, so the count
  // agrees with the pages to the last fraction of a pixel.
  qint64 perPage = 0;
  for (double y = tableTop_; y + rowHeight_ <= footerTop_; y += rowHeight_) ++perPage;
  perPage = std::max<qint64>(perPage, 1);  // a row taller than a page is drawn anyway
  const qint64 full = rows <= 0 ? 1 : (rows + perPage - 1) / perPage;
  qint64 pages = full;
  if (HasClosingLine(layout_) && rows > 0) {
    const qint64 onLast = rows - (full - 1) * perPage;
    double y = tableTop_;
    for (qint64 i = 0; i < onLast; ++i) y += rowHeight_;
    if (!(y + closingHeight_ <= footerTop_)) ++pages;
  }
  return int(std::min<qint64>(pages, std::numeric_limits<int>::max()));
}

void LayoutPainter::BeginPage(int page) {
  page_ = page;
  const auto value = [this](const QString& name) { return Value(name); };
  painter_.setPen(Qt::black);
  double y = area_.top();
  painter_.setFont(headerFont_);
  for (qsizetype i = 0; i < header_.size(); ++i) {
    const double height = headerRows_[size_t(i)] * headerHeight_;
    painter_.drawText(QRectF(area_.left(), y, area_.width(), height), kHeaderFlags,
                      ExpandLine(header_[i], value));
    y += height;
  }
  if (!header_.isEmpty()) y += headerHeight_ / 2;
  painter_.setFont(font_);
  double f = footerTop_;
  for (const QString& line : footer_) {
    painter_.drawText(QRectF(area_.left(), f, area_.width(), rowHeight_),
                      Qt::AlignHCenter | Qt::AlignVCenter, ExpandLine(line, value));
    f += rowHeight_;
  }
  // Column titles, underlined.
  painter_.setFont(titleFont_);
  double x = area_.left();
  for (const LayoutColumn& c : layout_.columns) {
    const double w = c.widthMm * mm_;
    painter_.drawText(QRectF(x + mm_, y, w - 2 * mm_, rowHeight_), int(c.align) | Qt::AlignVCenter,
                      painter_.fontMetrics().elidedText(c.title, Qt::ElideRight, int(w - 2 * mm_)));
    x += w;
  }
  y += rowHeight_;
  painter_.drawLine(QPointF(area_.left(), y), QPointF(std::min(x, area_.right()), y));
  painter_.setFont(font_);
  y_ = tableTop_;
  rowsOnPage_ = 0;
}

bool LayoutPainter::RowFits() const {
  return y_ + rowHeight_ <= footerTop_;
}

void LayoutPainter::DrawRow(const Values& fields) {
  double x = area_.left();
  for (const LayoutColumn& c : layout_.columns) {
    const double w = c.widthMm * mm_;
    const QString* text = Find(fields, c.field);
    if (text) {
      painter_.drawText(QRectF(x + mm_, y_, w - 2 * mm_, rowHeight_),
                        int(c.align) | Qt::AlignVCenter,
                        painter_.fontMetrics().elidedText(*text, Qt::ElideRight, int(w - 2 * mm_)));
    }
    x += w;
  }
  y_ += rowHeight_;
  ++rowsOnPage_;
}

bool LayoutPainter::ClosingLineFits() const {
  return y_ + closingHeight_ <= footerTop_;
}

void LayoutPainter::DrawClosingLine() {
  const auto value = [this](const QString& name) { return Value(name); };
  const size_t n = layout_.columns.size();
  std::vector<QString> texts(n);
  std::vector<double> left(n + 1, area_.left());
  for (size_t i = 0; i < n; ++i) {
    texts[i] = ExpandLine(layout_.columns[i].total, value);
    left[i + 1] = left[i] + layout_.columns[i].widthMm * mm_;
  }
  const double top = y_ + rowHeight_ * 0.15;
  painter_.drawLine(QPointF(area_.left(), top), QPointF(std::min(left[n], area_.right()), top));
  const double y = top + rowHeight_ * 0.15;
  painter_.setFont(titleFont_);
  // A total wider than its column runs on over the empty cells beside it,
  // away from its alignment, as a spreadsheet shows it; it is never cut.
  for (size_t i = 0; i < n; ++i) {
    if (texts[i].isEmpty()) continue;
    const Qt::Alignment align = layout_.columns[i].align;
    size_t from = i, to = i + 1;
    if (align & Qt::AlignRight) {
      while (from > 0 && texts[from - 1].isEmpty()) --from;
    } else if (!(align & Qt::AlignHCenter)) {
      while (to < n && texts[to].isEmpty()) ++to;
    }
    painter_.drawText(QRectF(left[from] + mm_, y, left[to] - left[from] - 2 * mm_, rowHeight_),
                      int(align) | Qt::AlignVCenter | Qt::TextDontClip, texts[i]);
  }
  painter_.setFont(font_);
  y_ += closingHeight_;
  ++rowsOnPage_;
}

// ---------------------------------------------------------------------------

QtReportEngine::QtReportEngine() = default;
QtReportEngine::~QtReportEngine() {
  if (painter_ && painter_->isActive()) painter_->end();
  if (!pdfWorkFile_.isEmpty()) QFile::remove(pdfWorkFile_);
}

void QtReportEngine::DefineFieldStart(qint16) {
  fields_.clear();
  hints_.clear();
  rowCount_ = -1;
}

void QtReportEngine::DefineVariableStart(qint16) {
  variables_.clear();
}

void QtReportEngine::DefineField(qint16, const QString& name, const QString& contents) {
  Set(fields_, name, contents);
}

void QtReportEngine::DefineVariable(qint16, const QString& name, const QString& contents) {
  Set(variables_, name, contents);
}

QStringList QtReportEngine::FieldNames() const {
  QStringList names;
  for (const auto& f : fields_) names << f.first;
  return names;
}

void QtReportEngine::DefineFieldHint(qint16, const QString& name, const ReportColumnHint& hint) {
  Set(hints_, name, hint);
}

ReportLayout QtReportEngine::NewLayout() const {
  std::vector<StartingColumn> columns;
  for (const auto& f : fields_) {
    const ReportColumnHint* hint = Find(hints_, f.first);
    columns.push_back({f.first, hint ? *hint : ReportColumnHint{}});
  }
  return StartingLayout(columns, GenReport::StartingHeader());
}

void QtReportEngine::Message(QWidget* window, const QString& text) {
  if (message_) {
    message_(window, text);
  } else {
    QMessageBox::warning(window, QStringLiteral("Zolvar"), text);
  }
}

namespace {

// Whether a folder holds a layout: a "*.zlr" file, or a file without an
// extension as the editor saved typed names before it added ".zlr".
bool HoldsLayout(const QString& folder) {
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
  return std::any_of(files.begin(), files.end(), [](const QFileInfo& f) {
    return f.suffix().compare(QLatin1String("zlr"), Qt::CaseInsensitive) == 0 ||
           f.suffix().isEmpty();
  });
}

// A new, empty file in the folder of `file`, named after it; empty when the
// folder takes no new file. It is the user's own until it is whole: others
// who may read the folder must not read a report while it is written.
QString NewFileBeside(const QString& file) {
  const QFileInfo info(file);
  for (int attempt = 0; attempt < 20; ++attempt) {
    const QString name = info.dir().filePath(
        QStringLiteral(".%1.%2")
            .arg(info.fileName())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    QFile f(name);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
      return name;
    }
    if (!QFileInfo::exists(name)) break;  // not a name taken: the folder refuses
  }
  return {};
}

// The mode a new file gets here: 0666 less the umask. The umask is read
// from the process's status, as umask() tells it only by changing it for
// every thread; unknown, the file stays the user's own.
std::optional<mode_t> NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) != 0) continue;
    std::istringstream value(line.substr(6));
    unsigned mask = 0;
    if (value >> std::oct >> mask) return mode_t(0666 & ~mask);
    break;
  }
  return std::nullopt;
}

// Whether a PDF was written to its end: its last line is "%%EOF". A write
// that failed on the way (a full disk) leaves the file cut short.
bool PdfComplete(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.size() < 5) return false;
  f.seek(std::max<qint64>(0, f.size() - 64));
  return f.readAll().trimmed().endsWith("%%EOF");
}

}  // namespace

qint32 QtReportEngine::SelectFile(QWidget* window, const QString& title, QString& file) {
  if (!reportFolder_.isEmpty()) QDir().mkpath(reportFolder_);
  // The editor's dialog starts with no name, in the report folder; it may
  // name a new file.
  const bool editor = file.isEmpty();
  const QString start = editor ? reportFolder_ : file;
  if (!editor && QFileInfo(start).isDir() && !HoldsLayout(start)) {
    // An empty dialog would only lead to "file not found" for every name.
    Message(window, QStringLiteral("Im Ordner \"%1\" gibt es noch kein Formular.\n"
                                   "Ein Formular legen Sie im Menü \"Ausgabe\" mit \"Editor\" "
                                   "an; es wird kein Formular mitgeliefert.")
                        .arg(QDir::toNativeSeparators(start)));
    return kCancelled;
  }
  std::optional<QString> chosen;
  if (choices_.chooseFile) {
    chosen = choices_.chooseFile(title, start);
  } else {
    const QString name = editor
                             ? QFileDialog::getSaveFileName(window, title, start, kFilter, nullptr,
                                                            QFileDialog::DontConfirmOverwrite)
                             : QFileDialog::getOpenFileName(window, title, start, kFilter);
    if (!name.isEmpty()) chosen = name;
  }
  if (!chosen || chosen->isEmpty()) return kCancelled;
  file = *chosen;
  // A new name typed without an extension gets the layouts' one, as file
  // dialogs add it, so the print and preview dialogs list the file.
  const QFileInfo info(file);
  if (editor && info.suffix().isEmpty() && !info.exists()) file += QStringLiteral(".zlr");
  return 0;
}

qint32 QtReportEngine::EditLayout(qint16, QWidget* window, const QString& title,
                                  const QString& file) {
  ReportLayout layout;
  if (QFileInfo::exists(file)) {
    QString error;
    auto read = LoadLayoutFile(file, error);
    if (!read) {
      Message(window, QStringLiteral("Das Formular \"%1\" kann nicht gelesen werden.\n%2")
                          .arg(QFileInfo(file).fileName(), error));
      return -1;
    }
    layout = *read;
  } else {
    layout = NewLayout();
  }
  bool save = false;
  if (choices_.editLayout) {
    save = choices_.editLayout(layout);
  } else {
    LayoutEditor editor(layout, FieldNames(), variables_, window);
    editor.setWindowTitle(title);
    save = editor.exec() == QDialog::Accepted;
    if (save) layout = editor.Layout();
  }
  if (!save) return kCancelled;
  QString error;
  if (!SaveLayoutFile(file, layout, error)) {
    Message(window, QStringLiteral("Das Formular \"%1\" kann nicht gespeichert werden.\n%2")
                        .arg(QFileInfo(file).fileName(), error));
    return -1;
  }
  return 0;
}

qint32 QtReportEngine::PrintStart(qint16, const QString& file, bool preview, QWidget* window,
                                  const QString& boxTitle) {
  QString error;
  layout_ = LoadLayoutFile(file, error);
  if (!layout_) {
    Message(window, QStringLiteral("Das Formular \"%1\" kann nicht gelesen werden.\n%2")
                        .arg(QFileInfo(file).fileName(), error));
    return -1;
  }
  preview_ = preview;
  cancelled_ = false;
  failed_ = false;
  window_ = window;
  boxTitle_ = boxTitle;
  page_ = 0;
  percent_ = -1;
  recorded_.clear();
  recordedNames_.clear();
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  ApplyPage(*layout_, *printer_);
  if (!preview_ && !choices_.pdfFile.isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(choices_.pdfFile);
  }
  // The progress box comes with the first page, once the print dialog was
  // accepted: a box shown over the print dialog would take its input.
  return 0;
}

void QtReportEngine::OpenBox() {
  box_ = std::make_unique<QProgressDialog>(window_);
  box_->setWindowTitle(boxTitle_);
  box_->setLabelText(QStringLiteral("Vorgang aktiv 0 %"));
  box_->setCancelButtonText(QStringLiteral("Abbrechen"));
  box_->setRange(0, 100);
  box_->setAutoClose(false);
  box_->setAutoReset(false);
  box_->setWindowModality(Qt::WindowModal);
  QObject::connect(box_.get(), &QProgressDialog::canceled, [this] { cancelled_ = true; });
  box_->show();
  QCoreApplication::processEvents();
}

qint32 QtReportEngine::PrintOptionsDialog(qint16, QWidget* window, const QString& title) {
  if (!printer_ || preview_ || !choices_.pdfFile.isEmpty()) return 0;
  QPrintDialog dialog(printer_.get(), window);
  dialog.setWindowTitle(title);
  return dialog.exec() == QDialog::Accepted ? 0 : kCancelled;
}

qint32 QtReportEngine::Print(qint16) {
  if (!printer_) return -1;
  if (!box_) OpenBox();
  if (preview_) return 0;  // the preview pages when it is shown
  if (!painter_) {
    if (!BeginFileOutput()) return -2;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
      painter_.reset();
      EndFileOutput(false);
      return -2;
    }
    pages_ = std::make_unique<LayoutPainter>(
        *layout_, variables_, *painter_, *printer_,
        QRectF(QPointF(0, 0),
               printer_->pageLayout().paintRectPixels(printer_->resolution()).size()));
    if (rowCount_ >= 0) pages_->SetPageCount(pages_->PageCount(rowCount_));
  } else if (!printer_->newPage()) {
    failed_ = true;
    return -3;
  }
  pages_->BeginPage(++page_);
  return 0;
}

bool QtReportEngine::BeginFileOutput() {
  if (printer_->outputFormat() != QPrinter::PdfFormat || printer_->outputFileName().isEmpty()) {
    return true;
  }
  pdfFile_ = printer_->outputFileName();
  // Through a link, the file it names is replaced, not the link.
  if (const QFileInfo chosen(pdfFile_); chosen.isSymLink()) pdfFile_ = chosen.symLinkTarget();
  pdfWorkFile_ = NewFileBeside(pdfFile_);
  if (pdfWorkFile_.isEmpty()) {
    NotWritten(std::exchange(pdfFile_, QString()));
    return false;
  }
  // Not ending in ".pdf", the work file's name keeps the printer on PDF.
  printer_->setOutputFileName(pdfWorkFile_);
  return true;
}

void QtReportEngine::EndFileOutput(bool whole) {
  if (pdfWorkFile_.isEmpty()) return;
  const QString work = std::exchange(pdfWorkFile_, QString());
  const QString file = std::exchange(pdfFile_, QString());
  if (whole && PdfComplete(work)) {
    // The replaced file keeps its permissions; a new one gets what any new
    // file gets.
    if (QFile::exists(file)) {
      QFile::setPermissions(work, QFile::permissions(file));
    } else if (const std::optional<mode_t> mode = NewFileMode()) {
      ::chmod(QFile::encodeName(work).constData(), *mode);
    }
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(file).constData()) ==
        0) {
      return;
    }
  }
  QFile::remove(work);
  if (!cancelled_) NotWritten(file);  // a cancel is the user's own choice
}

void QtReportEngine::NotWritten(const QString& file) {
  QString text = QStringLiteral("Der Bericht konnte nicht in die Datei \"%1\" geschrieben werden.")
                     .arg(QDir::toNativeSeparators(file));
  if (QFile::exists(file)) text += QStringLiteral("\nDie Datei bleibt, wie sie war.");
  Message(window_, text);
}

void QtReportEngine::SetBoxText(qint16, const QString& text, qint32 percent) {
  if (!box_ || percent == percent_) return;
  percent_ = percent;
  box_->setLabelText(QStringLiteral("%1 %2 %").arg(text).arg(percent));
  box_->setValue(std::clamp(percent, 0, 100));
  // At most once a percent: the box repaints and its cancel is heard.
  QCoreApplication::processEvents();
}

qint32 QtReportEngine::PrintFields(qint16) {
  if (!printer_) return -1;
  if (cancelled_) return kCancelled;
  if (preview_) {
    if (recordedNames_.isEmpty()) {
      for (const auto& f : fields_) recordedNames_ << f.first;
      recordedVariables_ = variables_;
    }
    QStringList row;
    row.reserve(qsizetype(fields_.size()));
    for (const auto& f : fields_) row << f.second;
    recorded_.push_back(row);
    return 0;
  }
  if (!pages_) return -1;
  // A row taller than an empty page is drawn anyway, or it would never fit.
  if (!pages_->RowFits() && !pages_->PageEmpty()) return kPageFull;
  pages_->DrawRow(fields_);
  return 0;
}

qint32 QtReportEngine::PrintFieldsEnd(qint16) {
  if (!pages_ || cancelled_ || !layout_ || !HasClosingLine(*layout_)) return 0;
  if (!pages_->ClosingLineFits() && !pages_->PageEmpty()) {
    if (!printer_->newPage()) {
      failed_ = true;
      return -3;
    }
    pages_->BeginPage(++page_);
    return kPageFull;
  }
  pages_->DrawClosingLine();
  return 0;
}

void QtReportEngine::PrintEnd(qint16) {
  if (cancelled_ && printer_ && !preview_) printer_->abort();
  const bool ended = !painter_ || painter_->end();
  pages_.reset();
  painter_.reset();
  if (!preview_) printer_.reset();  // closes the file it wrote
  EndFileOutput(ended && !cancelled_ && !failed_);
  if (box_) {
    box_->disconnect();  // closing the box says "canceled" too
    box_->close();
  }
  box_.reset();
}

void QtReportEngine::PaintRecorded(QPrinter& printer) {
  if (!layout_) return;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  LayoutPainter pages(
      *layout_, recordedVariables_, painter, printer,
      QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
  pages.SetPageCount(pages.PageCount(qint64(recorded_.size())));
  int page = 1;
  pages.BeginPage(page);
  LayoutPainter::Values fields;
  for (const QString& name : recordedNames_) fields.emplace_back(name, QString());
  for (const QStringList& row : recorded_) {
    for (qsizetype i = 0; i < row.size() && i < qsizetype(fields.size()); ++i) {
      fields[size_t(i)].second = row[i];
    }
    if (!pages.RowFits() && !pages.PageEmpty()) {
      printer.newPage();
      pages.BeginPage(++page);
    }
    pages.DrawRow(fields);
  }
  if (HasClosingLine(*layout_)) {
    if (!pages.ClosingLineFits() && !pages.PageEmpty()) {
      printer.newPage();
      pages.BeginPage(++page);
    }
    pages.DrawClosingLine();
  }
  painter.end();
}

void QtReportEngine::PreviewDisplay(qint16, const QString&, QWidget* window) {
  if (!printer_ || !preview_ || cancelled_) return;
  QPrintPreviewDialog dialog(printer_.get(), window);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [this](QPrinter* printer) { PaintRecorded(*printer); });
  if (choices_.preview) {
    choices_.preview(dialog);
  } else {
    dialog.exec();
  }
}

void QtReportEngine::PreviewDeleteFiles(qint16, const QString&) {
  // The preview was held in memory: nothing on disk to remove.
  recorded_.clear();
  recorded_.shrink_to_fit();
  printer_.reset();
  layout_.reset();
}

}  // namespace zolvar
