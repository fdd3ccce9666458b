/*
 * Builds vocabulary rows and tables: the New* builders fill a fresh row and hand it back through a
 * reference, later builders layering a number text or an explicit hex text over earlier ones,
 * while NewItemTable and AddItem put rows into a keyed table, AddItem translating the description
 * through the thread's own ClsTranslate. HexText gives every built row its default hex text.
 */
#include "service/inteface.h"

#include <cstdio>

#include "service/cls_translate.h"
#include "service/module_state.h"

namespace tabrix::Inteface {

std::string HexText(std::int16_t value) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%X",
                static_cast<unsigned>(static_cast<std::uint16_t>(value)));
  // Worked: 10 gives "H0A", 255 gives "HFF", and -1 is cast to 65535 but, not being above 15,
  // gives "H0FFFF".
  return std::string(value > 15 ? "H" : "H0") + digits;
}

void NewItem(ItemRow& row, std::int16_t number, const std::string& name,
             const std::string& shortText, const std::string& description) {
  row = std::make_shared<ClsItemList>();
  row->intNr = number;
  row->strName = name;
  row->strShort = shortText;
  row->strDescription = description;
  row->strHex = HexText(number);
  // Only the NewItem family marks rows for the offline filter; NewClassItem leaves the flag false.
  row->bOfflineFilter = true;
}

void NewItemNr(ItemRow& row, std::int16_t number, const std::string& name,
               const std::string& numberText, const std::string& shortText,
               const std::string& description) {
  NewItem(row, number, name, shortText, description);
  // An empty number text falls back to the decimal number, so 7 gives "7".
  row->strNr = numberText.empty() ? std::to_string(number) : numberText;
}

void NewItemNrHex(ItemRow& row, std::int16_t number, const std::string& name,
                  const std::string& shortText, const std::string& numberText,
                  const std::string& description, const std::string& hexText) {
  NewItemNr(row, number, name, numberText, shortText, description);
  row->strHex = hexText;
}

void NewClassItem(ItemRow& row, std::int16_t number, const std::string& name,
                  const std::string& className, const std::string& numberText,
                  const std::string& description, const std::string& shortText) {
  row = std::make_shared<ClsItemList>();
  row->intNr = number;
  row->strName = name;
  row->strShort = shortText;
  row->strClass = className;
  row->strNr = numberText;
  row->strDescription = description;
  // strNr is taken as given, empty included, unlike NewItemNr.
  row->strHex = HexText(number);
}

void NewClassItemHex(ItemRow& row, std::int16_t number, const std::string& name,
                     const std::string& className, const std::string& numberText,
                     const std::string& description, const std::string& shortText,
                     const std::string& hexText) {
  NewClassItem(row, number, name, className, numberText, description, shortText);
  row->strHex = hexText;
}

void NewSSIdent(SSIdentRow& row, std::int16_t tagNumber, const std::string& name,
                const std::string& shortText, const std::string& description) {
  row = std::make_shared<ClsSSIdent>();
  row->intTagNr = tagNumber;
  row->strName = name;
  row->strShort = shortText;
  row->strDescription = description;
}

std::string Translate(const std::string& key) {
  return OwnTranslator().TS(key);
}

ItemTablePtr NewItemTable(const std::string& fallbackName, std::int16_t fallbackNumber) {
  auto table = std::make_shared<ItemTable>();
  ItemRow row;
  // The fallback row's short and its key are both kFallbackKey, so Item("ERROR") finds it and
  // IsFallbackKey recognises it.
  NewItem(row, fallbackNumber, fallbackName, kFallbackKey, "");
  table->Add(row, kFallbackKey);
  return table;
}

ItemRow AddItem(ItemTable& table, std::int16_t number, const std::string& name,
                const std::string& shortText, const std::string& descriptionKey) {
  ItemRow row;
  NewItem(row, number, name, shortText, descriptionKey.empty() ? "" : Translate(descriptionKey));
  // A number the table already holds is refused by Add; the new row is still returned but is not
  // in the table.
  table.Add(row, KeyOf(number));
  return row;
}

}  // namespace tabrix::Inteface
