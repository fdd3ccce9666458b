/*
 * Tests the call-state table. LoadStates builds a collection of ClsStateGroup rows: a fallback
 * group first, then six groups, each holding its ClsStates in ColCallStates. Groups and states can
 * be reached by 1-based position or by a string key: the group number for groups and the position
 * text for states. GetStates finds a group only by its number and builds the table on first use.
 * The tests also check the tag numbering, the language of the build, and
 * ClsStateGroup::SetCallState on its own.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using CallStates = VocabularyTest;

// The table holds seven rows. The fallback group sits at position 1 under key "ERROR", with number
// -1, tag 0 and an empty state list.
TEST_F(CallStates, SixGroupsAfterTheFallbackGroupHoldingSeventeenStates) {
  auto table = vocab().LoadStates();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Count(), 7u);

  auto fallback = table->Item(1);
  EXPECT_EQ(fallback, table->Item("ERROR"));
  EXPECT_EQ(fallback->intNr, -1);
  EXPECT_EQ(fallback->intTagNr, 0);
  EXPECT_EQ(fallback->strName, "Unknown state group");
  EXPECT_EQ(fallback->strShort, "ERROR");
  ASSERT_NE(fallback->ColCallStates, nullptr);
  EXPECT_EQ(fallback->ColCallStates->Count(), 0u);

  // Group number, the values of its states in position order.
  const std::vector<std::pair<int, std::vector<int>>> groups = {
      {100, {0}},  {200, {1, 2, 3, 4}},     {300, {6, 25, 9, 7, 8}},
      {400, {10}}, {500, {11, 12, 19, 22}}, {600, {15, 17}},
  };
  // Counts the states across all groups; the total of 17 is the number of call-state values the IE
  // table later copies.
  std::size_t states = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto& [number, values] = groups[g];
    // The groups fill positions 2 to 7 in list order, so list entry g sits at g + 2. For example,
    // group 300 is the third entry and sits at position 4.
    auto group = table->Item(static_cast<int>(g) + 2);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group, table->Item(std::to_string(number))) << "keyed by its group number";
    EXPECT_EQ(group->intNr, number);
    EXPECT_EQ(group->intTagNr, number);
    EXPECT_EQ(group->strShort, "");
    EXPECT_FALSE(group->strName.empty());
    ASSERT_EQ(group->ColCallStates->Count(), values.size()) << number;
    for (std::size_t p = 0; p < values.size(); ++p) {
      // A state's tag is its group number plus its 1-based position. For example, group 300's
      // second state, value 25, has tag 302.
      const int position = static_cast<int>(p) + 1;
      auto state = group->ColCallStates->Item(position);
      ASSERT_NE(state, nullptr);
      EXPECT_EQ(state, group->ColCallStates->Item(std::to_string(position)));
      EXPECT_EQ(state->intNr, values[p]) << number << "/" << position;
      EXPECT_EQ(state->intTagNr, number + position);
      // The expected number text is "T" followed by the value padded to two digits. For example,
      // value 6 gives "T06" and value 25 gives "T25".
      char nr[8];
      std::snprintf(nr, sizeof nr, "T%02d", values[p]);
      EXPECT_EQ(state->strNr, nr);
      EXPECT_FALSE(state->strName.empty());
      EXPECT_FALSE(state->strBedeutung.empty());
      EXPECT_NE(state->strName, state->strBedeutung);
    }
    states += values.size();
  }
  EXPECT_EQ(states, 17u);
}

// Group 300 stores its states in insertion order, not value order: 6, 25, 9, 7, 8. Iterating
// ColCallStates therefore yields them by position.
TEST_F(CallStates, GroupThreeHundredInItsOrder) {
  auto group = vocab().GetStates(300);
  ASSERT_EQ(group->ColCallStates->Count(), 5u);
  const struct {
    int value, tag;
    const char* nr;
  } expected[] = {
      {6, 301, "T06"}, {25, 302, "T25"}, {9, 303, "T09"}, {7, 304, "T07"}, {8, 305, "T08"}};
  int position = 0;
  for (const auto& state : *group->ColCallStates) {
    const auto& want = expected[position++];
    EXPECT_EQ(state->intNr, want.value);
    EXPECT_EQ(state->intTagNr, want.tag);
    EXPECT_EQ(state->strNr, want.nr);
  }
}

// GetStates(300) returns the same object that sits at position 4 of the loaded table.
TEST_F(CallStates, GetStatesFindsAGroupByItsNumberAndNothingElse) {
  auto table = vocab().LoadStates();
  EXPECT_EQ(vocab().GetStates(300), table->Item(4));
  EXPECT_EQ(vocab().GetStates(300)->intNr, 300);
  EXPECT_EQ(vocab().GetStates(500)->ColCallStates->Count(), 4u);

  // A state value, a tag, a position or the fallback number is not a group.
  for (std::int16_t value : {0, 5, -1, 1, 7, 301, 700, 150}) {
    // Values that are not group numbers all fall to the "ERROR" group, -1 included, although -1 is
    // that group's own intNr.
    auto group = vocab().GetStates(value);
    EXPECT_EQ(group, table->Item("ERROR")) << value;
    EXPECT_EQ(group->ColCallStates->Count(), 0u);
  }
}

// GetStates is called here without any prior LoadStates, so a lookup must build the table on
// demand.
TEST_F(CallStates, FirstLookupBuildsTheTable) {
  auto group = vocab().GetStates(100);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->intNr, 100);
  EXPECT_EQ(group->ColCallStates->Item(1)->intNr, 0);
}

// No index by state value exists, so finding a state means walking every group and its states,
// skipping the fallback by its "ERROR" mnemonic and keeping the first match. Value 10 is found in
// group 400 at position 1, with tag 401.
TEST_F(CallStates, AWalkFindsAStateByItsValue) {
  auto table = vocab().LoadStates();
  int groupPosition = 0;
  std::shared_ptr<ClsStates> found;
  int foundGroup = 0, foundPosition = 0;
  for (const auto& group : *table) {
    ++groupPosition;
    if (group->strShort == "ERROR") continue;
    int position = 0;
    for (const auto& state : *group->ColCallStates) {
      ++position;
      if (state->intNr == 10 && !found) {
        found = state;
        foundGroup = group->intNr;
        foundPosition = position;
      }
    }
  }
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(foundGroup, 400);
  EXPECT_EQ(foundPosition, 1);
  EXPECT_EQ(found->intTagNr, 401);
}

// A tag addresses its state directly. tag / 100 + 1 is the group's position after the fallback,
// and tag % 100 is the state's position. For example, 502 gives group position 6 (group 500) and
// state position 2, which holds value 12.
TEST_F(CallStates, ATagAddressesGroupAndPosition) {
  auto table = vocab().LoadStates();
  for (int tag : {101, 204, 302, 401, 502, 602}) {
    auto group = table->Item(tag / 100 + 1);
    ASSERT_NE(group, nullptr) << tag;
    EXPECT_EQ(group->intNr, tag / 100 * 100);
    auto state = group->ColCallStates->Item(tag % 100);
    ASSERT_NE(state, nullptr) << tag;
    EXPECT_EQ(state->intTagNr, tag);
  }
  EXPECT_EQ(table->Item(6)->ColCallStates->Item(2)->intNr, 12);
}

// States and group names are translated when the table is built. The table built in German keeps
// "Aktiv", while a rebuild after the switch gives "Active". The English meaning comes from key
// "stateU10" and the English group name from "stateGrp3".
TEST_F(CallStates, TextsFollowTheLanguageOfTheBuild) {
  auto german = vocab().LoadStates();
  ClsTranslate translate;
  translate.SetLanguageEnglish();
  auto english = vocab().LoadStates();
  const auto active = [](const StateGroupTablePtr& t) {
    return t->Item("400")->ColCallStates->Item(1);
  };
  EXPECT_EQ(active(german)->strName, "Aktiv");
  EXPECT_EQ(active(english)->strName, "Active");
  EXPECT_EQ(active(english)->strBedeutung, translate.TS("stateU10"));
  EXPECT_NE(active(german)->strBedeutung, active(english)->strBedeutung);
  EXPECT_EQ(english->Item("300")->strName, translate.TS("stateGrp3"));
  EXPECT_NE(german->Item("300")->strName, english->Item("300")->strName);
}

// The arguments are position, value, tag, name and meaning, and the position becomes the state's
// string key.
TEST(StateGroup, SetCallStateBuildsTheNumberTextAndRefusesATakenPosition) {
  ClsStateGroup group;
  EXPECT_EQ(group.ColCallStates->Count(), 0u);
  // SetCallState returns true when it adds the state, and the number text is derived from the
  // value: 5 gives "T05".
  EXPECT_TRUE(group.SetCallState(1, 5, 101, "name", "meaning"));
  auto state = group.ColCallStates->Item("1");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->strNr, "T05");
  EXPECT_EQ(state->intNr, 5);
  EXPECT_EQ(state->intTagNr, 101);
  EXPECT_EQ(state->strName, "name");
  EXPECT_EQ(state->strBedeutung, "meaning");

  // Positions are keys: a second state at position 1 is not added.
  EXPECT_FALSE(group.SetCallState(1, 6, 102, "other", "other"));
  // The refused call leaves the first state in place, unchanged.
  EXPECT_EQ(group.ColCallStates->Count(), 1u);
  EXPECT_EQ(group.ColCallStates->Item("1"), state);

  // At least two digits, more when the value needs them.
  EXPECT_TRUE(group.SetCallState(2, 25, 102, "", ""));
  // The padding is a minimum width. For example, 123 gives "T123", and -5 gives "T-05", with the
  // sign ahead of the padded digits.
  EXPECT_TRUE(group.SetCallState(3, 123, 103, "", ""));
  EXPECT_TRUE(group.SetCallState(4, -5, 104, "", ""));
  EXPECT_EQ(group.ColCallStates->Item("2")->strNr, "T25");
  EXPECT_EQ(group.ColCallStates->Item("3")->strNr, "T123");
  EXPECT_EQ(group.ColCallStates->Item("4")->strNr, "T-05");

  // A client may replace the collection, even by none.
  group.ColCallStates = nullptr;
  // When ColCallStates is null, SetCallState first makes a new empty collection and then adds the
  // state to it.
  EXPECT_TRUE(group.SetCallState(1, 0, 101, "", ""));
  ASSERT_NE(group.ColCallStates, nullptr);
  EXPECT_EQ(group.ColCallStates->Count(), 1u);
}

}  // namespace
}  // namespace tabrix
