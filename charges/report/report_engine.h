#pragma once
// What the report output asks of a report engine. Each operation is one step
// of the output; results the program acts on: 0 for a chosen file, a negative
// code for a failed start, kPageFull when a row does not fit on the page.

#include <QString>
#include <QtGlobal>

#include "logic/report_header.h"

class QWidget;

namespace zolvar {

class ReportEngine {
 public:
  static constexpr qint32 kPageFull = -998;
  static constexpr qint32 kCancelled = 1;  // a file or options dialog was cancelled

  virtual ~ReportEngine() = default;

  // The engine's job for this window.
  virtual qint32 JobHandle() const = 0;
  virtual void SetOption(qint16 job, qint32 option, qint32 value) = 0;

  virtual void DefineFieldStart(qint16 job) = 0;
  virtual void DefineVariableStart(qint16 job) = 0;
  virtual void DefineField(qint16 job, const QString& name, const QString& contents) = 0;
  virtual void DefineVariable(qint16 job, const QString& name, const QString& contents) = 0;
  // How a new layout would best print a field; an engine may ignore it.
  virtual void DefineFieldHint(qint16 /*job*/, const QString& /*name*/,
                               const ReportColumnHint& /*hint*/) {}
  // The number of rows the print will pass, for the page count; an engine
  // may ignore it.
  virtual void DefineRowCount(qint16 /*job*/, qint64 /*rows*/) {}

  // Lets the user choose a layout file; `file` holds the start and gets the
  // choice. 0 when a file was chosen.
  virtual qint32 SelectFile(QWidget* window, const QString& title, QString& file) = 0;
  // Opens the layout editor on the file.
  virtual qint32 EditLayout(qint16 job, QWidget* window, const QString& title,
                            const QString& file) = 0;

  virtual void SetPreviewTempFolder(qint16 job, const QString& folder) = 0;
  virtual void SetPrinterDefaultsFolder(qint16 job, const QString& folder) = 0;

  // Starts printing (or previewing) the layout with a progress box.
  virtual qint32 PrintStart(qint16 job, const QString& file, bool preview, QWidget* window,
                            const QString& boxTitle) = 0;
  virtual qint32 PrintSetOption(qint16 job, qint32 option, qint32 value) = 0;
  // Qt's print dialog; kCancelled when the user cancelled it.
  virtual qint32 PrintOptionsDialog(qint16 job, QWidget* window, const QString& title) = 0;
  // Begins the first page, or the next after a full one.
  virtual qint32 Print(qint16 job) = 0;
  virtual void SetBoxText(qint16 job, const QString& text, qint32 percent) = 0;
  // Prints one row with the fields as defined; kCancelled when the user
  // cancelled the run in the progress box.
  virtual qint32 PrintFields(qint16 job) = 0;
  // Ends the table (its closing line); kPageFull when it went to a new page
  // and wants to be called once more.
  virtual qint32 PrintFieldsEnd(qint16 job) = 0;
  virtual void PrintEnd(qint16 job) = 0;

  virtual void PreviewDisplay(qint16 job, const QString& file, QWidget* window) = 0;
  virtual void PreviewDeleteFiles(qint16 job, const QString& file) = 0;
};

}  // namespace zolvar
