#include <initializer_list>

#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

namespace {

struct StateData {
  std::int16_t value;
  std::int16_t tag;
  const char* nameKey;
  const char* meaningKey;
};

struct GroupData {
  std::int16_t number;
  const char* nameKey;
  std::initializer_list<StateData> states;
};

// The user-side call states by the phase of the call they belong to. A state's
// tag is its group number plus its position, and clients find a state by its
// tag alone, so neither the groups nor the states within a group may be
// reordered.
const GroupData kGroups[] = {
    {100, "stateGrp1", {{0, 101, "stateShortU00", "stateU00"}}},
    {200,
     "stateGrp2",
     {{1, 201, "stateShortU01", "stateU01"},
      {2, 202, "stateShortU02", "stateU02"},
      {3, 203, "stateShortU03", "stateU03"},
      {4, 204, "stateShortU04", "stateU04"}}},
    {300,
     "stateGrp3",
     {{6, 301, "stateShortU06", "stateU06"},
      {25, 302, "stateShortU25", "stateU25"},
      {9, 303, "stateShortU09", "stateU09"},
      {7, 304, "stateShortU07", "stateU07"},
      {8, 305, "stateShortU08", "stateU08"}}},
    {400, "stateGrp4", {{10, 401, "stateShortU10", "stateU10"}}},
    {500,
     "stateGrp5",
     {{11, 501, "stateShortU11", "stateU11"},
      {12, 502, "stateShortU12", "stateU12"},
      {19, 503, "stateShortU19", "stateU19"},
      {22, 504, "stateShortU22", "stateU22"}}},
    {600,
     "stateGrp6",
     {{15, 601, "stateShortU15", "stateU15"}, {17, 602, "stateShortU17", "stateU17"}}},
};

}  // namespace

StateGroupTablePtr MakeStates() {
  auto table = std::make_shared<StateGroupTable>();

  auto fallback = std::make_shared<ClsStateGroup>();
  fallback->intNr = -1;
  fallback->intTagNr = 0;
  fallback->strName = "Unknown state group";
  fallback->strShort = kFallbackKey;
  table->Add(fallback, kFallbackKey);

  for (const auto& entry : kGroups) {
    auto group = std::make_shared<ClsStateGroup>();
    group->intNr = entry.number;
    group->intTagNr = entry.number;
    group->strName = Inteface::Translate(entry.nameKey);
    std::int16_t position = 0;
    for (const auto& state : entry.states) {
      ++position;
      group->SetCallState(position, state.value, state.tag, Inteface::Translate(state.nameKey),
                          Inteface::Translate(state.meaningKey));
    }
    table->Add(group, KeyOf(entry.number));
  }
  return table;
}

}  // namespace tabrix::tables
