#include "report/qt_report_engine.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProgressDialog>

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

void Set(LayoutPainter::Values& values, const QString& name, const QString& text) {
  for (auto& [n, t] : values) {
    if (n == name) {
      t = text;
      return;
    }
  }
  values.emplace_back(name, text);
}

const QString* Find(const LayoutPainter::Values& values, const QString& name) {
  for (const auto& [n, t] : values) {
    if (n == name) return &t;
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

LayoutPainter::LayoutPainter(const ReportLayout& layout, QPainter& painter, QPaintDevice& device,
                             const QRectF& area)
    : layout_(layout), painter_(painter), area_(area), mm_(device.logicalDpiX() / 25.4) {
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
  footerTop_ = area_.bottom() - double(layout.footer.size()) * rowHeight_;
}

void LayoutPainter::BeginPage(int page, const Values& variables) {
  auto value = [&](const QString& name) -> std::optional<QString> {
    if (name == kPageVariable) return QString::number(page);
    if (const QString* v = Find(variables, name)) return *v;
    return std::nullopt;
  };
  painter_.setPen(Qt::black);
  y_ = area_.top();
  painter_.setFont(headerFont_);
  for (const QString& line : layout_.header) {
    painter_.drawText(QRectF(area_.left(), y_, area_.width(), headerHeight_),
                      Qt::AlignLeft | Qt::AlignVCenter, ExpandLine(line, value));
    y_ += headerHeight_;
  }
  if (!layout_.header.isEmpty()) y_ += headerHeight_ / 2;
  painter_.setFont(font_);
  double f = footerTop_;
  for (const QString& line : layout_.footer) {
    painter_.drawText(QRectF(area_.left(), f, area_.width(), rowHeight_),
                      Qt::AlignHCenter | Qt::AlignVCenter, ExpandLine(line, value));
    f += rowHeight_;
  }
  // Column titles, underlined.
  painter_.setFont(titleFont_);
  double x = area_.left();
  for (const LayoutColumn& c : layout_.columns) {
    const double w = c.widthMm * mm_;
    painter_.drawText(QRectF(x + mm_, y_, w - 2 * mm_, rowHeight_), int(c.align) | Qt::AlignVCenter,
                      painter_.fontMetrics().elidedText(c.title, Qt::ElideRight, int(w - 2 * mm_)));
    x += w;
  }
  y_ += rowHeight_;
  painter_.drawLine(QPointF(area_.left(), y_), QPointF(std::min(x, area_.right()), y_));
  y_ += rowHeight_ * 0.2;
  painter_.setFont(font_);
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

// ---------------------------------------------------------------------------

QtReportEngine::QtReportEngine() = default;
QtReportEngine::~QtReportEngine() {
  if (painter_ && painter_->isActive()) painter_->end();
}

void QtReportEngine::DefineFieldStart(qint16) {
  fields_.clear();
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

QStringList QtReportEngine::HeaderVariableNames() const {
  QStringList names;
  for (const auto& v : variables_) {
    if (GenReport::HeaderVariableNames().contains(v.first)) names << v.first;
  }
  return names;
}

void QtReportEngine::Message(QWidget* window, const QString& text) {
  if (message_) {
    message_(window, text);
  } else {
    QMessageBox::warning(window, QStringLiteral("Zolvar"), text);
  }
}

qint32 QtReportEngine::SelectFile(QWidget* window, const QString& title, QString& file) {
  if (!reportFolder_.isEmpty()) QDir().mkpath(reportFolder_);
  // The editor's dialog starts with no name, in the report folder; it may
  // name a new file.
  const bool editor = file.isEmpty();
  const QString start = editor ? reportFolder_ : file;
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
    layout = DefaultLayout(FieldNames(), HeaderVariableNames());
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
  box_ = std::make_unique<QProgressDialog>(window);
  box_->setWindowTitle(boxTitle);
  box_->setCancelButton(nullptr);
  box_->setRange(0, 100);
  box_->setMinimumDuration(500);
  box_->setAutoClose(false);
  box_->setAutoReset(false);
  box_->setWindowModality(Qt::WindowModal);
  return 0;
}

qint32 QtReportEngine::PrintOptionsDialog(qint16, QWidget* window, const QString& title) {
  if (!printer_ || preview_ || !choices_.pdfFile.isEmpty()) return 0;
  QPrintDialog dialog(printer_.get(), window);
  dialog.setWindowTitle(title);
  return dialog.exec() == QDialog::Accepted ? 0 : kCancelled;
}

qint32 QtReportEngine::Print(qint16) {
  if (!printer_) return -1;
  if (preview_) return 0;  // the preview pages when it is shown
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
      painter_.reset();
      return -2;
    }
    pages_ = std::make_unique<LayoutPainter>(
        *layout_, *painter_, *printer_,
        QRectF(QPointF(0, 0),
               printer_->pageLayout().paintRectPixels(printer_->resolution()).size()));
  } else if (!printer_->newPage()) {
    return -3;
  }
  pages_->BeginPage(++page_, variables_);
  return 0;
}

void QtReportEngine::SetBoxText(qint16, const QString& text, qint32 percent) {
  if (!box_ || percent == percent_) return;
  percent_ = percent;
  box_->setLabelText(QStringLiteral("%1 %2 %").arg(text).arg(percent));
  box_->setValue(std::clamp(percent, 0, 100));
}

qint32 QtReportEngine::PrintFields(qint16) {
  if (!printer_) return -1;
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

void QtReportEngine::PrintEnd(qint16) {
  if (painter_) painter_->end();
  pages_.reset();
  painter_.reset();
  if (!preview_) printer_.reset();
  if (box_) box_->close();
  box_.reset();
}

void QtReportEngine::PaintRecorded(QPrinter& printer) {
  if (!layout_) return;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  LayoutPainter pages(
      *layout_, painter, printer,
      QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
  int page = 1;
  pages.BeginPage(page, recordedVariables_);
  LayoutPainter::Values fields;
  for (const QString& name : recordedNames_) fields.emplace_back(name, QString());
  for (const QStringList& row : recorded_) {
    for (qsizetype i = 0; i < row.size() && i < qsizetype(fields.size()); ++i) {
      fields[size_t(i)].second = row[i];
    }
    if (!pages.RowFits() && !pages.PageEmpty()) {
      printer.newPage();
      pages.BeginPage(++page, recordedVariables_);
    }
    pages.DrawRow(fields);
  }
  painter.end();
}

void QtReportEngine::PreviewDisplay(qint16, const QString&, QWidget* window) {
  if (!printer_ || !preview_) return;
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
