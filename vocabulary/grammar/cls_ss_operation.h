#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "service/keyed_collection.h"

namespace tabrix {

// One service group; the rows of the SupServices table.
class ClsSupServ {
 public:
  std::int16_t intNr = 0;
  std::int16_t intTagNr = 0;
  std::int16_t intOpCnt = 0;
  std::string strShort;
  std::string strName;
};

// One supplementary-service operation of the grammar.
class ClsSSOperation {
 public:
  std::int16_t intNr = 0;
  std::int16_t intTypNr = 0;
  std::int16_t intTagNr = 0;
  std::string strHex;
  std::string strRichtung;
};

using SupServRow = std::shared_ptr<ClsSupServ>;
using SupServTable = KeyedCollection<ClsSupServ>;
using SupServTablePtr = std::shared_ptr<SupServTable>;
using SSOperationTable = KeyedCollection<ClsSSOperation>;
using SSOperationTablePtr = std::shared_ptr<SSOperationTable>;

}  // namespace tabrix
