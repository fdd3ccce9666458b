// The main window's file operations: recording, saving and loading the
// monitor, report files.

#include <QFile>
#include <QFileInfo>

#include <new>
#include <optional>

#include "long_run.h"
#include "mirant.h"

namespace mirant {

namespace {

constexpr const char* kTextFilter = "Text Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*";
constexpr const char* kMonitorFilter =
    "Rich Text Format (*.rtf)|*.rtf|Text Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*";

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

namespace {

// A trace read for the monitor, before it is shown: plain text as its bytes
// (one per character), rich text as its text and the places where its colour
// changes (a colour per character costs a pair, not a string).
struct LoadedTrace {
  QByteArray plain;
  QString rich;
  std::vector<std::pair<qsizetype, Colour>> colours;  // from this offset on
  void Append(Colour colour, const QString& text) {
    if (text.isEmpty()) return;
    if (colours.empty() || colours.back().second != colour) {
      colours.emplace_back(rich.size(), colour);
    }
    rich += text;
  }
  qsizetype Size() const { return plain.size() + rich.size(); }
  qsizetype LineEndFrom(qsizetype from) const {
    return rich.isEmpty() ? plain.indexOf('\n', from) : rich.indexOf('\n', from);
  }
  QString Text(qsizetype at, qsizetype n) const {
    return rich.isEmpty() ? QString::fromLatin1(plain.constData() + at, n) : rich.mid(at, n);
  }
};

}  // namespace

bool Mirant::LoadTraceFile(const QString& path) {
  // The file is read first: when it cannot be read, or the user cancels,
  // monitor and port stay. Meanwhile the file and port menus are off.
  host_.SetLoading(true);
  bCancel = false;
  // However the load ends: the menus back on, the cancel spent, the byte
  // count of what the monitor holds.
  auto end = [&] {
    host_.SetLoading(false);
    bCancel = false;
    ShowByteCount(0);
  };
  auto fail = [&](const QString& why) {
    end();
    host_.ShowMessage(Translate("TraceNichtGeladen") + "\n" + path + "\n" + why, AppTitle,
                      BoxIcon::Warning);
    return false;
  };
  // What the monitor held, once it is emptied for the trace; a cancel or a
  // failure while the trace is shown puts it back.
  std::optional<std::vector<TextRun>> before;
  bool portWasOpen = false;
  auto restore = [&] {
    if (!before) return;
    monitor_.Clear();
    for (const auto& run : *before) {
      monitor_.SetColour(run.colour);
      monitor_.Insert(run.text);
    }
    before.reset();
    if (portWasOpen) OpenPort();
  };
  try {
    QFile file;
    qint64 size = 0;
    const QString refused = OpenTraceFile(file, path, size);
    if (!refused.isEmpty()) return fail(refused);
    const bool rich = IsRichTextName(path);
    LoadedTrace trace;
    qint64 total = size;
    qint64 done = 0;
    // The events run, and a cancel is seen, after every piece read and every
    // stretch shown.
    LongRunYield yield(*this, 0);
    yield.onYield = [&] { ShowRemainingBytes(total, done); };
    auto cancelled = [&] {
      restore();
      end();
      return false;
    };

    // Read in pieces up to the size the file had when it was opened; a line
    // keeps to the bound, and rich text is taken apart as it comes, so that
    // memory follows what will be shown.
    LineLimit limit;
    RtfStream rtf(size);
    PieceReader reader(file, size);
    QByteArray piece;
    auto takeRuns = [&] {
      for (const auto& run : rtf.TakeRuns()) trace.Append(run.colour, run.text);
    };
    for (;;) {
      if (yield.YieldAndCheckCancel()) return cancelled();
      if (!reader.Next(piece)) break;
      done = reader.Done();
      if (rich) {
        if (!rtf.Feed(piece)) return fail(rtf.Error());
        takeRuns();
      } else {
        limit.Append(piece, trace.plain);
      }
    }
    if (!reader.Error().isEmpty()) return fail(reader.Error());
    file.close();
    piece = QByteArray();
    CutLines cut = limit.Cut();
    if (rich) {
      if (!rtf.Finish()) return fail(rtf.Error());
      takeRuns();
      cut = rtf.Cut();
    }

    // No received line may mix with the loaded trace: the port stays closed
    // until the user opens it again. It closes before the monitor is
    // cleared, so that nothing the closing lets in lands in the emptied
    // monitor.
    before = monitor_.Runs();
    portWasOpen = port_.IsOpen();
    ClosePort();
    ClearMonitor();
    // The text goes in a stretch of lines at a time: a line is never cut
    // between two stretches, so the monitor lays each line out once, however
    // often its colour changes.
    if (!rich) trace.colours = {{0, state.RestColor}};
    total = trace.Size();
    done = 0;
    const qsizetype chunk = std::max<qsizetype>(loadChunk, 1);
    std::size_t colour = 0;
    while (done < total) {
      if (yield.YieldAndCheckCancel()) return cancelled();
      qsizetype to = total;
      if (done + chunk < total) {
        const qsizetype lineEnd = trace.LineEndFrom(done + chunk - 1);
        if (lineEnd >= 0) to = lineEnd + 1;
      }
      for (qsizetype at = done; at < to;) {
        while (colour + 1 < trace.colours.size() && trace.colours[colour + 1].first <= at) {
          ++colour;
        }
        const qsizetype next =
            colour + 1 < trace.colours.size() ? std::min(to, trace.colours[colour + 1].first) : to;
        monitor_.SetColour(trace.colours[colour].second);
        monitor_.Insert(trace.Text(at, next - at));
        at = next;
      }
      done = to;
    }
    before.reset();
    end();
    ShowCutLines(cut);
    return true;
  } catch (const std::bad_alloc&) {
    restore();
    return fail(Translate("ZuWenigSpeicher"));
  } catch (const std::exception& failure) {
    restore();
    return fail(QString::fromLocal8Bit(failure.what()));
  }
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
