#pragma once
// The calls of the result list, kept compact: one small record of numbers
// per call, the numbers' texts once each in a pool. Cells are formatted when
// they are shown or printed, never kept as strings. The list keeps the order
// in which the calls were loaded until it is sorted by a column; then it
// stays sorted by that column for calls loaded later (Resort after a load).

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logic/locale_text.h"

namespace zolvar {

// The columns of the list, in their order; the headers are also the names of
// the report's fields.
enum CallColumn : int {
  kColNebenstelle = 0,
  kColExtNummer,
  kColDatum,
  kColZeit,
  kColDauer,
  kColEinheit,
  kColGebuehren,
  kColArt,
  kCallColumnCount
};

struct CallColumnInfo {
  QString header;
  int twips = 0;         // design width
  bool numeric = false;  // shown right-aligned
};
const std::vector<CallColumnInfo>& CallColumns();

// One call as stored: the values of one row of the call query.
struct CallValues {
  QString internNr;
  QString externNr;
  QDateTime when;  // invalid for Null
  qint64 seconds = 0;
  qint64 units = 0;
  qint64 status = -1;
  bool statusNull = true;
};

// One listed call.
struct CallRow {
  qint64 when = -1;  // Julian day * 86400 + second of the day; -1 for none
  qint32 seconds = 0;
  qint32 units = 0;
  qint32 status = 0;
  quint32 intern = 0;    // pool index
  quint32 externNr = 0;  // pool index
  bool statusNull = true;
};

class CallList {
 public:
  // The price per unit every charge is computed with.
  void SetPrice(const Decimal& price) { price_ = price; }
  const Decimal& Price() const { return price_; }
  // The connection types' texts by number (the first text of a number wins).
  void SetStatusTexts(const QList<QPair<qint64, QString>>& texts);
  QStringList StatusTexts() const { return statusTexts_.values(); }

  void Clear();
  void Append(const CallValues& call);
  // The same for a call whose two numbers were read as UTF-8 (call's own
  // number texts are not looked at): a number's text is made only the first
  // time the list meets its bytes.
  void Append(const CallValues& call, std::string_view internNr, std::string_view externNr);
  // The same by the numbers' places in the list's pool of texts (Pool).
  void Append(const CallValues& call, quint32 internNr, quint32 externNr);
  // A number's place in the pool, taken when new.
  quint32 Pool(std::string_view utf8) { return PooledUtf8(utf8); }
  quint32 Pool(const QString& text) { return Pooled(text); }
  const QString& PoolText(quint32 place) const { return pool_[place]; }
  qsizetype size() const { return qsizetype(rows_.size()); }
  bool empty() const { return rows_.empty(); }

  // Rows by their place in the list (sorted order once sorted).
  const CallRow& Row(qsizetype place) const { return rows_[Index(place)]; }
  QString Cell(qsizetype place, int column) const;
  // "units,duration", as in "3,00:02:41".
  QString Tag(qsizetype place) const;
  QString InternNr(qsizetype place) const { return pool_[Row(place).intern]; }
  QString ExternNr(qsizetype place) const { return pool_[Row(place).externNr]; }

  // Sorts ascending by a column: dates, times, durations, units and charges
  // by value, the texts as texts; equal values keep their order. -1 while
  // the list is in load order.
  void Sort(int column);
  int SortColumn() const { return sortColumn_; }
  // Sorts again after calls were appended to a sorted list.
  void Resort();
  // Puts the rows from place `first` on in the order of their blocks, rows
  // of one block in the order they were appended: `blocks` holds each such
  // row's block, in the order of the rows. Used up (its storage is reused).
  void OrderByBlocks(qsizetype first, std::vector<quint32>& blocks);

  // Bytes held per listed call (records, order and pool), for the benchmark.
  std::size_t BytesHeld() const;

 private:
  quint32 Pooled(const QString& text);
  quint32 PooledUtf8(std::string_view bytes);
  void AppendRow(const CallValues& call, quint32 intern, quint32 externNr);
  qsizetype Index(qsizetype place) const {
    return order_.empty() ? place : qsizetype(order_[std::size_t(place)]);
  }
  QString StatusText(const CallRow& row) const;
  QString ExtensionText(const CallRow& row) const;

  Decimal price_;
  std::vector<CallRow> rows_;
  std::vector<quint32> order_;  // empty while unsorted
  int sortColumn_ = -1;
  std::vector<QString> pool_;
  QHash<QString, quint32> poolIndex_;
  // Pool indexes by a number's UTF-8 bytes, in front of poolIndex_.
  struct BytesHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view bytes) const {
      return std::hash<std::string_view>{}(bytes);
    }
  };
  std::unordered_map<std::string, quint32, BytesHash, std::equal_to<>> utf8Index_;
  QHash<qint64, QString> statusTexts_;
};

// The two running totals of a load sequence: the window's load, or one
// node click. The duration total is empty until a call was added.
struct RunningTotals {
  qint64 units = 0;
  qint64 seconds = 0;
  bool durationSet = false;
};

// The totals of every listed call, as a load sequence that listed them
// would have summed them.
RunningTotals TotalsOf(const CallList& list);

// The four panels of the status bar.
struct StatusPanels {
  QString Anzahl;
  QString Gebuehr;
  QString Einheit;
  QString Dauer;
};

// The panels after a load: `rows` listed, the totals of the sequence.
StatusPanels LoadPanels(qint64 rows, const RunningTotals& totals, const Decimal& price,
                        const QString& currency);
// The panels after a click on the list: the selected rows and their sums.
StatusPanels SelectionPanels(qint64 rows, qint64 units, qint64 seconds, const Decimal& price,
                             const QString& currency);

// The two parts of a row's tag.
QString GetEinheit(const QString& tag);
QString GetDauer(const QString& tag);

}  // namespace zolvar
