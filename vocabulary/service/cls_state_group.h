#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "service/keyed_collection.h"

namespace tabrix {

// One call state of a group.
class ClsStates {
 public:
  std::int16_t intNr = 0;     // the call-state value (0 to 25)
  std::int16_t intTagNr = 0;  // group number plus position in the group (101 … 602)
  std::string strName;        // short name of the state
  std::string strNr;          // "T" and the value with at least two digits ("T06", "T25")
  std::string strBedeutung;   // meaning of the state
};

// A group of call states; the rows of the States table, keyed by the decimal
// text of their group number. Clients address a state by its tag alone (the
// hundreds name the group, the rest the position within it), so the states
// keep the order in which they were added.
class ClsStateGroup {
 public:
  std::int16_t intNr = 0;     // group number 100 … 600; -1 in the fallback group
  std::int16_t intTagNr = 0;  // equal to the group number; 0 in the fallback group
  std::string strName;
  std::string strShort;  // "ERROR" in the fallback group, else empty
  std::shared_ptr<KeyedCollection<ClsStates>> ColCallStates =
      std::make_shared<KeyedCollection<ClsStates>>();

  // Adds one state under the decimal text of its position in the group. A
  // position the group already holds is refused: the state is not added and
  // the result is false.
  bool SetCallState(std::int16_t intPosition, std::int16_t intNr, std::int16_t intTagNr,
                    const std::string& strName, const std::string& strBedeutung) {
    if (!ColCallStates) ColCallStates = std::make_shared<KeyedCollection<ClsStates>>();
    auto state = std::make_shared<ClsStates>();
    state->intNr = intNr;
    state->intTagNr = intTagNr;
    state->strName = strName;
    state->strBedeutung = strBedeutung;
    // At least two digits; a negative value keeps its sign in front ("T-05").
    const int value = intNr;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", value < 0 ? -value : value);
    state->strNr = std::string(value < 0 ? "T-" : "T") + digits;
    return ColCallStates->Add(std::move(state), KeyOf(intPosition));
  }
};

using StateGroupRow = std::shared_ptr<ClsStateGroup>;
using StateGroupTable = KeyedCollection<ClsStateGroup>;
using StateGroupTablePtr = std::shared_ptr<StateGroupTable>;

}  // namespace tabrix
