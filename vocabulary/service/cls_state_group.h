#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "service/keyed_collection.h"

namespace tabrix {

// One call state of a group.
class ClsStates {
 public:
  std::int16_t intNr = 0;
  std::int16_t intTagNr = 0;
  std::string strName;
  std::string strNr;
  std::string strBedeutung;
};

// A group of call states; the rows of the States table.
class ClsStateGroup {
 public:
  std::int16_t intNr = 0;
  std::int16_t intTagNr = 0;
  std::string strName;
  std::string strShort;
  std::shared_ptr<KeyedCollection<ClsStates>> ColCallStates =
      std::make_shared<KeyedCollection<ClsStates>>();
};

using StateGroupRow = std::shared_ptr<ClsStateGroup>;
using StateGroupTable = KeyedCollection<ClsStateGroup>;
using StateGroupTablePtr = std::shared_ptr<StateGroupTable>;

}  // namespace tabrix
