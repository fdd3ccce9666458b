/*
 * Keeps each call as a small record: its time packed into one count of seconds, its two numbers as
 * indexes into a shared text pool that the Append overloads fill. Sorting never moves the records;
 * Resort fills order_ with row indexes, and Row maps a list place through order_ once the list is
 * sorted. OrderByBlocks is the only step that moves records, and it rebuilds the order afterwards.
 * Cells, the row tag and the status panels are formatted only when asked for, with ChargeText and
 * FormatDuration.
 */
#include "logic/call_list.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace zolvar {

namespace {

constexpr qint64 kDay = 86400;

// Milliseconds are dropped. Day J at 13:05:30 packs to J*86400 + 47130; an invalid time gives -1,
// which sorts before every dated row.
qint64 Packed(const QDateTime& when) {
  if (!when.isValid()) return -1;
  return when.date().toJulianDay() * kDay + when.time().msecsSinceStartOfDay() / 1000;
}

QDate DayOf(qint64 packed) {
  return QDate::fromJulianDay(packed / kDay);
}

// packed % kDay lies in 0..86399 for a non-negative value, so the product fits an int; callers
// check for -1 before calling.
QTime TimeOf(qint64 packed) {
  return QTime::fromMSecsSinceStartOfDay(int(packed % kDay) * 1000);
}

}  // namespace

// Built once on first use; Dauer, Einheit and Gebühren are the right-aligned columns.
const std::vector<CallColumnInfo>& CallColumns() {
  static const std::vector<CallColumnInfo> columns = {
      {QStringLiteral("Nebenstelle"), 1000},    {QStringLiteral("Ext. Nummer"), 1000},
      {QStringLiteral("Datum"), 1000},          {QStringLiteral("Zeit"), 800},
      {QStringLiteral("Dauer"), 600, true},     {QStringLiteral("Einheit"), 600, true},
      {QStringLiteral("Gebühren"), 1000, true}, {QStringLiteral("Art"), 1200},
  };
  return columns;
}

// A later duplicate number is ignored, so the first text given for a number is the one shown.
void CallList::SetStatusTexts(const QList<QPair<qint64, QString>>& texts) {
  statusTexts_.clear();
  for (const auto& [number, text] : texts) {
    if (!statusTexts_.contains(number)) statusTexts_.insert(number, text);
  }
}

// Price, status texts and sortColumn_ survive. With order_ empty, newly appended rows stay in load
// order until Resort.
void CallList::Clear() {
  rows_.clear();
  order_.clear();
  pool_.clear();
  poolIndex_.clear();
  utf8Index_.clear();
}

// Equal texts share one index, which stays valid until Clear.
quint32 CallList::Pooled(const QString& text) {
  const auto found = poolIndex_.constFind(text);
  if (found != poolIndex_.constEnd()) return found.value();
  const auto index = quint32(pool_.size());
  pool_.push_back(text);
  poolIndex_.insert(text, index);
  return index;
}

// The transparent hash lets find take the string_view without building a std::string. Two byte
// sequences that decode to the same text still share one pool entry through Pooled.
quint32 CallList::PooledUtf8(std::string_view bytes) {
  const auto found = utf8Index_.find(bytes);
  if (found != utf8Index_.end()) return found->second;
  const quint32 index = Pooled(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
  utf8Index_.emplace(std::string(bytes), index);
  return index;
}

void CallList::Append(const CallValues& call) {
  const quint32 intern = Pooled(call.internNr);
  AppendRow(call, intern, Pooled(call.externNr));
}

void CallList::Append(const CallValues& call, std::string_view internNr,
                      std::string_view externNr) {
  const quint32 intern = PooledUtf8(internNr);
  AppendRow(call, intern, PooledUtf8(externNr));
}

void CallList::Append(const CallValues& call, quint32 internNr, quint32 externNr) {
  AppendRow(call, internNr, externNr);
}

// Values are narrowed to 32 bits. In a sorted list the new row is placed at the end of order_, out
// of sorted position until Resort.
void CallList::AppendRow(const CallValues& call, quint32 intern, quint32 externNr) {
  CallRow row;
  row.when = Packed(call.when);
  row.seconds = qint32(call.seconds);
  row.units = qint32(call.units);
  row.status = qint32(call.status);
  row.statusNull = call.statusNull;
  row.intern = intern;
  row.externNr = externNr;
  rows_.push_back(row);
  if (!order_.empty()) order_.push_back(quint32(rows_.size() - 1));
}

QString CallList::StatusText(const CallRow& row) const {
  if (row.statusNull) return {};
  return statusTexts_.value(row.status);
}

QString CallList::ExtensionText(const CallRow& row) const {
  const QString& number = pool_[row.intern];
  return number == QLatin1String("9999") ? QStringLiteral("....") : number;
}

// `place` is a list place, so a sorted list shows its sorted row; an unknown column gives an empty
// cell.
QString CallList::Cell(qsizetype place, int column) const {
  const CallRow& row = Row(place);
  switch (column) {
    case kColNebenstelle:
      return ExtensionText(row);
    case kColExtNummer:
      return pool_[row.externNr];
    case kColDatum:
      return row.when < 0 ? QString() : DayOf(row.when).toString(QStringLiteral("dd.MM.yyyy"));
    case kColZeit:
      return row.when < 0 ? QString() : TimeOf(row.when).toString(QStringLiteral("hh:mm"));
    case kColDauer:
      return FormatDuration(row.seconds);
    case kColEinheit:
      return QString::number(row.units);
    case kColGebuehren:
      return ChargeText(row.units, price_);
    case kColArt:
      return StatusText(row);
    default:
      return {};
  }
}

// Units 3 and 161 seconds give "3," followed by FormatDuration(161); GetEinheit and GetDauer split
// the tag at its first comma.
QString CallList::Tag(qsizetype place) const {
  const CallRow& row = Row(place);
  return QString::number(row.units) + QLatin1Char(',') + FormatDuration(row.seconds);
}

void CallList::Sort(int column) {
  sortColumn_ = column;
  Resort();
}

// Starting each time from the identity order means equal keys keep load order. An unknown column
// returns the list to load order with sortColumn_ -1.
void CallList::Resort() {
  if (sortColumn_ < 0) return;
  order_.resize(rows_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  const auto byKey = [this](auto key) {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](quint32 a, quint32 b) { return key(rows_[a]) < key(rows_[b]); });
  };
  // Texts: the distinct texts are ranked once, the rows sorted by rank.
  const auto byText = [&](auto text) {
    QStringList distinct;
    QHash<QString, int> rank;
    for (const CallRow& r : rows_) {
      const QString t = text(r);
      if (!rank.contains(t)) {
        rank.insert(t, 0);
        distinct << t;
      }
    }
    // Case-insensitive and not numeric, so "10" sorts before "9". Texts the collator finds equal
    // keep their first-seen order and get separate ranks, so their rows stay grouped by exact
    // text.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::stable_sort(distinct.begin(), distinct.end(), [&](const QString& a, const QString& b) {
      return collator.compare(a, b) < 0;
    });
    for (int i = 0; i < distinct.size(); ++i) rank[distinct[i]] = i;
    // One rank per pool entry or status keeps the comparison cheap.
    std::vector<int> ranks(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) ranks[i] = rank.value(text(rows_[i]));
    std::stable_sort(order_.begin(), order_.end(),
                     [&](quint32 a, quint32 b) { return ranks[a] < ranks[b]; });
  };
  switch (sortColumn_) {
    case kColNebenstelle:
      byText([this](const CallRow& r) { return ExtensionText(r); });
      break;
    case kColExtNummer:
      byText([this](const CallRow& r) { return pool_[r.externNr]; });
      break;
    case kColArt:
      byText([this](const CallRow& r) { return StatusText(r); });
      break;
    case kColDatum:
      // Datum compares the day only, so rows of one day stay in load order; Zeit compares the
      // second of the day regardless of date.
      byKey([](const CallRow& r) { return r.when < 0 ? qint64(-1) : r.when / kDay; });
      break;
    case kColZeit:
      byKey([](const CallRow& r) { return r.when < 0 ? qint64(-1) : r.when % kDay; });
      break;
    case kColDauer:
      byKey([](const CallRow& r) { return r.seconds; });
      break;
    case kColEinheit:
    case kColGebuehren:
      // The price is the same for every row: charges sort as their units
      // (reversed by a negative price).
      if (price_.mantissa < 0) {
        byKey([](const CallRow& r) { return -qint64(r.units); });
      } else {
        byKey([](const CallRow& r) { return r.units; });
      }
      break;
    default:
      order_.clear();
      sortColumn_ = -1;
  }
}

// Rows before `first` stay where they are; a wrong `blocks` length or `first` past the end does
// nothing. Example: blocks {1,0,1,0} give counts [0,2,4] and places {2,0,3,1}, so the rows come
// out in blocks 0,0,1,1. Each swap puts one row in its final place, so there are at most n swaps.
// A sorted list is sorted again because order_ pointed at the old positions.
void CallList::OrderByBlocks(qsizetype first, std::vector<quint32>& blocks) {
  const std::size_t from = std::size_t(first);
  if (from >= rows_.size() || blocks.size() != rows_.size() - from) return;
  // A counting sort: each row's place from the rows of the blocks before
  // its own, then the rows moved there cycle by cycle, in place.
  quint32 blockCount = 0;
  for (quint32 b : blocks) blockCount = std::max(blockCount, b + 1);
  std::vector<quint32> next(blockCount + 1, 0);
  for (quint32 b : blocks) ++next[b + 1];
  for (quint32 b = 0; b < blockCount; ++b) next[b + 1] += next[b];
  std::vector<quint32>& place = blocks;  // each row's new place, over its block
  for (quint32& b : place) b = next[b]++;
  for (std::size_t i = 0; i < place.size(); ++i) {
    while (place[i] != i) {
      const quint32 to = place[i];
      std::swap(rows_[from + i], rows_[from + to]);
      std::swap(place[i], place[to]);
    }
  }
  if (!order_.empty()) Resort();
}

// Counts capacities rather than sizes. Each pooled string is reckoned at two bytes per character
// plus 24; the hash indexes and status texts are not counted.
std::size_t CallList::BytesHeld() const {
  std::size_t bytes = rows_.capacity() * sizeof(CallRow) + order_.capacity() * sizeof(quint32) +
                      pool_.capacity() * sizeof(QString);
  for (const QString& s : pool_) bytes += std::size_t(s.capacity()) * 2 + 24;
  return bytes;
}

// An empty list gives zero totals with the duration unset, so the load panels show an empty Dauer.
RunningTotals TotalsOf(const CallList& list) {
  RunningTotals totals;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const CallRow& row = list.Row(i);
    totals.units += row.units;
    totals.seconds += row.seconds;
    totals.durationSet = true;
  }
  return totals;
}

// Only here can Dauer stay empty; SelectionPanels always formats its seconds.
StatusPanels LoadPanels(qint64 rows, const RunningTotals& totals, const Decimal& price,
                        const QString& currency) {
  return {
      QStringLiteral("Anzahl der Verbindungen: ") + QString::number(rows),
      QStringLiteral("Gebühren: ") + ChargeText(totals.units, price) + QLatin1Char(' ') + currency,
      QStringLiteral("Einheiten: ") + QString::number(totals.units),
      QStringLiteral("Dauer: ") +
          (totals.durationSet ? FormatDuration(totals.seconds) : QString())};
}

StatusPanels SelectionPanels(qint64 rows, qint64 units, qint64 seconds, const Decimal& price,
                             const QString& currency) {
  return {QStringLiteral("Anzahl der Verbindungen: ") + QString::number(rows),
          QStringLiteral("Gebühren: ") + ChargeText(units, price) + QLatin1Char(' ') + currency,
          QStringLiteral("Einheit: ") + QString::number(units),
          QStringLiteral("Dauer: ") + FormatDuration(seconds)};
}

// "3,00:02:41" gives "3"; a tag with no comma is returned whole.
QString GetEinheit(const QString& tag) {
  const qsizetype comma = tag.indexOf(QLatin1Char(','));
  return comma < 0 ? tag : tag.left(comma);
}

// "3,00:02:41" gives "00:02:41"; a tag with no comma gives an empty string.
QString GetDauer(const QString& tag) {
  const qsizetype comma = tag.indexOf(QLatin1Char(','));
  return comma < 0 ? QString() : tag.mid(comma + 1);
}

}  // namespace zolvar
