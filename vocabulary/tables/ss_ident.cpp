// The names of the tags of the supplementary-service grammar: service groups,
// part kinds and operations. The collection is built anew on every call and
// kept only by the caller.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "service/inteface.h"
#include "tables/operation_lookup.h"
#include "tables/tables.h"

namespace tabrix::tables {

namespace {

struct Group {
  std::int16_t tag;
  const char* nameKey;
  const char* shortText;
};

constexpr Group kGroups[] = {
    {1000, "facMCID", "MCID"},     {3000, "fac3PTY", "3PTY"}, {5000, "facCF", "CF"},
    {7000, "facAOC", "AOC"},       {9000, "facConf", "CONF"}, {11000, "facCCBS", "CCBS"},
    {13000, "facCCBST", "CCBS-T"},
};

// The part kinds: a fixed name, and the description by the dictionary.
struct Kind {
  std::int16_t tag;
  const char* name;
  const char* descriptionKey;
};

constexpr Kind kKinds[] = {
    {20, "ARGUMENT", "ARGUMENT"},
    {21, "RESULT", "RESULTAT"},
    {22, "ERROR", "FEHLER"},
    {23, "ARGUMENT SEQUENCE", "ARGUMENT REIHENFOLGE"},
    {24, "ARGUMENT CHOICE", "ARGUMENT AUSWAHL"},
    {25, "RESULT SEQUENCE", "RESULTAT REIHENFOLGE"},
    {26, "RESULT CHOICE", "RESULTAT AUSWAHL"},
};

// Operation tag and the operation's value in the operation table, in the
// order of the grammar's groups (the CCBS operations are not in value order).
struct Operation {
  std::int16_t tag;
  std::int16_t value;
};

// clang-format off
constexpr Operation kOperations[] = {
    {1100, 3},
    {3100, 4},   {3200, 5},
    {5100, 7},   {5200, 8},   {5300, 9},   {5400, 10},  {5500, 11},  {5600, 17},
    {5700, 12},  {5800, 13},  {5900, 14},  {6000, 18},  {6100, 15},  {6200, 19},
    {7100, 30},  {7200, 31},  {7300, 32},  {7400, 33},  {7500, 34},  {7600, 35},  {7700, 36},
    {9100, 40},  {9200, 41},  {9300, 42},  {9400, 43},  {9500, 44},  {9600, 45},  {9700, 46},
    {11100, 70}, {11200, 79}, {11300, 71}, {11400, 73}, {11500, 72}, {11600, 74},
    {11700, 75}, {11800, 78}, {11900, 76}, {12000, 77}, {12100, 80},
    {13100, 83}, {13200, 84}, {13300, 85}, {13400, 86}, {13500, 87}, {13600, 88},
};
// clang-format on

void Add(SSIdentTable& table, std::int16_t tag, const std::string& name,
         const std::string& shortText, const std::string& description) {
  SSIdentRow row;
  Inteface::NewSSIdent(row, tag, name, shortText, description);
  if (!table.Add(row, KeyOf(tag))) throw std::logic_error("tag " + KeyOf(tag) + " twice");
}

}  // namespace

SSIdentTablePtr MakeSSIdent() {
  const ItemTablePtr operations = CurrentOperationTable();
  auto table = std::make_shared<SSIdentTable>();

  for (const auto& g : kGroups) {
    const std::string name = Inteface::Translate(g.nameKey);
    Add(*table, g.tag, name, g.shortText, g.tag == 1000 ? name : std::string());
  }
  for (const auto& k : kKinds)
    Add(*table, k.tag, k.name, "", Inteface::Translate(k.descriptionKey));

  // Names and shorts are the operation table's fixed texts. Two operations
  // carry a description: 5100 the one of its operation row (in the language
  // of that table's build), 3200 its own from the dictionary.
  for (const auto& op : kOperations) {
    const ItemRow row = OperationRow(*operations, op.value);
    std::string description;
    if (op.tag == 5100) description = row->strDescription;
    if (op.tag == 3200) description = Inteface::Translate("Op05");
    Add(*table, op.tag, row->strName, row->strShort, description);
  }
  return table;
}

}  // namespace tabrix::tables
