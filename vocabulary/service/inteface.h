#pragma once

#include <cstdint>
#include <string>

#include "service/cls_item_list.h"
#include "service/cls_ss_ident.h"

// The row builders and the hex-text rule that every table of the library uses.
namespace tabrix::Inteface {

// "H" and the upper-case hex digits of the value, with a leading "0" for
// values up to 15 and for negative values (shown as 16-bit two's complement).
std::string HexText(std::int16_t value);

// Each builder makes a new row and hands it back through `row`.
void NewItem(ItemRow& row, std::int16_t number, const std::string& name,
             const std::string& shortText, const std::string& description);
void NewItemNr(ItemRow& row, std::int16_t number, const std::string& name,
               const std::string& numberText, const std::string& shortText,
               const std::string& description);
void NewItemNrHex(ItemRow& row, std::int16_t number, const std::string& name,
                  const std::string& shortText, const std::string& numberText,
                  const std::string& description, const std::string& hexText);
void NewClassItem(ItemRow& row, std::int16_t number, const std::string& name,
                  const std::string& className, const std::string& numberText,
                  const std::string& description, const std::string& shortText);
void NewClassItemHex(ItemRow& row, std::int16_t number, const std::string& name,
                     const std::string& className, const std::string& numberText,
                     const std::string& description, const std::string& shortText,
                     const std::string& hexText);
void NewSSIdent(SSIdentRow& row, std::int16_t tagNumber, const std::string& name,
                const std::string& shortText, const std::string& description);

// The text of a dictionary key in the thread's current language, through the
// library's own text lookup. Table builders call it while a row is built.
std::string Translate(const std::string& key);

// A new table holding only its fallback row ("ERROR", built by NewItem).
ItemTablePtr NewItemTable(const std::string& fallbackName, std::int16_t fallbackNumber = -1);

// Builds a row with NewItem, its description looked up by `descriptionKey`
// (none when the key is empty), and adds it under the decimal text of its
// number. Returns the row.
ItemRow AddItem(ItemTable& table, std::int16_t number, const std::string& name,
                const std::string& shortText, const std::string& descriptionKey = {});

}  // namespace tabrix::Inteface
