// Round trip of the Facility element: a FACILITY frame decoded from its
// octets gives a one-line text, and that text expanded by the text-trace
// decoder must give the same operation or error and the same identifiers,
// amounts and units as the octet listing.

#include <cstdio>
#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace {

std::vector<std::string> Lines(const std::string& listing) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (auto end = listing.find("\r\n"); end != std::string::npos;
       start = end + 2, end = listing.find("\r\n", start))
    lines.push_back(listing.substr(start, end - start));
  if (start < listing.size()) lines.push_back(listing.substr(start));
  return lines;
}

// The values of the octet listing's field lines labelled `label`: the
// label column starts at 21, and its ": " follows the padding.
std::vector<std::string> OctetValues(const std::string& listing, const std::string& label) {
  std::vector<std::string> values;
  for (const auto& line : Lines(listing)) {
    if (line.size() < 21 || line.compare(21, label.size(), label) != 0) continue;
    const auto colon = line.find(": ", 21 + label.size());
    if (colon == std::string::npos || line.find_first_not_of(' ', 21 + label.size()) != colon)
      continue;
    values.push_back(line.substr(colon + 2));
  }
  return values;
}

// The same of the text listing's content lines: indent, label, ": ", value.
std::vector<std::string> TextValues(const std::string& content, const std::string& label) {
  std::vector<std::string> values;
  for (const auto& line : Lines(content)) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos || line.compare(first, label.size() + 2, label + ": ") != 0)
      continue;
    values.push_back(line.substr(first + label.size() + 2));
  }
  return values;
}

// The decimal number of a "(H…,D…)" text; -99999 when there is none.
int Decimal(const std::string& text) {
  const auto at = text.rfind(",D");
  int value = -99999;
  if (at != std::string::npos) std::sscanf(text.c_str() + at + 2, "%d", &value);
  return value;
}

std::string Hex(std::size_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
  return text;
}

// The number a listing value shows: the decimal of "(H…,D…)", or the
// value itself, decimal in the octet listing and hexadecimal as the text
// road copies it from the line; -99999 for none.
int Number(const std::string& value, bool hexText) {
  if (value.find(",D") != std::string::npos) return Decimal(value);
  int number = -99999;
  std::sscanf(value.c_str(), hexText ? "%x" : "%d", &number);
  return number;
}

// A value both listings show under one label: alike, as the same number,
// or as the same vocabulary name (the octet road writes "name(H…,D…)", the
// text road "name (mnemonic)" or "name (H…,D…)").
enum class Compare { kSame, kNumber, kName };
struct Field {
  Field(const char* label, Compare how = Compare::kSame)  // NOLINT: a label alone
      : octet(label), text(label), compare(how) {}
  Field(const char* octetLabel, const char* textLabel, Compare how)
      : octet(octetLabel), text(textLabel), compare(how) {}
  std::string octet;
  std::string text;
  Compare compare;
};
inline Field Num(const char* label) {
  return {label, label, Compare::kNumber};
}
inline Field Num(const char* octetLabel, const char* textLabel) {
  return {octetLabel, textLabel, Compare::kNumber};
}
inline Field Named(const char* label) {
  return {label, label, Compare::kName};
}
inline Field Named(const char* octetLabel, const char* textLabel) {
  return {octetLabel, textLabel, Compare::kName};
}

std::string NamePart(const std::string& value) {
  const auto paren = value.find('(');
  std::string name = value.substr(0, paren);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

class FacilityRoundTripTest : public DecoderTest {};

TEST_F(FacilityRoundTripTest, OneLineTextsExpandWithTheOctetValues) {
  struct Row {
    const char* contents;  // the Facility element's contents
    // The octet listing's label whose number m_intVal1 must hold ("" for 0;
    // "ObjId" for the CCBS operation or global error the token names).
    const char* val1;
    // Values both listings must show (besides the invoke identifier).
    std::vector<Field> fields;
  };
  const Row rows[] = {
      // closed user group
      {"91 A1 0F 02 01 07 02 01 02 30 07 01 01 FF 02 02 00 05",
       "Operation value",
       {"OARequested", "CGUIndex"}},
      {"91 A1 0F 02 01 07 02 01 02 30 07 01 01 01 02 02 80 05", "Operation value", {"CGUIndex"}},
      // conference: invokes, and results on the kept decoder
      {"91 A1 09 02 01 05 02 01 28 02 01 05", "Operation value", {}},
      {"91 A1 09 02 01 05 02 01 29 02 01 07", "Operation value", {"ConferenceId"}},
      {"91 A1 0E 02 01 05 02 01 2A 30 06 02 01 0C 02 01 03",
       "Operation value",
       {"ConferenceId", "PartyId"}},
      {"91 A1 09 02 01 05 02 01 2B 02 01 02", "Operation value", {"PartyId"}},
      {"91 A1 09 02 01 05 02 01 2C 02 01 02", "Operation value", {"PartyId"}},
      {"91 A1 09 02 01 05 02 01 2D 02 01 02", "Operation value", {"PartyId"}},
      {"91 A1 0A 02 02 81 02 02 01 2E 02 01 12", "Operation value", {"PartyId"}},
      {"91 A2 10 02 01 05 30 0B 02 01 28 30 06 02 01 0C 02 01 03",
       "Operation value",
       {"ConferenceId", "PartyId"}},
      {"91 A2 0D 02 01 05 30 08 02 01 28 30 03 02 01 07", "Operation value", {"ConferenceId"}},
      {"91 A2 0B 02 01 05 30 06 02 01 29 02 01 02", "Operation value", {"PartyId"}},
      // operations without argument or result lines
      {"91 A1 06 02 01 05 02 01 0C", "Operation value", {}},
      {"91 A2 08 02 01 05 30 03 02 01 2B", "Operation value", {}},
      // diversion
      {"91 A1 17 02 01 05 02 01 07 30 0F 0A 01 00 0A 01 00 30 05 80 03 31 32 33 05 00",
       "Operation value",
       {Named("Procedure"), Named("BasicService")}},
      {"91 A1 14 02 01 05 02 01 09 30 0C 0A 01 00 0A 01 01 30 02 83 00 05 00",
       "Operation value",
       {Named("Procedure"), Named("BasicService")}},
      {"91 A1 10 02 01 05 02 01 0A 30 08 0A 01 00 0A 01 00 05 00",
       "Operation value",
       {Named("Procedure"), Named("BasicService")}},
      {"91 A1 10 02 01 05 02 01 0B 30 08 0A 01 00 0A 01 00 05 00",
       "Operation value",
       {Named("Procedure"), Named("BasicService")}},
      {"91 A1 0F 02 01 05 02 01 0D 30 07 30 05 80 03 31 32 33", "Operation value", {}},
      {"91 A1 15 02 01 09 02 01 0F 30 0D 02 01 01 0A 01 01 A1 05 80 03 31 32 33",
       "Operation value",
       {Num("DiversionCounter"), Named("DiversionReason")}},
      {"91 A1 10 02 01 05 02 01 12 30 08 0A 01 04 0A 01 00 83 00", "Operation value", {}},
      {"91 A2 34 02 01 05 30 2F 02 01 0B 31 2A 30 0F 05 00 0A 01 00 0A 01 00 30 05 80 03 31 32 33 "
       "30 17 A1 08 0A 01 02 12 03 34 35 36 0A 01 01 0A 01 01 30 05 80 03 37 38 39",
       "Operation value",
       {Named("Procedure"), Named("BasicService")}},
      {"91 A2 10 02 01 05 30 0B 02 01 11 31 06 80 01 31 80 01 32", "Operation value", {}},
      {"91 A2 0A 02 01 05 30 05 02 01 11 31 00", "Operation value", {}},
      // advice of charge
      {"91 A1 09 02 01 09 02 01 1E 0A 01 01", "Operation value", {}},
      {"91 A2 0A 02 01 09 30 05 02 01 1E 05 00", "Operation value", {}},
      {"91 A1 1D 02 01 05 02 01 21 30 14 A1 0C 81 03 45 55 52 A2 05 81 01 64 82 01 01 82 01 00 "
       "83 01 00",
       "Operation value",
       {Num("CurrencyAmount", "Amount")}},
      {"91 A1 15 02 01 06 02 01 22 30 0D A1 05 30 03 02 01 12 82 01 01 83 01 00",
       "Operation value",
       {Num("RecordedNumberOfUnits", "Units")}},
      {"91 A1 1C 02 01 07 02 01 23 30 14 30 12 A1 0C 81 03 45 55 52 A2 05 81 01 64 82 01 01 82 "
       "01 00",
       "Operation value",
       {Num("CurrencyAmount", "Amount")}},
      {"91 A1 19 02 01 08 02 01 24 30 11 30 0F A1 0A 30 03 02 01 12 30 03 02 01 05 82 01 00",
       "Operation value",
       {Num("RecordedNumberOfUnits", "Units")}},
      {"91 A1 0D 02 01 06 02 01 24 30 05 80 00 02 01 01", "Operation value", {}},
      // CCBS operations, their results and global errors
      {"91 A1 0E 02 01 05 06 06 04 00 82 67 01 02 80 01 05",
       "ObjId",
       {"CallLinkageID", Named("ObjectIdentifier")}},
      {"91 A1 0E 02 01 05 06 06 04 00 82 67 01 01 80 01 05",
       "ObjId",
       {"CallLinkageID", Named("ObjectIdentifier")}},
      {"91 A1 23 02 01 05 06 06 04 00 82 67 01 05 30 16 0A 01 00 02 01 07 30 05 80 03 31 32 33 40 "
       "04 04 02 80 90 0A 01 03",
       "ObjId",
       {Num("CCBSReference"), Named("InfoTransferCapability"), Named("EraseReason")}},
      {"91 A1 1D 02 01 05 06 06 04 00 82 67 02 01 30 10 30 05 80 03 31 32 33 40 04 04 02 80 90 81 "
       "01 FF",
       "ObjId",
       {Named("InfoTransferCapability")}},
      {"91 A1 0B 02 01 05 06 06 04 00 82 67 02 05", "ObjId", {}},
      {"91 A2 15 02 01 05 30 10 06 06 04 00 82 67 01 02 30 06 0A 01 01 02 01 03",
       "ObjId",
       {Num("CCBSReference")}},
      {"91 A2 10 02 01 05 30 0C 06 06 04 00 82 67 02 01 01 01 FF", "ObjId", {}},
      {"91 A2 10 02 01 05 30 0B 06 06 04 00 82 67 01 08 01 01 FF", "ObjId", {}},
      {"91 A3 0B 02 01 05 06 06 04 00 82 67 01 1A", "ObjId", {Named("ErrorValue", "Error number")}},
      {"91 A3 0B 02 01 05 06 06 04 00 82 67 02 14", "ObjId", {Named("ErrorValue", "Error number")}},
      {"91 A3 0B 02 01 05 06 06 04 00 82 67 02 15", "ObjId", {Named("ErrorValue", "Error number")}},
      // local errors
      {"91 A3 06 02 01 05 02 01 0A", "ErrorValue", {Named("ErrorValue", "Error number")}},
      {"91 A3 06 02 01 2C 02 01 1C", "ErrorValue", {Named("ErrorValue", "Error number")}},
      // rejects, also of the kinds whose mnemonics hold "Res" and "Err"
      {"91 A4 06 02 01 05 81 01 03", "", {"Problem"}},
      {"91 A4 06 02 01 05 82 01 02", "", {"Problem"}},
      {"91 A4 06 02 01 05 83 01 04", "", {"Problem"}},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.contents);
    orvin::OctetBuffer contents;
    ASSERT_TRUE(orvin::Binary::HexTextToOctets(row.contents, contents));
    const std::string frame =
        std::string("08 01 05 62 1C ") + Hex(contents.size()) + " " + row.contents;
    auto& entry = Decode(frame, "NT->TE", "L3");
    ASSERT_TRUE(entry.header && entry.ColIe && entry.ColIe->Count() == 1);
    const auto& octetIe = *entry.ColIe->Item(1);
    const std::string& octetListing = octetIe.m_strBinOut;

    std::string line = "NT->TE L3 " + entry.header->strTextOut + octetIe.m_strTextOut;
    SCOPED_TRACE(line);
    std::string listing;
    auto& l3 = orvin::DefaultDSS1L3();
    l3.DekodeVertikalL3(line, listing);
    ASSERT_FALSE(listing.empty());
    ASSERT_EQ(l3.colDSS1Ie->Count(), 1u);
    const auto& textIe = *l3.colDSS1Ie->Item(1);
    ASSERT_FALSE(textIe.m_strHeader.empty());

    const std::string val1Label = row.val1;
    std::string globalError;
    if (val1Label.empty()) {
      EXPECT_EQ(textIe.m_intVal1, 0);
    } else if (val1Label == "ObjId") {
      // A CCBS operation or global error: the operation-table row or the
      // error number of the identifier in the octet road's token.
      const std::string& token = octetIe.m_strTextOut;
      const auto at = token.find("ObjId=");
      ASSERT_NE(at, std::string::npos);
      const std::string id = token.substr(at + 6, token.find_first_of("(}", at) - at - 6);
      if (token.find("Err,") != std::string::npos) {
        globalError = id;
        EXPECT_EQ(textIe.m_intVal1, orvin::Binary::GetErrorNrByObjId(id));
      } else {
        int number = -1;
        if (const auto* table = tabrix::FindOperationTable())
          for (const auto& op : *table)
            if (op && op->strNr == id) number = op->intNr;
        EXPECT_EQ(textIe.m_intVal1, number) << id;
      }
    } else {
      const auto octet = OctetValues(octetListing, val1Label);
      ASSERT_EQ(octet.size(), 1u);
      EXPECT_EQ(textIe.m_intVal1, Decimal(octet[0]));
    }
    EXPECT_EQ(textIe.m_strVal1, globalError);

    auto fields = row.fields;
    fields.emplace_back("InvokeIdentifier");
    for (const auto& field : fields) {
      SCOPED_TRACE(field.octet);
      const auto octet = OctetValues(octetListing, field.octet);
      EXPECT_FALSE(octet.empty());
      const auto text = TextValues(textIe.m_strCont, field.text);
      // The octet road lists a problem's kind and its value both as
      // "Problem"; the text road writes the value as "PoblemNr" with its number.
      if (field.octet == "Problem") {
        ASSERT_EQ(octet.size(), 2u);
        EXPECT_EQ(text, std::vector<std::string>{octet[0]});
        const auto number = TextValues(textIe.m_strCont, "PoblemNr");
        ASSERT_EQ(number.size(), 1u);
        EXPECT_EQ(number[0].rfind(octet[1] + " (H", 0), 0u) << number[0];
        continue;
      }
      // The one-line text carries the first entry of a recorded-units list.
      if (field.octet == "RecordedNumberOfUnits" && octet.size() > 1) {
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(Number(text[0], true), Number(octet[0], false));
        continue;
      }
      if (field.compare != Compare::kSame) {
        ASSERT_EQ(text.size(), octet.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
          if (field.compare == Compare::kNumber)
            EXPECT_EQ(Number(text[i], true), Number(octet[i], false))
                << text[i] << " / " << octet[i];
          else
            EXPECT_EQ(NamePart(text[i]), NamePart(octet[i]));
        }
        continue;
      }
      EXPECT_EQ(text, octet);
    }
  }
}

}  // namespace
