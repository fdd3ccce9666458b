/*
 * Checks the fixed value tables for procedures, basic services, charging values, CCBS values,
 * diversion reasons and party-number types. AllTables pairs each table's load and get members with
 * the layout handed to ExpectItemTableLayout, the name expected at the last position and the
 * values that have no row. Further tests look up single values, walk the procedure table by
 * mnemonic, and show that a reload leaves earlier collections with whoever holds them. The last
 * test shows that these texts depend neither on the dictionary folder nor on the language.
 */
#include <string>
#include <vector>

#include "item_table_checks.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using ServiceValueTables = VocabularyTest;

// One table's expectations: layout goes unchanged to ExpectItemTableLayout together with absent,
// and lastName is compared with the row at the highest position.
struct ValueTable {
  ItemTableCase layout;
  const char* lastName;
  std::vector<std::int16_t> absent;  // values without a row
};

// A function-local static, built on the first call and returned by reference, so every test walks
// the same vector in the same order; TextsAreFixedInEveryLanguage depends on that order to pair
// german[i] with the reload at index i.
const std::vector<ValueTable>& AllTables() {
  static const std::vector<ValueTable> tables = {
      {{"Procedure", &clsInterface::LoadProcedure, &clsInterface::GetProcedure, 3,
        "Unknown procedure", true},
       "call forwarding on no reply",
       {3, -1}},
      {{"BS", &clsInterface::LoadBS, &clsInterface::GetBS, 12, "Unknown basic service"},
       "telephony7KHz",
       {5, 31, 39, -1}},
      {{"AocChargingCase", &clsInterface::LoadAocChargingCase, &clsInterface::GetAocChargingCase, 3,
        "Unknown charging case"},
       "chargingAtTheEndOfACall",
       {3}},
      {{"AocEBillingId", &clsInterface::LoadAocEBillingId, &clsInterface::GetAocEBillingId, 8,
        "Unknown billing id"},
       "callTransfer",
       {8}},
      {{"AocMultiplier", &clsInterface::LoadAocMultiplier, &clsInterface::GetAocMultiplier, 7,
        "Unknown multi"},
       "thousand",
       {7}},
      {{"AocTypeOfChargingInfo", &clsInterface::LoadAocTypeOfChargingInfo,
        &clsInterface::GetAocTypeOfChargingInfo, 2, "Unknown type of charging info"},
       "total",
       {2}},
      {{"CCBSRecallMode", &clsInterface::LoadCCBSRecallMode, &clsInterface::GetCCBSRecallMode, 2,
        "Unknown CCBS recall mode"},
       "specificRecall",
       {2}},
      {{"CCBSEraseReason", &clsInterface::LoadCCBSEraseReason, &clsInterface::GetCCBSEraseReason, 4,
        "Unknown CCBS erase reason"},
       "basic call failed",
       {4}},
      {{"DiversionReason", &clsInterface::LoadDiversionReason, &clsInterface::GetDiversionReason, 6,
        "Unknown diversion reason"},
       "call deflection immediate",
       {6}},
      {{"AsnPartyNumber", &clsInterface::LoadAsnPartyNumber, &clsInterface::GetAsnPartyNumber, 6,
        "Unknown party number"},
       "NationalStandardPartyNumber",
       {2, 6, 7, 9}},
      {{"AsnPublicTypeOfNumber", &clsInterface::LoadAsnPublicTypeOfNumber,
        &clsInterface::GetAsnPublicTypeOfNumber, 6, "Unknown public type of number"},
       "AbbreviatedNumber",
       {5, 7}},
      {{"AsnPrivateTypeOfNumber", &clsInterface::LoadAsnPrivateTypeOfNumber,
        &clsInterface::GetAsnPrivateTypeOfNumber, 6, "Unknown private type of number"},
       "abbreviatedNumber",
       {5, 7}},
  };
  return tables;
}

TEST_F(ServiceValueTables, EachTableHasItsRowsAfterItsFallbackRow) {
  for (const auto& t : AllTables()) {
    ExpectItemTableLayout(vocab(), t.layout, t.absent);
    auto table = (vocab().*t.layout.load)();
    // Count() used as a position gives the last row because positions run from 1 to Count(); for
    // the procedure table that row is named "call forwarding on no reply".
    EXPECT_EQ(table->Item(static_cast<int>(table->Count()))->strName, t.lastName) << t.layout.table;
  }
}

TEST_F(ServiceValueTables, SpotValues) {
  const LookupCase cases[] = {
      {&clsInterface::GetProcedure, 1, "call forwarding on Busy", "cfb"},
      {&clsInterface::GetBS, 0, "allServices", "allServ"},
      {&clsInterface::GetBS, 4, "unrestrictedDigitalInformationWithTonesAndAnnouncecements",
       "unresDigInfExt"},
      {&clsInterface::GetBS, 32, "telephony3k1Hz", "phon3k1"},
      {&clsInterface::GetBS, 37, "telefaxGroup2-3", "faxGr23"},
      {&clsInterface::GetAocChargingCase, 0, "chargingInformationAtCallSetup", "charInfAtSetUp"},
      {&clsInterface::GetAocEBillingId, 5, "callForwardingNoReply", "callForwNoRep"},
      {&clsInterface::GetAocMultiplier, 3, "one", "1"},
      {&clsInterface::GetAocMultiplier, 1, "oneHunderedth", "1/100"},
      {&clsInterface::GetAocTypeOfChargingInfo, 0, "subTotal", "subTot"},
      {&clsInterface::GetCCBSRecallMode, 0, "globalRecall", "globRecall"},
      {&clsInterface::GetCCBSEraseReason, 1, "T CCBS2 timeout", ""},
      // Value 0 is the reason "Unknown" with no mnemonic, not the fallback row.
      {&clsInterface::GetDiversionReason, 0, "Unknown", ""},
      {&clsInterface::GetDiversionReason, 3, "call forwarding not reply", ""},
      {&clsInterface::GetAsnPartyNumber, 8, "NationalStandardPartyNumber", ""},
      {&clsInterface::GetAsnPublicTypeOfNumber, 1, "InternationNumber", ""},
      {&clsInterface::GetAsnPrivateTypeOfNumber, 3, "pTNSpecificnumber", ""},
  };
  ExpectLookups(vocab(), cases);
  // The description is checked here on its own, beside the name and short that the lookup cases
  // compare.
  EXPECT_EQ(vocab().GetProcedure(2)->strDescription, "Rufumleitung bei Nichtabheben");
}

TEST_F(ServiceValueTables, AMnemonicWalkOverTheProcedureTableFindsItsValue) {
  auto table = vocab().LoadProcedure();
  // A linear walk in position order that returns the first row whose strShort matches exactly; the
  // match is case-sensitive, so "CFB" finds nothing while "ERROR" finds the fallback row with
  // value -1.
  auto find = [&](const std::string& mnemonic) -> ItemRow {
    for (const auto& row : *table)
      if (row->strShort == mnemonic) return row;
    return nullptr;
  };
  ASSERT_NE(find("cfb"), nullptr);
  EXPECT_EQ(find("cfb")->intNr, 1);
  ASSERT_NE(find("ERROR"), nullptr);
  EXPECT_EQ(find("ERROR")->intNr, -1);
  EXPECT_EQ(find("CFB"), nullptr);
}

TEST_F(ServiceValueTables, AReloadLeavesEarlierCollectionsWithTheirHolders) {
  auto first = vocab().LoadBS();
  auto speech = vocab().GetBS(1);
  // Marks the row from the first load so that it can be told apart after the reload.
  speech->lngAnzahlT2N = 5;
  auto second = vocab().LoadBS();
  EXPECT_NE(first, second);
  // The first collection still holds the marked row under key "1", while GetBS now answers from
  // the new table, whose row is a fresh one with its counter at 0.
  EXPECT_EQ(first->Item("1"), speech);
  EXPECT_EQ(first->Item("1")->lngAnzahlT2N, 5);
  EXPECT_NE(vocab().GetBS(1), speech);
  EXPECT_EQ(vocab().GetBS(1)->lngAnzahlT2N, 0);
}

// The texts are fixed: they ask the dictionary nothing, and a language switch
// followed by a reload gives the same texts.
TEST_F(ServiceValueTables, TextsAreFixedInEveryLanguage) {
  // With a folder that does not exist, loading every table must still leave MissingKeys() empty,
  // which shows that the loaders ask the dictionary for nothing.
  SetDictionaryFolder("/nonexistent-dictionary-folder");
  ResetThreadState();
  for (const auto& t : AllTables()) (vocab().*t.layout.load)();
  EXPECT_TRUE(MissingKeys().empty());

  // Clears the folder setting and resets the thread state before the baseline loads kept in
  // german.
  SetDictionaryFolder({});
  ResetThreadState();
  std::vector<CollectionPtr<ClsItemList>> german;
  for (const auto& t : AllTables()) german.push_back((vocab().*t.layout.load)());
  ClsTranslate client;
  // After the language switch, each table is loaded again and must match the baseline in name,
  // short and description at every position.
  client.SetLanguageEnglish();
  for (std::size_t i = 0; i < AllTables().size(); ++i) {
    auto english = (vocab().*AllTables()[i].layout.load)();
    ASSERT_EQ(english->Count(), german[i]->Count());
    for (int pos = 1; pos <= static_cast<int>(english->Count()); ++pos) {
      EXPECT_EQ(english->Item(pos)->strName, german[i]->Item(pos)->strName);
      EXPECT_EQ(english->Item(pos)->strShort, german[i]->Item(pos)->strShort);
      EXPECT_EQ(english->Item(pos)->strDescription, german[i]->Item(pos)->strDescription);
    }
  }
  // Even after the English switch, the procedure description is still the German text stored in
  // the table.
  EXPECT_EQ(vocab().GetProcedure(0)->strDescription, "Rufumleitung sofort");
}

}  // namespace
}  // namespace tabrix
