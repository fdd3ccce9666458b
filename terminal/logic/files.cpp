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

void Mirant::ShowCutLines(const CutLines& cut, const QString& path) {
  if (!cut.Any()) return;
  host_.ShowMessage(Translate("ZeilenGekuerzt")
                            .arg(cut.lines)
                            .arg(kMaxLineLength / (1024 * 1024))
                            .arg(cut.skipped) +
                        (path.isEmpty() ? QString() : "\n" + path),
                    AppTitle, BoxIcon::Information);
}

QString Mirant::ReasonText(const Reason& reason) const {
  if (reason.key.isEmpty()) return reason.system;
  // The places are filled in one pass: a text put in one is never read as
  // another place.
  const QString text = Translate(reason.key);
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype place = i + 1 < text.size() && text[i] == '%' ? text[i + 1].digitValue() : -1;
    if (place >= 1 && place <= reason.args.size()) {
      out += reason.args[place - 1];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

namespace {

// Text on its way into the monitor: plain text as its bytes (one per
// character), rich text as its text and the places where its colour changes
// (a colour per character costs a pair, not a string).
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
  qsizetype LastLineEnd() const {
    return rich.isEmpty() ? plain.lastIndexOf('\n') : rich.lastIndexOf('\n');
  }
  QString Text(qsizetype at, qsizetype n) const {
    return rich.isEmpty() ? QString::fromLatin1(plain.constData() + at, n) : rich.mid(at, n);
  }
  // Forgets the first `n` characters, which the monitor has taken; the
  // colour in force there goes on from the new start.
  void DropFront(qsizetype n) {
    if (n <= 0) return;
    if (rich.isEmpty()) {
      plain.remove(0, n);
    } else {
      rich.remove(0, n);
    }
    std::size_t first = 0;
    while (first + 1 < colours.size() && colours[first + 1].first <= n) ++first;
    colours.erase(colours.begin(), colours.begin() + static_cast<std::ptrdiff_t>(first));
    for (auto& colour : colours) colour.first = std::max<qsizetype>(colour.first - n, 0);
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
    auto failShown = [&](const QString& why) {
      restore();
      return fail(why);
    };

    // Read in pieces up to the size the file had when it was opened; a line
    // keeps to the bound. Plain text is kept as its bytes until it is shown.
    // Rich text is only checked on this first reading, keeping none of its
    // text; it is read again below straight into the monitor, so that no
    // copy of the trace's text is held beside the monitor's.
    LoadedTrace trace;
    LineLimit limit;
    PieceReader reader(file, size);
    QByteArray piece;
    {
      RtfStream check(size, false);
      for (;;) {
        if (yield.YieldAndCheckCancel()) return cancelled();
        if (!reader.Next(piece)) break;
        done = reader.Done();
        if (rich) {
          if (!check.Feed(piece)) return fail(ReasonText(check.Error()));
        } else {
          limit.Append(piece, trace.plain);
        }
      }
      if (!reader.Error().IsEmpty()) return fail(ReasonText(reader.Error()));
      if (rich && !check.Finish()) return fail(ReasonText(check.Error()));
    }
    if (rich && !file.seek(0)) return fail(file.errorString());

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
    // often its colour changes. Writes what `text` holds up to its last line
    // end, or all of it, and drops it there; false on a cancel.
    const qsizetype chunk = std::max<qsizetype>(loadChunk, 1);
    auto show = [&](LoadedTrace& text, bool all, bool countShown) {
      const qsizetype until = all ? text.Size() : text.LastLineEnd() + 1;
      std::size_t colour = 0;
      for (qsizetype at = 0; at < until;) {
        if (yield.YieldAndCheckCancel()) return false;
        qsizetype to = until;
        if (at + chunk < until) {
          const qsizetype lineEnd = text.LineEndFrom(at + chunk - 1);
          if (lineEnd >= 0) to = lineEnd + 1;
        }
        for (qsizetype from = at; from < to;) {
          while (colour + 1 < text.colours.size() && text.colours[colour + 1].first <= from) {
            ++colour;
          }
          const qsizetype next =
              colour + 1 < text.colours.size() ? std::min(to, text.colours[colour + 1].first) : to;
          monitor_.SetColour(text.colours[colour].second);
          monitor_.Insert(text.Text(from, next - from));
          from = next;
        }
        at = to;
        if (countShown) done = to;
      }
      text.DropFront(until);
      return true;
    };
    CutLines cut;
    if (rich) {
      RtfStream rtf(size);
      PieceReader again(file, size);
      LoadedTrace pending;
      auto takeRuns = [&] {
        for (const auto& run : rtf.TakeRuns()) pending.Append(run.colour, run.text);
      };
      done = 0;
      for (;;) {
        if (yield.YieldAndCheckCancel()) return cancelled();
        if (!again.Next(piece)) break;
        done = again.Done();
        // Only a file changed since its check fails here.
        if (!rtf.Feed(piece)) return failShown(ReasonText(rtf.Error()));
        takeRuns();
        if (!show(pending, false, false)) return cancelled();
      }
      if (!again.Error().IsEmpty()) return failShown(ReasonText(again.Error()));
      if (!rtf.Finish()) return failShown(ReasonText(rtf.Error()));
      takeRuns();
      if (!show(pending, true, false)) return cancelled();
      cut = rtf.Cut();
    } else {
      file.close();
      piece = QByteArray();
      trace.colours = {{0, state.RestColor}};
      total = trace.Size();
      done = 0;
      if (!show(trace, true, true)) return cancelled();
      cut = limit.Cut();
    }
    before.reset();
    end();
    ShowCutLines(cut, path);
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
