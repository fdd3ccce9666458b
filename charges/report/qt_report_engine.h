#pragma once
// The report engine on Qt PrintSupport: layout files in the report folder,
// the layout editor, printing through QPrinter (a printer, or a PDF file) with
// a progress box, and the preview through QPrintPreviewDialog. The preview is
// kept in memory, so the engine writes no work files. A PDF is written into a
// work file beside the chosen one, which takes the chosen file's place only
// once the whole report is in it.

#include <QFont>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "report/layout.h"
#include "report/report_engine.h"

class QPainter;
class QProgressDialog;

namespace zolvar {

// Paints a layout page by page: header, column titles and footer on each page,
// then rows while they fit, and after the last row the closing line. The
// variables hold for the whole run; "?" lines are chosen once by them.
class LayoutPainter {
 public:
  using Values = std::vector<std::pair<QString, QString>>;  // name, text
  LayoutPainter(const ReportLayout& layout, const Values& variables, QPainter& painter,
                QPaintDevice& device, const QRectF& area);
  // The pages `rows` rows take, the closing line included: every page holds
  // the same number of rows, so no trial run is needed.
  int PageCount(qint64 rows) const;
  void SetPageCount(int pages) { pageCount_ = pages; }
  void BeginPage(int page);
  bool RowFits() const;
  bool PageEmpty() const { return rowsOnPage_ == 0; }
  void DrawRow(const Values& fields);
  bool ClosingLineFits() const;
  void DrawClosingLine();

 private:
  std::optional<QString> Value(const QString& name) const;

  const ReportLayout& layout_;
  const Values& variables_;
  QPainter& painter_;
  QRectF area_;
  double mm_;  // device units per millimetre
  double rowHeight_ = 0;
  double headerHeight_ = 0;
  double footerTop_ = 0;
  double tableTop_ = 0;
  double closingHeight_ = 0;
  double y_ = 0;
  int rowsOnPage_ = 0;
  int page_ = 0;
  int pageCount_ = 0;            // 0 while unknown
  QStringList header_, footer_;  // the lines printed, "?" taken off
  std::vector<int> headerRows_;  // the rows each header line takes
  QFont font_, headerFont_, titleFont_;
};

class QtReportEngine : public ReportEngine {
 public:
  // What tests (and scripts) put in place of the dialogs.
  struct Choices {
    // Answers a file dialog: the chosen file, or nothing for a cancel.
    std::function<std::optional<QString>(const QString& title, const QString& start)> chooseFile;
    // Prints into this PDF file instead of asking for a printer.
    QString pdfFile;
    // Runs the layout editor on a layout instead of showing it; true saves.
    std::function<bool(ReportLayout&)> editLayout;
    // Shown instead of exec'ing the preview dialog.
    std::function<void(QWidget& previewDialog)> preview;
  };

  QtReportEngine();
  ~QtReportEngine() override;

  void SetChoices(Choices choices) { choices_ = std::move(choices); }
  void SetReportFolder(const QString& folder) { reportFolder_ = folder; }
  void SetMessage(std::function<void(QWidget*, const QString&)> show) {
    message_ = std::move(show);
  }

  qint32 JobHandle() const override { return 1; }
  void SetOption(qint16, qint32, qint32) override {}
  void DefineFieldStart(qint16 job) override;
  void DefineVariableStart(qint16 job) override;
  void DefineField(qint16 job, const QString& name, const QString& contents) override;
  void DefineVariable(qint16 job, const QString& name, const QString& contents) override;
  void DefineFieldHint(qint16 job, const QString& name, const ReportColumnHint& hint) override;
  void DefineRowCount(qint16, qint64 rows) override { rowCount_ = rows; }
  qint32 SelectFile(QWidget* window, const QString& title, QString& file) override;
  qint32 EditLayout(qint16 job, QWidget* window, const QString& title,
                    const QString& file) override;
  void SetPreviewTempFolder(qint16, const QString&) override {}
  void SetPrinterDefaultsFolder(qint16, const QString&) override {}
  qint32 PrintStart(qint16 job, const QString& file, bool preview, QWidget* window,
                    const QString& boxTitle) override;
  qint32 PrintSetOption(qint16, qint32, qint32) override { return 0; }
  qint32 PrintOptionsDialog(qint16 job, QWidget* window, const QString& title) override;
  qint32 Print(qint16 job) override;
  void SetBoxText(qint16 job, const QString& text, qint32 percent) override;
  qint32 PrintFields(qint16 job) override;
  qint32 PrintFieldsEnd(qint16 job) override;
  void PrintEnd(qint16 job) override;
  void PreviewDisplay(qint16 job, const QString& file, QWidget* window) override;
  void PreviewDeleteFiles(qint16 job, const QString& file) override;

  const LayoutPainter::Values& Fields() const { return fields_; }
  const LayoutPainter::Values& Variables() const { return variables_; }
  // The field names, and the layout a new file starts with.
  QStringList FieldNames() const;
  ReportLayout NewLayout() const;

 private:
  void Message(QWidget* window, const QString& text);
  void OpenBox();
  void PaintRecorded(QPrinter& printer);
  bool BeginFileOutput();
  void EndFileOutput(bool whole);
  void NotWritten(const QString& file);

  Choices choices_;
  QString reportFolder_;
  std::function<void(QWidget*, const QString&)> message_;
  LayoutPainter::Values fields_;
  LayoutPainter::Values variables_;
  std::vector<std::pair<QString, ReportColumnHint>> hints_;
  qint64 rowCount_ = -1;  // -1 while not told

  // The running output.
  std::optional<ReportLayout> layout_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<LayoutPainter> pages_;
  std::unique_ptr<QProgressDialog> box_;
  bool preview_ = false;
  bool cancelled_ = false;
  bool failed_ = false;  // a page could not be written
  QString pdfFile_;      // the file the user chose, while a PDF is written
  QString pdfWorkFile_;  // where it is written meanwhile
  QWidget* window_ = nullptr;
  QString boxTitle_;
  int page_ = 0;
  qint32 percent_ = -1;
  std::vector<QStringList> recorded_;  // the preview's rows, in field order
  QStringList recordedNames_;
  LayoutPainter::Values recordedVariables_;
};

// Applies a layout's page to a printer.
void ApplyPage(const ReportLayout& layout, QPrinter& printer);

}  // namespace zolvar
