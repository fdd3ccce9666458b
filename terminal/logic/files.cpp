// The main window's file operations: recording, saving and loading the
// monitor, report files.

#include <QFile>
#include <QFileInfo>

#include "mirant.h"

namespace mirant {

namespace {

constexpr const char* kTextFilter = "Text Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*";
constexpr const char* kMonitorFilter =
    "Rich Text Format (*.rtf)|*.rtf|Text Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*";

// A saved monitor is rich text when its name says so, in lower case only.
bool IsRichTextName(const QString& path) {
  return path.contains(".rtf", Qt::CaseSensitive);
}

}  // namespace

QString Mirant::QtFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const qsizetype paren = description.indexOf('(');
    if (paren >= 0) description = description.left(paren);
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    // "*.*" means every file, also one without a dot.
    for (QString& pattern : patterns) {
      if (pattern.trimmed() == "*.*") pattern = "*";
    }
    entries << description.trimmed() + " (" + patterns.join(' ') + ")";
  }
  return entries.join(";;");
}

QString Mirant::ShowFileDialog(FileDialog which) {
  const char* title = "";
  const char* filter = kTextFilter;
  switch (which) {
    case FileDialog::Recording:
      title = "Aufzeichnungsdatei öffnen";
      break;
    case FileDialog::SaveMonitor:
      title = "Monitor speichern";
      filter = kMonitorFilter;
      break;
    case FileDialog::LoadTrace:
      title = "Trace laden";
      filter = kMonitorFilter;
      break;
    case FileDialog::Report:
      title = "Ausgabedatei öffnen";
      break;
  }
  return host_.ChooseFile(Translate(QString::fromUtf8(title)),
                          QtFilter(Translate(QString::fromUtf8(filter))));
}

QString Mirant::ChooseFileToWrite(FileDialog which) {
  for (;;) {
    const QString path = ShowFileDialog(which);
    if (path.isEmpty()) return QString();
    if (!QFileInfo::exists(path)) return path;
    // "Yes" replaces the file only once the new one can be written: the
    // writers truncate or swap it in themselves.
    const Answer answer =
        host_.AskYesNoCancel(Translate("Soll die existierende Datei") + " - " + path + " - " +
                                 Translate("ueberschrieben werden?"),
                             AppTitle);
    if (answer == Answer::Yes) return path;
    if (answer == Answer::No) return QString();
  }
}

void Mirant::ToggleRecording() {
  host_.ShowRecordingState(false);
  if (bRecordingChecked) {
    StopRecording();
    bRecordingChecked = false;
    host_.ShowRecordingState(false);
    host_.SetCaption(AppTitle);
    return;
  }
  const QString path = ChooseFileToWrite(FileDialog::Recording);
  if (path.isEmpty()) return;
  auto file = std::make_unique<RecordingFile>();
  const QString error = file->Open(path);
  if (!error.isEmpty()) {
    host_.ShowMessage(Translate("DateiNichtGeoeffnet") + "\n" + path + "\n" + error, AppTitle,
                      BoxIcon::Warning);
    return;
  }
  RecordFileNo = std::move(file);
  host_.SetCaption(AppTitle + " - " + RecordFileNo->Title());
  bRecordingChecked = true;
  host_.ShowRecordingState(true);
}

void Mirant::RecordUnit(const QString& unit) {
  if (!RecordFileNo) return;
  RecordFileNo->Append(unit);
  // A long run of units without a break still reaches the file in pieces.
  if (RecordFileNo->PendingBytes() >= 256 * 1024 && !receiving_) FlushRecording();
}

void Mirant::ShowRecordingCaption() {
  host_.SetCaption(AppTitle + " - " + RecordFileNo->Title() + " " +
                   QString::number(RecordFileNo->Length()) + " bytes");
}

void Mirant::FlushRecording() {
  if (!RecordFileNo || !RecordFileNo->HasPending()) return;
  for (;;) {
    const QString error = RecordFileNo->Flush();
    if (error.isEmpty()) {
      ShowRecordingCaption();
      return;
    }
    if (!host_.AskRetryCancel(
            Translate("AufzeichnungNichtGeschrieben") + "\n" + RecordFileNo->Title() + "\n" + error,
            AppTitle)) {
      // The menu keeps its check: its next use only removes it.
      RecordFileNo->Close();
      RecordFileNo.reset();
      host_.SetCaption(AppTitle);
      return;
    }
  }
}

void Mirant::StopRecording() {
  // What has gathered goes to the file first; a failed write asks Retry or
  // Cancel as during the recording.
  FlushRecording();
  if (!RecordFileNo) return;
  RecordFileNo->Close();
  RecordFileNo.reset();
}

void Mirant::SaveMonitor() {
  const QString path = ChooseFileToWrite(FileDialog::SaveMonitor);
  if (path.isEmpty()) return;
  QByteArray bytes;
  if (IsRichTextName(path)) {
    FontBox& box = host_.MonitorBox();
    bytes = WriteRtf(monitor_.Runs(),
                     MonitorFont{box.FontName(), box.FontSize(), box.FontBold(), box.FontItalic()});
  } else {
    bytes = PlainMonitorBytes(monitor_.Text());
  }
  const QString error = SaveFileBytes(path, bytes);
  if (!error.isEmpty()) {
    host_.ShowMessage(Translate("MonitorNichtGespeichert") + "\n" + path + "\n" + error, AppTitle,
                      BoxIcon::Warning);
  }
}

void Mirant::LoadTrace() {
  const QString path = ShowFileDialog(FileDialog::LoadTrace);
  if (path.isEmpty()) return;
  LoadTraceFile(path);
}

QString Mirant::OpenTraceFile(QFile& file, const QString& path, qint64& size) const {
  const OpenedFile opened = OpenRegularFile(file, path);
  size = opened.size;
  switch (opened.refusal) {
    case FileRefusal::None:
      return QString();
    case FileRefusal::System:
      return opened.systemText;
    case FileRefusal::Folder:
      return Translate("KeineDateiOrdner");
    case FileRefusal::Fifo:
      return Translate("KeineDateiFifo");
    case FileRefusal::Socket:
      return Translate("KeineDateiSocket");
    case FileRefusal::Device:
      break;
  }
  return Translate("KeineDateiGeraet");
}

bool Mirant::OpenRunFile(QFile& file, const QString& path, qint64& size) {
  const QString why = OpenTraceFile(file, path, size);
  if (why.isEmpty()) return true;
  host_.ShowMessage(Translate("TraceNichtGelesen") + "\n" + path + "\n" + why, AppTitle,
                    BoxIcon::Warning);
  return false;
}

void Mirant::ShowCutLines(const CutLines& cut) {
  if (!cut.Any()) return;
  host_.ShowMessage(Translate("ZeilenGekuerzt")
                        .arg(cut.lines)
                        .arg(kMaxLineLength / (1024 * 1024))
                        .arg(cut.skipped),
                    AppTitle, BoxIcon::Information);
}

bool Mirant::LoadTraceFile(const QString& path) {
  // The file is read first: when it cannot be read, monitor and port stay.
  // Meanwhile the file and port menus are off.
  host_.SetLoading(true);
  auto fail = [&](const QString& why) {
    host_.SetLoading(false);
    host_.ShowMessage(Translate("TraceNichtGeladen") + "\n" + path + "\n" + why, AppTitle,
                      BoxIcon::Warning);
    return false;
  };
  QFile file;
  qint64 size = 0;
  const QString refused = OpenTraceFile(file, path, size);
  if (!refused.isEmpty()) return fail(refused);
  const bool rich = IsRichTextName(path);
  // Read in pieces up to the size the file had when it was opened; a plain
  // text keeps each line to the bound at once, rich text gets it when its
  // text is read.
  QByteArray bytes;
  if (rich) bytes.reserve(size);
  LineLimit limit;
  PieceReader reader(file, size);
  QByteArray piece;
  while (reader.Next(piece)) {
    if (rich) {
      bytes += piece;
    } else {
      limit.Append(piece, bytes);
    }
    YieldEvents(1);
  }
  if (!reader.Error().isEmpty()) return fail(reader.Error());
  file.close();
  CutLines cut = limit.Cut();
  std::vector<TextRun> runs;
  if (rich) {
    RtfContent content = ReadRtf(bytes, [] { YieldEvents(1); });
    if (!content.error.isEmpty()) return fail(content.error);
    runs = std::move(content.runs);
    cut = content.cut;
    bytes = QByteArray();
  }

  // No received line may mix with the loaded trace: the port stays closed
  // until the user opens it again. It closes before the monitor is cleared,
  // so that nothing the closing lets in lands in the emptied monitor.
  ClosePort();
  ClearMonitor();
  const qsizetype chunk = std::max<qsizetype>(loadChunk, 1);
  qint64 total = 0;
  if (rich) {
    for (const auto& run : runs) total += run.text.size();
  } else {
    total = bytes.size();
  }
  qint64 done = 0;
  auto progress = [&] {
    ShowRemainingBytes(static_cast<qint32>(std::min<qint64>(total, INT32_MAX)),
                       static_cast<qint32>(std::min<qint64>(done, INT32_MAX)));
    YieldEvents(1);
  };
  if (rich) {
    // Runs are mostly one line each: the events get their turn per piece of
    // text, not per run.
    qint64 sinceLook = 0;
    for (auto& run : runs) {
      monitor_.SetColour(run.colour);
      for (qsizetype at = 0; at < run.text.size(); at += chunk) {
        const qsizetype n = std::min(chunk, run.text.size() - at);
        monitor_.Insert(at == 0 && n == run.text.size() ? run.text : run.text.mid(at, n));
        done += n;
        sinceLook += n;
        if (sinceLook >= chunk) {
          sinceLook = 0;
          progress();
        }
      }
      run.text = QString();
    }
  } else {
    monitor_.SetColour(state.RestColor);
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
      // A CR LF cut between two pieces still makes one line end: the editor
      // drops every CR.
      monitor_.Insert(
          QString::fromLatin1(bytes.constData() + at, std::min(chunk, bytes.size() - at)));
      done += std::min(chunk, bytes.size() - at);
      progress();
    }
  }
  host_.SetLoading(false);
  ShowByteCount(0);
  ShowCutLines(cut);
  return true;
}

bool Mirant::OpenOutputFile(std::unique_ptr<ReportFile>& file) {
  file.reset();
  const QString path = ChooseFileToWrite(FileDialog::Report);
  if (path.isEmpty()) return false;
  auto report = std::make_unique<ReportFile>();
  const QString error = report->Open(path);
  if (!error.isEmpty()) {
    host_.ShowMessage(Translate("DateiNichtGeoeffnet") + "\n" + path + "\n" + error, AppTitle,
                      BoxIcon::Warning);
    return false;
  }
  file = std::move(report);
  return true;
}

QString Mirant::BuildReportHeader(const QString& title, const QString& date) {
  return "Content:\t" + title + "\r\nDate:\t\t" + date + "\r\n\r\n";
}

}  // namespace mirant
