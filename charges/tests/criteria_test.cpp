// The criteria turned into SQL: money, dates and durations read from the
// boxes, and the records each criterion selects on both databases.

#include <gtest/gtest.h>

#include "evaluation_fixture.h"
#include "logic/criteria.h"
#include "logic/locale_text.h"

namespace zolvar::test {
namespace {

// The units are the amount over the price, rounded up to a whole number. 0,13/0,12 ≈ 1,08 gives 2,
// and 5.000,00/0,12 ≈ 41666,7 gives 41667. An empty amount counts 0, and ",06" is 0,5 units, which
// gives 1.
TEST(ChargeUnits, SmallestWholeNumberNotBelowAmountOverPrice) {
  const struct {
    const char* amount;
    const char* price;
    qint64 units;
  } cases[] = {
      {"0,00", "0,12", 0},         {"0,12", "0,12", 1},         {"0,13", "0,12", 2},
      {"0,24", "0,12", 2},         {"1,00", "0,12", 9},         {"3,60", "0,12", 30},
      {"3,61", "0,12", 31},        {"5.000,00", "0,12", 41667}, {"", "0,12", 0},
      {"4.000,00", "0,12", 33334}, {"1", "0,125", 8},           {"0,375", "0,125", 3},
      {"12,", "0,12", 100},        {",06", "0,12", 1},
  };
  for (const auto& c : cases) {
    // Starts at -1 so that a case which leaves units unset cannot pass.
    qint64 units = -1;
    const ErrorInfo e = ChargeUnits(c.amount, c.price, units);
    EXPECT_TRUE(e.ok()) << c.amount << " at " << c.price << ": " << e.description.toStdString();
    EXPECT_EQ(units, c.units) << c.amount << " at " << c.price;
  }
}

// A price of zero divides by zero. A price that is empty or not a number, or an amount with two
// commas, is a type mismatch. A nineteen-digit amount overflows.
TEST(ChargeUnits, BadPriceOrAmountIsAnError) {
  const struct {
    const char* amount;
    const char* price;
    long error;
  } cases[] = {
      {"1,00", "0", kErrDivisionByZero},   {"1,00", "0,00", kErrDivisionByZero},
      {"1,00", "abc", kErrTypeMismatch},   {"1,00", "", kErrTypeMismatch},
      {"1,0,0", "0,12", kErrTypeMismatch}, {"1234567890123456789", "0,12", kErrOverflow},
  };
  for (const auto& c : cases) {
    qint64 units = 0;
    EXPECT_EQ(ChargeUnits(c.amount, c.price, units).number, c.error) << c.amount << " " << c.price;
  }
}

// The text is rounded half up to two decimals: "0,125" gives "0,13" and "99,995" gives "100,00".
// Grouping dots are accepted in the input. Long digit runs keep every digit. Empty text, a lone
// comma, two commas or a letter read no number.
TEST(MoneyText, FormatsAsGroupedMoneyWithTwoDecimals) {
  const struct {
    const char* text;
    const char* money;  // nullptr: reads no number
  } cases[] = {
      {"0", "0,00"},
      {"", nullptr},
      {",", nullptr},
      {"1234,5", "1.234,50"},
      {"1.234,50", "1.234,50"},
      {"0,125", "0,13"},
      {"0,124", "0,12"},
      {"99,995", "100,00"},
      {",5", "0,50"},
      {"1234567", "1.234.567,00"},
      {"12345678901234567890123", "12.345.678.901.234.567.890.123,00"},
      {"1,2,3", nullptr},
      {"12a", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<QString> money = FormatMoneyText(c.text);
    if (c.money) {
      EXPECT_EQ(money.value_or("<none>"), QString(c.money)) << c.text;
    } else {
      EXPECT_FALSE(money) << c.text;
    }
  }
  Decimal price;
  ASSERT_EQ(ParseDecimal("0,12", price), DecimalRead::kOk);
  // The charge is units times price, grouped with two decimals: 41667 × 0,12 = 5.000,04, and 3 ×
  // 0,125 = 0,375, which rounds to 0,38.
  EXPECT_EQ(ChargeText(25, price), "3,00");
  EXPECT_EQ(ChargeText(0, price), "0,00");
  EXPECT_EQ(ChargeText(41667, price), "5.000,04");
  ASSERT_EQ(ParseDecimal("0,125", price), DecimalRead::kOk);
  EXPECT_EQ(ChargeText(3, price), "0,38");
}

// Two-digit years from 70 on fall in the 1900s and below 70 in the 2000s, so "1.1.69" is 2069.
// Impossible days such as 29.02.1999 are refused.
TEST(DateAndDurationText, ReadAsTheBoxesShowThem) {
  EXPECT_EQ(ParseGermanDate("05.03.1999"), QDate(1999, 3, 5));
  EXPECT_EQ(ParseGermanDate("5.3.99"), QDate(1999, 3, 5));
  EXPECT_EQ(ParseGermanDate("1.1.70"), QDate(1970, 1, 1));
  EXPECT_EQ(ParseGermanDate("1.1.69"), QDate(2069, 1, 1));
  EXPECT_EQ(ParseGermanDate("01.01.00"), QDate(2000, 1, 1));
  EXPECT_EQ(ParseGermanDate("29.02.2000"), QDate(2000, 2, 29));
  for (const char* bad :
       {"31.02.1999", "29.02.1999", "", "5.3", "5.3.999", "5-3-1999", "1.13.99"}) {
    EXPECT_FALSE(ParseGermanDate(bad)) << bad;
  }
  EXPECT_EQ(FormatGermanDate(QDate(1999, 3, 5)), "05.03.1999");

  EXPECT_EQ(ParseDuration("00:00:00"), 0);
  EXPECT_EQ(ParseDuration("01:02:03"), 3723);
  // Durations are h:m:s or h:m, and hours may pass 23: 27:03:10 = 27·3600 + 3·60 + 10 = 97390 s.
  // Minutes and seconds must be below 60, and a lone number is refused.
  EXPECT_EQ(ParseDuration("1:30"), 5400);
  EXPECT_EQ(ParseDuration("27:03:10"), 97390);
  for (const char* bad : {"", "90", "00:60:00", "00:00:60", "a:00:00", "1:2:3:4", "::"}) {
    EXPECT_FALSE(ParseDuration(bad)) << bad;
  }
  EXPECT_EQ(FormatDuration(3723), "01:02:03");
  EXPECT_EQ(FormatDuration(97390), "27:03:10");
}

// Every fragment is empty or a condition of its own behind " AND ".
void ExpectWellFormed(const SqlFragment& f, const char* name) {
  // An empty fragment must bind no values either.
  if (f.isEmpty()) {
    EXPECT_TRUE(f.values.isEmpty()) << name;
    return;
  }
  EXPECT_TRUE(f.sql.startsWith(" AND (")) << name << ": " << f.sql.toStdString();
  // The depth never drops below zero and ends at zero, so the parentheses balance. Each "?" must
  // have exactly one bound value.
  int depth = 0;
  for (QChar c : f.sql) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    EXPECT_GE(depth, 0) << name << ": " << f.sql.toStdString();
  }
  EXPECT_EQ(depth, 0) << name << ": " << f.sql.toStdString();
  EXPECT_EQ(f.sql.count('?'), f.values.size()) << name << ": " << f.sql.toStdString();
}

class CriteriaOnDatabase : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    data_ = std::make_unique<EvaluationDatabase>(GetParam());
    // Seven records whose times sit on the edges of days and months. Their units and seconds sit
    // on the edges of the charge and duration bounds. Their statuses cover all four connection
    // types.
    const auto at = [](int y, int m, int d, int h, int min, int s) {
      return QDateTime(QDate(y, m, d), QTime(h, min, s));
    };
    // tag, when, seconds, units, status
    const struct {
      const char* tag;
      QDateTime when;
      int seconds;
      qint64 units;
      int status;
    } calls[] = {
        {"A", at(1999, 3, 5, 0, 0, 0), 30, 0, 0},
        {"B", at(1999, 3, 5, 23, 59, 59), 60, 2, 1},
        {"C", at(1999, 3, 6, 0, 0, 0), 120, 9, 2},
        {"D", at(1999, 3, 1, 10, 0, 0), 0, 10, 3},
        {"E", at(1999, 3, 31, 23, 0, 0), 3600, 30, 3},
        {"F", at(1999, 4, 1, 8, 0, 0), 59, 31, 1},
        {"G", at(1999, 2, 28, 12, 0, 0), 7200, 50000, 0},
    };
    for (const auto& c : calls) {
      EvaluationDatabase::Call call;
      call.tag = c.tag;
      call.when = c.when;
      call.seconds = c.seconds;
      call.units = c.units;
      call.status = c.status;
      data_->InsertCall(call);
    }
  }

  // The values the criteria boxes open with: minimum charge 0,00, minimum duration 00:00:00 and
  // all four connection types checked.
  static CriteriaBoxes Defaults() {
    CriteriaBoxes b;
    b.txtGebuehrenMin = "0,00";
    b.txtDauerMin = "00:00:00";
    b.chkVerbindungsart = {true, true, true, true};
    return b;
  }

  // The tags of the records the criteria select behind a key test.
  QString Selected(const EvaluationSql& sql) {
    // The criteria are appended inside the parenthesis of the key condition, so each " AND (…)"
    // binds to it. The tags are joined in record order, e.g. "AB".
    SqlFragment where{"(InternNr = ?", {"21"}};
    where += sql.Criteria();
    where.sql += ")";
    return data_
        ->Rows("SELECT DatensatzNr FROM tblInput WHERE " + where.sql + " ORDER BY DatensatzNr",
               where.values)
        .join("");
  }

  std::unique_ptr<EvaluationDatabase> data_;
};

// One day runs from 00:00:00 to 23:59:59, so A and B count but C at the next midnight does not.
// Charges 0,13 and 1,00 become 2 and 9 units, which select B and C. 6.000,00 is exactly G's 50000
// units. Statuses 1 and 3 select B, D, E and F.
TEST_P(CriteriaOnDatabase, EachCriterionSelectsItsRecords) {
  const struct {
    const char* what;
    std::function<void(CriteriaBoxes&)> set;
    const char* selected;
  } cases[] = {
      {"no date", [](CriteriaBoxes&) {}, "ABCDEFG"},
      {"one day 5.3.1999", [](CriteriaBoxes& b) { b.txtDatumVon = "05.03.1999"; }, "AB"},
      {"one day typed short", [](CriteriaBoxes& b) { b.txtDatumVon = "5.3.99"; }, "AB"},
      {"one day, the to-box ignored",
       [](CriteriaBoxes& b) {
         b.txtDatumVon = "05.03.1999";
         b.txtDatumBis = "31.03.1999";
       },
       "AB"},
      {"range 01.03.-31.03.1999",
       [](CriteriaBoxes& b) {
         b.chkDatum = true;
         b.txtDatumVon = "01.03.1999";
         b.txtDatumBis = "31.03.1999";
       },
       "ABCDE"},
      {"only from 15.03.1999",
       [](CriteriaBoxes& b) {
         b.chkDatum = true;
         b.txtDatumVon = "15.03.1999";
       },
       "EF"},
      {"only to 05.03.1999",
       [](CriteriaBoxes& b) {
         b.chkDatum = true;
         b.txtDatumBis = "05.03.1999";
       },
       "ABDG"},
      {"charges 0,13 to 1,00 as 2 to 9 units",
       [](CriteriaBoxes& b) {
         b.txtGebuehrenMin = "0,13";
         b.chkGebuehren = true;
         b.txtGebuehrenMax = "1,00";
       },
       "BC"},
      {"charges from 3,60 as 30 units", [](CriteriaBoxes& b) { b.txtGebuehrenMin = "3,60"; },
       "EFG"},
      {"charges beyond 16 bits", [](CriteriaBoxes& b) { b.txtGebuehrenMin = "6.000,00"; }, "G"},
      {"empty maximum counts 0",
       [](CriteriaBoxes& b) {
         b.chkGebuehren = true;
         b.txtGebuehrenMax = "";
       },
       "A"},
      {"empty minimum charge counts 0", [](CriteriaBoxes& b) { b.txtGebuehrenMin = ""; },
       "ABCDEFG"},
      {"duration from one minute", [](CriteriaBoxes& b) { b.txtDauerMin = "00:01:00"; }, "BCEG"},
      {"duration up to one minute",
       [](CriteriaBoxes& b) {
         b.chkDauer = true;
         b.txtDauerMax = "00:01:00";
       },
       "ABDF"},
      {"duration minimum without maximum",
       [](CriteriaBoxes& b) {
         b.chkDauer = true;
         b.txtDauerMin = "01:00:00";
       },
       "ABCDEFG"},
      {"connection types 1 and 3",
       [](CriteriaBoxes& b) {
         b.chkVerbindungsart = {false, true, false, true};
       },
       "BDEF"},
      {"no connection type", [](CriteriaBoxes& b) { b.chkVerbindungsart = {}; }, "ABCDEFG"},
  };
  for (const auto& c : cases) {
    CriteriaBoxes boxes = Defaults();
    c.set(boxes);
    EvaluationSql sql;
    ReportHeader header;
    // Every case starts from the opening values, changes them, and builds at a price of 0,12.
    const ErrorInfo e = SetKriterien(boxes, "0,12", data_->db, sql, header);
    ASSERT_TRUE(e.ok()) << c.what << ": " << e.description.toStdString();
    ExpectWellFormed(sql.SQL_DATUM, c.what);
    ExpectWellFormed(sql.SQL_GEBUEHREN, c.what);
    ExpectWellFormed(sql.SQL_DAUER, c.what);
    ExpectWellFormed(sql.SQL_VERBINDUNGSART, c.what);
    EXPECT_EQ(Selected(sql), QString(c.selected)) << c.what;
  }
}

TEST_P(CriteriaOnDatabase, HeaderHoldsTheBoxTexts) {
  CriteriaBoxes boxes = Defaults();
  boxes.chkDatum = true;
  // The header keeps the texts as typed, so "1.3.99" is not rewritten. The empty minimum duration
  // stays empty in the header, while the boxes struct passed in gets "00:00:00".
  boxes.txtDatumVon = "1.3.99";
  boxes.txtDatumBis = "31.03.1999";
  boxes.txtGebuehrenMin = "0,13";
  boxes.txtGebuehrenMax = "1,00";
  boxes.txtDauerMin = "";
  boxes.txtDauerMax = "00:05:00";
  EvaluationSql sql;
  ReportHeader header;
  header.Kommentar = "bleibt";
  ASSERT_TRUE(SetKriterien(boxes, "0,12", data_->db, sql, header).ok());
  EXPECT_EQ(header.DatumBegin, "1.3.99");
  EXPECT_EQ(header.DatumEnd, "31.03.1999");
  EXPECT_EQ(header.GebuehrBegin, "0,13");
  EXPECT_EQ(header.GebuehrEnd, "1,00");
  EXPECT_EQ(header.DauerBegin, "");  // as typed; the box itself is filled
  EXPECT_EQ(boxes.txtDauerMin, "00:00:00");
  EXPECT_EQ(header.DauerEnd, "00:05:00");
  EXPECT_EQ(header.VerbindungsArt,
            "kommend unbeantwortet, kommend beantwortet, gehend unbeantwortet, gehend beantwortet");
  // A comment already in the header is left untouched.
  EXPECT_EQ(header.Kommentar, "bleibt");
  EXPECT_TRUE(sql.SQL_DAUER.isEmpty());  // "00:00:00" without a maximum: no condition

  boxes.chkVerbindungsart = {};
  ASSERT_TRUE(SetKriterien(boxes, "0,12", data_->db, sql, header).ok());
  EXPECT_TRUE(sql.SQL_VERBINDUNGSART.isEmpty());
  EXPECT_EQ(header.VerbindungsArt, "");

  // A checked type without its row in tblStatus keeps its condition.
  data_->Exec("DELETE FROM tblStatus WHERE Nr = 2");
  boxes.txtGebuehrenMin = "0,00";
  boxes.chkGebuehren = false;
  // Type 2 has no row in tblStatus any more. The header then lists only the two named types, yet
  // all three values stay in the condition. The date range still set above leaves out A's status
  // 0, F on 1 April and G in February, so B, C, D and E remain.
  boxes.chkVerbindungsart = {false, true, true, true};
  ASSERT_TRUE(SetKriterien(boxes, "0,12", data_->db, sql, header).ok());
  EXPECT_EQ(header.VerbindungsArt, "kommend beantwortet, gehend beantwortet");
  EXPECT_EQ(sql.SQL_VERBINDUNGSART.values, QVariantList({1, 2, 3}));
  EXPECT_EQ(Selected(sql), "BCDE");
}

// A price of 0 divides by zero. A price or date that reads no value, or a duration that is not a
// time, is a type mismatch. So is an empty minimum duration when the duration box is checked with
// a maximum.
TEST_P(CriteriaOnDatabase, InputThatReadsNoValueEndsTheBuild) {
  const struct {
    const char* what;
    std::function<void(CriteriaBoxes&)> set;
    const char* price;
    long error;
  } cases[] = {
      {"price 0", [](CriteriaBoxes&) {}, "0", kErrDivisionByZero},
      {"price no number", [](CriteriaBoxes&) {}, "zwölf", kErrTypeMismatch},
      {"no date", [](CriteriaBoxes& b) { b.txtDatumVon = "31.02.1999"; }, "0,12", kErrTypeMismatch},
      {"duration no time", [](CriteriaBoxes& b) { b.txtDauerMin = "abc"; }, "0,12",
       kErrTypeMismatch},
      {"empty minimum with a maximum",
       [](CriteriaBoxes& b) {
         b.chkDauer = true;
         b.txtDauerMin = "";
         b.txtDauerMax = "00:10:00";
       },
       "0,12", kErrTypeMismatch},
  };
  for (const auto& c : cases) {
    CriteriaBoxes boxes = Defaults();
    c.set(boxes);
    EvaluationSql sql;
    ReportHeader header;
    EXPECT_EQ(SetKriterien(boxes, c.price, data_->db, sql, header).number, c.error) << c.what;
  }
}

// Every database test runs once on SQLite and once on PostgreSQL, and BackendName names each run.
INSTANTIATE_TEST_SUITE_P(Databases, CriteriaOnDatabase,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace zolvar::test
