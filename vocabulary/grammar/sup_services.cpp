// The catalogue of the supplementary-service operations: seven service
// groups and their 46 operations, from which the table of groups and, on
// every call, a new operation tree are built.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tables/operation_lookup.h"
#include "tables/tables.h"

namespace tabrix::tables {

namespace {

// Part kinds.
constexpr std::int16_t kArgument = 20;
// Kind 22, the error part, has no constant in this list because SetOpTyp sets it on every error
// part itself.
constexpr std::int16_t kResult = 21;
constexpr std::int16_t kArgumentSequence = 23;
constexpr std::int16_t kArgumentChoice = 24;
constexpr std::int16_t kResultSequence = 25;
constexpr std::int16_t kResultChoice = 26;

// Tag offsets from the operation tag.
constexpr int kArgumentContentTag = 11;
// The offsets place each operation's contents inside its own block of 100 tags. Operation 7 of
// group 5000 is tagged 5100. Its argument contents take 5111 to 5114 and its error contents 5141
// to 5149. Its procedure list starts at 5161, and its basic-service list at 5172, one higher
// through LoadBasicService.
constexpr int kResultContentTag = 31;
constexpr int kErrorContentTag = 41;
constexpr int kProcedureListTag = 61;
constexpr int kBasicServiceListTag = 71;

// Picks which table, if any, MakeSSOperation copies into a field's value list.
enum class ValueList { kNone, kProcedure, kBasicService };

// A field: the key-table id of its label, optional or not, and the value
// list it gets.
struct Field {
  // A brace-initialised field such as {89} is a required field with no value list.
  std::int16_t keyNr;
  bool optional = false;
  ValueList list = ValueList::kNone;
};

// An optional field, which never gets a value list.
Field Opt(std::int16_t keyNr) {
  return {keyNr, true};
}
// A required field whose values are copied from the procedure table.
Field P(std::int16_t keyNr) {
  return {keyNr, false, ValueList::kProcedure};
}
// A required field whose values are copied from the basic-service table.
Field B(std::int16_t keyNr) {
  return {keyNr, false, ValueList::kBasicService};
}

// A part that does not exist still carries a kind, which SetOpTyp writes into the node.
struct Part {
  bool exists;
  std::int16_t kind;
  std::vector<Field> fields;
};

// An existing part and its fields (none: the part exists without contents).
Part Has(std::int16_t kind, std::vector<Field> fields = {}) {
  return {true, kind, std::move(fields)};
}
// Absent parts pass existence 0, count 0 and the plain kinds 20 and 21 to SetOpTyp.
const Part kNoArgument{false, kArgument, {}};
const Part kNoResult{false, kResult, {}};

// value is both the key looked up in the operation table and the node's intNr. An empty errors
// list makes the error part's existence 0.
struct Operation {
  std::int16_t value;  // key of the operation table
  const char* direction;
  Part argument;
  Part result;
  std::vector<std::int16_t> errors;  // none: the operation has no error part
};

// Operation tags follow vector order, so moving an entry changes its tag and the tags of every
// later entry in the group. Groups are 2000 apart and the largest has 12 operations, so group 5000
// ends at 6200, below the 7100 where the next group starts.
struct Group {
  std::int16_t tag;
  std::vector<Operation> operations;  // tagged group tag + 100, + 200, ...
};

// Copied as they stand into each node's strRichtung.
const char* const kTeNt = "TE->NT";
const char* const kNtTe = "NT->TE";
const char* const kBoth = "NT<->TE";

// The function-local static is built once, on the first call, and shared by both builders below.
const std::vector<Group>& Catalogue() {
  static const std::vector<Group> groups = {
      {1000,  // MCID
       {
           {3, kTeNt, kNoArgument, Has(kResult), {0, 3, 7, 9, 10}},
       }},
      {3000,  // 3PTY
       {
           {4, kTeNt, kNoArgument, Has(kResult), {0, 3, 7, 11, 10}},
           {5, kTeNt, kNoArgument, Has(kResult), {7}},
       }},
      {5000,  // CF
       {
           {7,
            kTeNt,
            Has(kArgumentSequence, {P(87), B(88), {89}, {91}}),
            Has(kResult),
            {0, 3, 6, 10, 8, 11, 12, 14, 15}},
           {8, kTeNt, Has(kArgumentSequence, {P(87), B(88), {91}}), Has(kResult), {0, 3, 6, 46}},
           {9, kNtTe, Has(kArgumentSequence, {P(87), B(88), {89}, {91}}), kNoResult, {}},
           {10, kNtTe, Has(kArgumentSequence, {P(87), B(88), {91}}), kNoResult, {}},
           {11,
            kTeNt,
            Has(kArgumentSequence, {P(87), B(88), {91}}),
            Has(kResult, {{144}}),
            {0, 3, 6}},
           {17, kBoth, kNoArgument, Has(kResult, {{145}}), {0, 3}},
           {12,
            kNtTe,
            Has(kArgumentSequence,
                {{92}, B(88), Opt(93), Opt(94), Opt(95), Opt(96), Opt(97), Opt(98)}),
            kNoResult,
            {}},
           {13,
            kTeNt,
            Has(kArgumentSequence, {{99}, Opt(100)}),
            Has(kResult),
            {0, 3, 12, 14, 15, 23, 24, 10, 48}},
           {14,
            kTeNt,
            Has(kArgumentSequence, {{101}, {102}, {103}, {104}, {105}, {106}, Opt(107)}),
            kNoResult,
            {0, 3, 10, 11, 12, 14, 15, 24}},
           {18, kNtTe, Has(kArgumentSequence, {{92}, {106}, Opt(108)}), kNoResult, {}},
           {15, kNtTe, Has(kArgumentSequence, {{109}, {92}, Opt(110), Opt(95)}), kNoResult, {}},
           {19, kNtTe, Has(kArgumentSequence, {{111}}), kNoResult, {}},
       }},
      {7000,  // AOC
       {
           {30,
            kTeNt,
            Has(kArgument, {{119}}),
            Has(kResultChoice, {{121}, {122}, {146}}),
            {0, 3, 4, 7, 26}},
           {31, kNtTe, Has(kArgumentChoice, {{120}, {121}}), kNoResult, {}},
           {32, kNtTe, Has(kArgumentChoice, {{120}, {122}}), kNoResult, {}},
           {33, kNtTe, Has(kArgumentChoice, {{120}, {123}}), kNoResult, {}},
           {34, kNtTe, Has(kArgumentChoice, {{120}, {124}}), kNoResult, {}},
           {35, kNtTe, Has(kArgumentChoice, {{120}, {125}}), kNoResult, {}},
           {36, kNtTe, Has(kArgumentChoice, {{120}, {126}}), kNoResult, {}},
       }},
      {9000,  // CONF
       {
           {40,
            kTeNt,
            Has(kArgument, {Opt(132)}),
            Has(kResultSequence, {{133}, Opt(134)}),
            {0, 3, 11, 7, 30}},
           {41, kTeNt, Has(kArgument, {{133}}), Has(kResult, {{134}}), {28, 30, 32, 10, 7}},
           {42, kTeNt, Has(kArgumentSequence, {{133}, {134}}), Has(kResult), {28, 31}},
           {43, kTeNt, Has(kArgument, {{134}}), Has(kResult), {28, 31}},
           {44, kTeNt, Has(kArgument, {{134}}), Has(kResult), {28, 31}},
           {45, kTeNt, Has(kArgument, {{134}}), Has(kResult), {28, 31}},
           {46, kTeNt, Has(kArgument, {{134}}), Has(kResult), {28, 31}},
       }},
      {11000,  // CCBS
       {
           {70, kNtTe, Has(kArgument, {{135}}), kNoResult, {}},
           {79, kNtTe, Has(kArgument, {{135}}), kNoResult, {}},
           {71,
            kBoth,
            Has(kArgument, {{135}}),
            Has(kResultSequence, {{138}, {136}}),
            {0, 50, 53, 52, 54, 10, 56, 57}},
           {73,
            kTeNt,
            Has(kArgumentSequence, {Opt(136), Opt(137)}),
            Has(kResultSequence, {{138}, Opt(147)}),
            {51, 0}},
           {72, kTeNt, Has(kArgument, {{136}}), Has(kResult), {51}},
           {74, kNtTe, Has(kArgumentSequence, {{138}, {136}, {139}, {104}, {140}}), kNoResult, {}},
           {75, kNtTe, Has(kArgumentSequence, {{138}, {136}, {139}, {104}}), kNoResult, {}},
           {78, kNtTe, Has(kArgumentSequence, {{138}, {136}, {139}, {104}}), kNoResult, {}},
           {76, kTeNt, Has(kArgument, {{136}}), kNoResult, {51, 55, 52}},
           {77, kBoth, Has(kArgumentSequence, {{138}, {136}, {104}}), Has(kResult, {{148}}), {}},
           {80, kNtTe, Has(kArgument, {{136}}), kNoResult, {}},
       }},
      {13000,  // CCBS-T
       {
           {83,
            kBoth,
            Has(kArgumentSequence, {{141}, {104}, {142}, Opt(111), Opt(143)}),
            Has(kResult, {{142}}),
            {60, 0, 59}},
           {84, kNtTe, kNoArgument, kNoResult, {}},
           {85, kNtTe, kNoArgument, kNoResult, {}},
           {86, kNtTe, kNoArgument, kNoResult, {}},
           {87, kNtTe, kNoArgument, kNoResult, {}},
           {88, kNtTe, kNoArgument, kNoResult, {}},
       }},
  };
  return groups;
}

// Narrows to int16_t. The catalogue's operation tags top out at 13600 for group 13000, and its
// offsets stay well inside that range.
std::int16_t Tag(int operationTag, int offset) {
  return static_cast<std::int16_t>(operationTag + offset);
}

// A failed step throws logic_error naming the step and the operation tag.
// clsInterface::LoadSSOperation catches it and returns an empty table instead.
void Require(bool done, const char* what, int tag) {
  if (!done) throw std::logic_error(std::string(what) + " of operation " + std::to_string(tag));
}

}  // namespace

SupServTablePtr MakeSupServices() {
  auto table = std::make_shared<SupServTable>();
  // The fallback row keeps tag 0 and operation count 0 and is keyed by kFallbackKey, beside the
  // group rows keyed "0" to "6".
  auto fallback = std::make_shared<ClsSupServ>();
  fallback->intNr = -1;
  fallback->strShort = kFallbackKey;
  fallback->strName = "Unknown supplementary service";
  table->Add(fallback, kFallbackKey);

  // Group rows are keyed by their number 0..6, not by their tag; their names
  // are the identifier rows of their tags.
  std::int16_t number = 0;
  for (const auto& group : Catalogue()) {
    auto row = std::make_shared<ClsSupServ>();
    row->intNr = number;
    row->intTagNr = group.tag;
    // Counts come straight from the catalogue, for example 12 for group 5000 and 11 for group
    // 11000.
    row->intOpCnt = static_cast<std::int16_t>(group.operations.size());
    table->Add(row, KeyOf(number));
    ++number;
  }
  return table;
}

// Builds a complete new tree on each call, with nothing cached. A failed step throws through
// Require and abandons the partial tree.
SSOperationTablePtr MakeSSOperation() {
  const ItemTablePtr operations = CurrentOperationTable();
  auto tree = std::make_shared<SSOperationTable>();
  SSOperationTable& col = *tree;

  for (const auto& group : Catalogue()) {
    int tag = group.tag;
    for (const auto& op : group.operations) {
      // The tag is raised before use, so a group's first operation is its group tag plus 100.
      tag += 100;
      const ItemRow row = OperationRow(*operations, op.value);
      auto node = std::make_shared<ClsSSOperation>();
      // The group's tag, not its number, becomes intTyp. The name, short and description from the
      // operation row are passed, but SetOperation keeps none of them.
      Require(node->SetOperation(col, group.tag, op.value, op.direction, Tag(tag, 0), row->strName,
                                 row->strShort, row->strDescription),
              "SetOperation", tag);
      const auto count = [](std::size_t n) { return static_cast<std::int16_t>(n); };
      // The bool arguments convert to 1 or 0. Operation 9, for instance, passes argument 1 with 4
      // contents, result 0 with 0, error 0 with 0, and kinds 23 and 21.
      Require(node->SetOpTyp(col, op.argument.exists, count(op.argument.fields.size()),
                             op.result.exists, count(op.result.fields.size()), !op.errors.empty(),
                             count(op.errors.size()), op.argument.kind, op.result.kind),
              "SetOpTyp", tag);

      // These lookups succeed because SetOperation created all three parts and SetOpTyp has
      // already checked them.
      auto argument = node->ColOpTyp->Item("0");
      auto result = node->ColOpTyp->Item("1");
      auto error = node->ColOpTyp->Item("2");
      // Content p is keyed by its position and tagged from the part's offset. The fourth argument
      // of operation 7 gets key "3" and tag 5114.
      for (std::size_t p = 0; p < op.argument.fields.size(); ++p) {
        const Field& f = op.argument.fields[p];
        Require(argument->SetOpTypContent(col, count(p), Tag(tag, kArgumentContentTag + int(p)),
                                          f.keyNr, f.optional),
                "argument content", tag);
      }
      for (std::size_t p = 0; p < op.result.fields.size(); ++p) {
        const Field& f = op.result.fields[p];
        Require(result->SetOpTypContent(col, count(p), Tag(tag, kResultContentTag + int(p)),
                                        f.keyNr, f.optional),
                "result content", tag);
      }
      // Error values go in catalogue order, so position 0 holds the first value listed, which is 0
      // for most operations.
      for (std::size_t p = 0; p < op.errors.size(); ++p) {
        Require(error->SetErrOpTypContent(col, count(p), Tag(tag, kErrorContentTag + int(p)),
                                          op.errors[p]),
                "error content", tag);
      }
      // Only argument fields carry value lists.
      for (std::size_t p = 0; p < op.argument.fields.size(); ++p) {
        // This is the same key that count(p) produced when the content was added, so it finds the
        // content just created.
        auto content = argument->ColOtc->Item(KeyOf(static_cast<long>(p)));
        switch (op.argument.fields[p].list) {
          case ValueList::kProcedure:
            // Runs for each P field. The five forwarding operations 7 to 11 each have one.
            Require(content->LoadProcedure(col, Tag(tag, kProcedureListTag)), "procedures", tag);
            break;
          case ValueList::kBasicService:
            Require(content->LoadBasicService(col, Tag(tag, kBasicServiceListTag)),
                    "basic services", tag);
            break;
          case ValueList::kNone:
            break;
        }
      }
    }
  }
  return tree;
}

}  // namespace tabrix::tables
