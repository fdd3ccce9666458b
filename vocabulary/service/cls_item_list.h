#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "service/keyed_collection.h"

namespace tabrix {

// One protocol value of a vocabulary table. Every field is public: clients
// mark and count values by writing into the table's own rows.
class ClsItemList {
 public:
  std::int16_t intNr = 0;
  std::string strNr;
  std::string strHex;
  std::string strName;
  std::string strShort;
  std::string strClass;
  std::string strDescription;
  std::int32_t lngAnzahlT2N = 0;
  std::int32_t lngAnzahlN2T = 0;
  bool bRegular = false;
  bool bOfflineFilter = false;

  // Copies all eleven fields of another row into this one.
  void Copy(const ClsItemList& obj) { *this = obj; }
};

using ItemRow = std::shared_ptr<ClsItemList>;
using ItemTable = KeyedCollection<ClsItemList>;
using ItemTablePtr = std::shared_ptr<ItemTable>;

}  // namespace tabrix
