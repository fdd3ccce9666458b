// ROSE component types and problem codes (X.229 as Q.932 uses them) and the
// ASN.1 tag classes and universal tags (X.680, X.690) that the Facility
// decoders meet below the level of operations.

#include <cstdint>

#include "service/inteface.h"
#include "tables/item_rows.h"
#include "tables/tables.h"

namespace tabrix::tables {

// Keyed by the tag number of the component (identifier octet AND 0x1F). The
// text-trace decoders search a line for the mnemonics in this order.
ItemTablePtr MakeComponent() {
  // NewItemTable gets only the fallback text, which answers for any tag number without a row. With
  // the mask of the comment above, the keys reach 0 to 31, so 0 and 5 to 31 come back as "Unknown
  // component".
  auto table = Inteface::NewItemTable("Unknown component");
  // Keys 1 to 4 are the low five bits of the component identifier: octet 0xA1 AND 0x1F gives 1,
  // this Invoke row, and 0xA4 gives 4, the Reject row.
  Inteface::AddItem(*table, 1, "Invoke component", "Inv", "ComponentInvoke");
  // Rows go in the order the text-trace decoders try their mnemonics, so a row placed between
  // these changes which mnemonic a line is tested for first.
  Inteface::AddItem(*table, 2, "Return result component", "Res", "ComponentReturnResult");
  Inteface::AddItem(*table, 3, "Return error component", "Err", "ComponentReturnError");
  Inteface::AddItem(*table, 4, "Reject component", "Rej", "ComponentReject");
  return table;
}

// The kind of problem in a Reject component; its mnemonics are words of the
// tester's text lines.
ItemTablePtr MakeProblem() {
  // MakeItemTable builds the same kind of table from a list of value, name and optional mnemonic.
  // Here the mnemonic column holds the words that appear in the text lines and the name column
  // holds the type names; values 4 and up read as "Unknown problem".
  return MakeItemTable("Unknown problem", {
                                              {0, "GeneralProblem", "general"},
                                              {1, "InvokeProblem", "invoke"},
                                              {2, "ReturnResultProblem", "retResult"},
                                              {3, "ReturnErrorProblem", "retError"},
                                          });
}

// The detail tables from here to MakeReturnErrorProblem give a name only, with no mnemonic. Each
// numbers its problems from 0 on its own, so general code 2 reads "badlyStructuredComponent" while
// invoke code 2 reads "mistypedArgument"; codes past the last row read as the fallback.
ItemTablePtr MakeGeneralProblem() {
  return MakeItemTable("Unknown general problem", {
                                                      {0, "unrecognizedComponent"},
                                                      {1, "mistypedComponent"},
                                                      {2, "badlyStructuredComponent"},
                                                  });
}

// Codes 0 to 7 have rows; code 8 or higher reads as "Unknown invoke problem".
ItemTablePtr MakeInvokeProblem() {
  return MakeItemTable("Unknown invoke problem", {
                                                     {0, "dublicateInvocation"},
                                                     {1, "unrecognizedOperation"},
                                                     {2, "mistypedArgument"},
                                                     {3, "resourceLimitation"},
                                                     {4, "initiatorReleasing"},
                                                     {5, "unrecognizedLinkedID"},
                                                     {6, "linkedResponseUnexpected"},
                                                     {7, "unexpectedChildOpeartion"},
                                                 });
}

// Code 0 shares its name with code 0 of the return error table; the two tables are separate, so
// the same text raises no conflict.
ItemTablePtr MakeReturnResultProblem() {
  return MakeItemTable("Unknown return result problem", {
                                                            {0, "unrecognizedInvocation"},
                                                            {1, "resultResponseUnexpected"},
                                                            {2, "mistypedResult"},
                                                        });
}

ItemTablePtr MakeReturnErrorProblem() {
  return MakeItemTable("Unknown return error problem", {
                                                           {0, "unrecognizedInvocation"},
                                                           {1, "errorResponseUnexpected"},
                                                           {2, "unrecognizedError"},
                                                           {3, "unexpectedError"},
                                                           {4, "mistypedParameter"},
                                                       });
}

// Keyed by the class bits in place (identifier octet AND 0xC0).
ItemTablePtr MakeTagTyp() {
  // The four keys are the two class bits left in place, 0x00, 0x40, 0x80 and 0xC0: identifier
  // octet 0xA1 AND 0xC0 gives 128, "context specific". A caller that shifts the bits down to 0 to
  // 3 would get "universal" for 0 and the fallback for 1 to 3.
  return MakeItemTable("Unknown tag type", {
                                               {0, "universal"},
                                               {64, "application"},
                                               {128, "context specific"},
                                               {192, "private"},
                                           });
}

// Keyed by the tag number of a universal-class identifier (octet AND 0x1F).
// The trailing blanks of 11 and 17 belong to the names.
ItemTablePtr MakeUniversal() {
  // Every tag number from 0 to 30 has a row, so after the AND 0x1F mask only 31, the X.690 escape
  // to the high-tag-number form, reads as "Unknown universal". Several numbers share a text
  // (RESERVED, TIME, CHARACTER SETTING), so a name does not lead back to one tag. For example,
  // 0x30 AND 0x1F gives 16, SEQUENCE.
  return MakeItemTable("Unknown universal", {
                                                {0, "Reserved for use by the encoding rules"},
                                                {1, "BOOLEAN"},
                                                {2, "INTEGER"},
                                                {3, "BITSTRING"},
                                                {4, "OCTETSTRING"},
                                                {5, "NULL"},
                                                {6, "OBJECT IDENTIFIER"},
                                                {7, "OBJECT DESCRIPTOR"},
                                                {8, "EXTERNAL TYPE AND INSTANCE OF TYPE"},
                                                {9, "REAL"},
                                                {10, "ENUMERATED"},
                                                {11, "EMBEDDED-PVD "},
                                                {12, "RESERVED"},
                                                {13, "RESERVED"},
                                                {14, "RESERVED"},
                                                {15, "RESERVED"},
                                                {16, "SEQUENCE"},
                                                {17, "SET OF "},
                                                {18, "CHARACTER SETTING"},
                                                {19, "CHARACTER SETTING"},
                                                {20, "CHARACTER SETTING"},
                                                {21, "CHARACTER SETTING"},
                                                {22, "CHARACTER SETTING"},
                                                {23, "TIME"},
                                                {24, "TIME"},
                                                {25, "CHARACTER SETTING"},
                                                {26, "CHARACTER SETTING"},
                                                {27, "CHARACTER SETTING"},
                                                {28, "CHARACTER SETTING"},
                                                {29, "CHARACTER SETTING"},
                                                {30, "CHARACTER SETTING"},
                                            });
}

}  // namespace tabrix::tables
