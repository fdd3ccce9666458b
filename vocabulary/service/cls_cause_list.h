#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "service/keyed_collection.h"

namespace tabrix {

// One cause value of the Causes table. Note the counter order: network to
// terminal comes before terminal to network in this row class.
class ClsCauseList {
 public:
  std::string strHex;
  std::string strName;
  std::int16_t intNr = 0;
  std::string strDescription;
  bool bOfflineFilter = false;
  bool bRegular = false;
  std::string strClass;
  std::string strShort;
  std::int32_t lngAnzahlN2T = 0;
  std::int32_t lngAnzahlT2N = 0;
};

using CauseRow = std::shared_ptr<ClsCauseList>;
using CauseTable = KeyedCollection<ClsCauseList>;
using CauseTablePtr = std::shared_ptr<CauseTable>;

}  // namespace tabrix
