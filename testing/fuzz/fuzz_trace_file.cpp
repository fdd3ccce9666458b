// libFuzzer target over the terminal's trace-file reader (the line reader
// of the offline filter's and the statistics' file runs) and the two runs it
// feeds.
//
// Input: one selector octet, then the bytes of a trace file.
// - Bits 0 and 1 choose the size of the pieces the reader takes (1, 2, 7
//   octets or its own), bit 2 a line bound of 16 octets instead of its own.
//   The units it gives must be those of a plain model of the format: lines
//   end at CR LF, CR or LF; a line keeps its first octets up to the bound;
//   the unit is the text before a line's first ";". It must reach the end of
//   the file and count the cut lines as the model does; otherwise the target
//   aborts.
// - Then the file, read as the terminal reads it, goes through a statistics
//   run (bit 3: hex mode) and an offline filter run (bit 4: listings on,
//   bit 5: a selection that needs decoding). A unit that cannot be decoded
//   ends a run, as it should; crashes, sanitizer reports and hangs are the
//   findings.
//
// The seeds are the trace files of make-file-seeds.

#include <QBuffer>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "../../terminal/tests/fakes.h"
#include "offline_filter.h"
#include "statistics.h"
#include "vocabulary.h"

namespace {

using mirant::testing::FakeHost;
using mirant::testing::FakePort;
using mirant::testing::FakeStore;

struct Model {
  QStringList units;
  qint64 cutLines = 0;
  qint64 skipped = 0;
};

Model ModelOf(const QByteArray& bytes, qsizetype bound) {
  Model model;
  qsizetype at = 0;
  while (at < bytes.size()) {
    qsizetype end = at;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    QByteArray line = bytes.mid(at, end - at);
    if (line.size() > bound) {
      ++model.cutLines;
      model.skipped += line.size() - bound;
      line.truncate(bound);
    }
    const qsizetype marker = line.indexOf(';');
    if (marker >= 0) model.units << QString::fromLatin1(line.left(marker));
    if (end == bytes.size()) break;
    at = end + 1;
    if (bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return model;
}

void CheckReader(const QByteArray& bytes, std::uint8_t selector) {
  static const qint64 kPieces[] = {1, 2, 7, mirant::kReadPieceBytes};
  mirant::FileReadBounds bounds;
  bounds.piece = kPieces[selector & 0x03];
  if (selector & 0x04) bounds.line = 16;
  bounds.stretch = 5;
  QByteArray copy = bytes;
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  mirant::FileUnitSource source(device, bytes.size(), ";", bounds);
  QStringList units;
  QString unit;
  for (;;) {
    const auto step = source.Next(unit);
    if (step == mirant::UnitSource::Step::End) break;
    if (step == mirant::UnitSource::Step::Unit) units << unit;
  }
  const Model model = ModelOf(bytes, bounds.line);
  if (units == model.units && source.Position() == bytes.size() &&
      source.Cut().lines == model.cutLines && source.Cut().skipped == model.skipped) {
    return;
  }
  std::fprintf(stderr,
               "==fuzz== the reader and the model differ: %lld/%lld units, position %lld of "
               "%lld, cut %lld/%lld lines, %lld/%lld skipped\n",
               static_cast<long long>(units.size()), static_cast<long long>(model.units.size()),
               static_cast<long long>(source.Position()), static_cast<long long>(bytes.size()),
               static_cast<long long>(source.Cut().lines), static_cast<long long>(model.cutLines),
               static_cast<long long>(source.Cut().skipped), static_cast<long long>(model.skipped));
  for (qsizetype i = 0; i < std::max(units.size(), model.units.size()); ++i) {
    std::fprintf(stderr, "  [%lld] reader \"%s\" model \"%s\"\n", static_cast<long long>(i),
                 i < units.size() ? units[i].toLatin1().constData() : "-",
                 i < model.units.size() ? model.units[i].toLatin1().constData() : "-");
  }
  std::abort();
}

// The monitor's operations, keeping only the length (the runs write much).
class CountingMonitor : public mirant::MonitorEditor {
 public:
  void SetColour(mirant::Colour) override {}
  void Insert(const QString& text) override { length_ += text.size(); }
  qint64 Length() const override { return length_; }
  QString Text() const override { return {}; }
  std::vector<mirant::TextRun> Runs() const override { return {}; }
  void Clear() override { length_ = 0; }

 private:
  qint64 length_ = 0;
};

// The terminal's module with its fakes, kept across inputs as the program
// keeps it across runs.
struct Terminal {
  FakeHost host;
  CountingMonitor monitor;
  FakePort port;
  FakeStore store;
  mirant::Mirant m{host, monitor, port, store};
  mirant::OrvinFilterDecoder decoder;
  mirant::StatisticsRun statistics{m, host, decoder};
  mirant::OfflineFilterRun filter{m, host, decoder};
  Terminal() {
    m.EndMarker = ";";
    // The window takes the lists' and the tree's changes at each refresh.
    statistics.onRefresh = [this] {
      for (auto& list : statistics.lists) list.TakeChanges();
      statistics.tree.TakeChanges();
    };
  }
};

template <class Run>
void RunOver(const QByteArray& bytes, Terminal& t, Run run) {
  QByteArray copy = bytes;
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  mirant::FileUnitSource source(device, bytes.size(), ";");
  mirant::LongRunYield yield(t.m);
  run(source, yield);
  // What the fakes noted is dropped, so that an input that keeps memory
  // stands out to the leak check.
  t.host.messages.clear();
  t.host.handlerCalls.clear();
}

void SetSelection(bool partial) {
  auto& v = mirant::Dekoder::Vocabulary();
  v.colMsg->ItemByNumber(5)->bOfflineFilter = !partial;      // Setup
  v.colCauses->ItemByNumber(16)->bOfflineFilter = !partial;  // normal clearing
  v.colFrmTyp->ItemByNumber(1)->bOfflineFilter = !partial;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  mirant::Dekoder::LoadVocabulary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  CheckReader(bytes, selector);

  static Terminal* t = new Terminal;
  t->m.state.StatistikHex = (selector & 0x08) ? 1 : 0;
  RunOver(bytes, *t,
          [&](auto& source, auto& yield) { t->statistics.BuildStatistik(source, yield); });
  const int listings = (selector & 0x10) ? 1 : 0;
  t->m.state.OfflineL2Vertikal = t->m.state.OfflineL3Vertikal = t->m.state.OfflineRohVertikal =
      listings;
  SetSelection((selector & 0x20) != 0);
  RunOver(bytes, *t, [&](auto& source, auto& yield) {
    t->filter.CalculOffline(source, mirant::MarksFromVocabulary(8), yield);
  });
  return 0;
}
