// Printing a long call list to PDF with the test layout: the time, and what
// the print keeps on the heap beyond the list itself once it is done, for
// 10,000 and 100,000 rows (KITO_BENCH_REPORT_ROWS sets the larger count).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <memory>

#include "logic/call_list.h"
#include "logic/call_list_report.h"
#include "logic/locale_text.h"
#include "report/gen_report.h"
#include "report/qt_report_engine.h"

namespace {

using namespace zolvar;

std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

void BM_PrintListToPdf(benchmark::State& state) {
  const qint64 rows = state.range(0);
  CallList list;
  Decimal price;
  ParseDecimal("0,12", price);
  list.SetPrice(price);
  list.SetStatusTexts({{0, "kommend unbeantwortet"}, {3, "gehend beantwortet"}});
  const QDateTime start(QDate(2021, 1, 1), QTime(0, 0));
  for (qint64 i = 0; i < rows; ++i) {
    CallValues c;
    c.internNr = QString::number(1000 + i % 200);
    c.externNr = QStringLiteral("030%1").arg(i % 5000, 6, 10, QLatin1Char('0'));
    c.when = start.addSecs(i * 61);
    c.seconds = i % 4000;
    c.units = i % 40;
    c.status = i % 2 ? 3 : 0;
    c.statusNull = false;
    list.Append(c);
  }
  QTemporaryDir dir;
  const QString layout = QStringLiteral(KITO_TEST_LAYOUT);
  double grown = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const std::size_t before = HeapInUse();
    QtReportEngine engine;
    engine.SetChoices(
        {[&](const QString&, const QString&) { return layout; }, dir.filePath("out.pdf"), {}, {}});
    GenReportState s;
    auto table = std::make_shared<CallListReportTable>(list);
    s.RowCount = table->RowCount();
    s.ColumnCount = qint16(table->ColumnCount());
    s.ReportTable = table;
    ReportHeader header;
    const qint32 result = GenReport::PrintReport({s, engine, nullptr, dir.path()}, header, 1);
    const std::size_t after = HeapInUse();
    if (result != 0) state.SkipWithError("printing failed");
    grown = double(after > before ? after - before : 0);
  }
  state.counters["rows"] = double(rows);
  state.counters["heap_kept_KB"] = grown / 1024;
}
BENCHMARK(BM_PrintListToPdf)
    ->Arg(10000)
    ->Arg(qEnvironmentVariableIsSet("KITO_BENCH_REPORT_ROWS")
              ? qEnvironmentVariable("KITO_BENCH_REPORT_ROWS").toLongLong()
              : 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
