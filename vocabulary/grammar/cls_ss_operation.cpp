/*
 * Builds the nodes of the supplementary-service operation grammar. SetOperation writes an
 * operation's fields, registers the operation in the table being built and creates its argument,
 * result and error parts. SetOpTyp then fills those parts, so it fails until SetOperation has run.
 * SetOpTypContent and SetErrOpTypContent add contents to one part. LoadProcedure and
 * LoadBasicService give a content its value list, copied row by row from the procedure or
 * basic-service table that DefaultInterface supplies on the calling thread.
 */
#include "grammar/cls_ss_operation.h"

#include "service/cls_interface.h"
#include "service/inteface.h"

namespace tabrix {

namespace {

// Copies the named rows of a value table into a content's value list; the
// value tags start at base + offset for the table's first row.
bool FillValueList(ClsOpTypCont& content, const ItemTablePtr& source, int base, int offset) {
  if (!source) return false;
  // A client may have set the list to null, so it is recreated empty before any row is added.
  if (!content.ColOtcv) content.ColOtcv = std::make_shared<KeyedCollection<ClsOpTypContVal>>();
  int added = 0;
  // position counts every row, named or not, so keys and tags keep each row's place in the table.
  // With base 5161 and offset 0, the third row is keyed "2" and tagged 5163, even when the second
  // row was skipped.
  int position = 0;
  for (const auto& row : *source) {
    ++position;
    if (row->strName.empty()) continue;
    auto value = std::make_shared<ClsOpTypContVal>();
    value->intNr = row->intNr;
    value->strName = row->strName;
    value->strKuerzel = row->strShort;
    value->strDescription = row->strDescription;
    value->strNr = row->strHex;
    value->intTagNr = static_cast<std::int16_t>(base + position - 1 + offset);
    // On a taken key, the rows added so far stay in the list but intOTCVCnt keeps its old value. A
    // second fill of the same content fails on its first row, whose key is already taken.
    if (!content.ColOtcv->Add(value, KeyOf(position - 1))) return false;
    ++added;
  }
  content.intOTCVCnt = static_cast<std::int16_t>(added);
  return true;
}

bool AddContent(CollectionPtr<ClsOpTypCont>& contents, std::int16_t position,
                std::shared_ptr<ClsOpTypCont> content) {
  if (!contents) contents = std::make_shared<KeyedCollection<ClsOpTypCont>>();
  return contents->Add(std::move(content), KeyOf(position));
}

}  // namespace

bool ClsOpTypCont::LoadProcedure(SSOperationTable& /*ColSSOperation*/, std::int16_t baseTag) {
  return FillValueList(*this, DefaultInterface().LoadProcedure(), baseTag, 0);
}

// The basic-service values are tagged one higher than the procedure values.
bool ClsOpTypCont::LoadBasicService(SSOperationTable& /*ColSSOperation*/, std::int16_t baseTag) {
  return FillValueList(*this, DefaultInterface().LoadBS(), baseTag, 1);
}

bool ClsOpTyp::SetOpTypContent(SSOperationTable& /*ColSSOperation*/, std::int16_t position,
                               std::int16_t tag, std::int16_t keyNr, bool optional) {
  auto content = std::make_shared<ClsOpTypCont>();
  content->intKeyNr = keyNr;
  content->intTagNr = tag;
  content->bOptional = optional;
  content->intOTCVCnt = 0;
  return AddContent(ColOtc, position, std::move(content));
}

bool ClsOpTyp::SetErrOpTypContent(SSOperationTable& /*ColSSOperation*/, std::int16_t position,
                                  std::int16_t tag, std::int16_t errNr) {
  auto content = std::make_shared<ClsOpTypCont>();
  content->intTagNr = tag;
  content->intErrNr = errNr;
  return AddContent(ColOtc, position, std::move(content));
}

bool ClsSSOperation::SetOperation(SSOperationTable& ColSSOperation, std::int16_t intTyp,
                                  std::int16_t intOpNr, const std::string& strDir,
                                  std::int16_t intTag, const std::string& /*strName*/,
                                  const std::string& /*strKuerzel*/,
                                  const std::string& /*strDescription*/) {
  intTypNr = intTyp;
  intNr = intOpNr;
  intTagNr = intTag;
  strHex = Inteface::HexText(intOpNr);
  strRichtung = strDir;

  // weak_from_this yields an empty pointer when this object is not owned by a shared_ptr, and the
  // call then fails before adding anything. The fields above are written either way.
  auto self = weak_from_this().lock();
  if (!self || !ColSSOperation.Add(self, KeyOf(intTag))) return false;

  if (!ColOpTyp) ColOpTyp = std::make_shared<KeyedCollection<ClsOpTyp>>();
  // Parts are keyed "0", "1", "2" and tagged one to three above the operation, so intTag 5100
  // gives 5101 to 5103. Calling SetOperation twice on one node fails here, on key "0".
  for (int i = 0; i < 3; ++i) {
    auto part = std::make_shared<ClsOpTyp>();
    part->intTagNr = static_cast<std::int16_t>(intTag + i + 1);
    if (!ColOpTyp->Add(part, KeyOf(i))) return false;
  }
  return true;
}

bool ClsSSOperation::SetOpTyp(SSOperationTable& /*ColSSOperation*/, std::int16_t intArg,
                              std::int16_t intArgCnt, std::int16_t intRes, std::int16_t intResCnt,
                              std::int16_t intErr, std::int16_t intErrCnt, std::int16_t intArgTyp,
                              std::int16_t intResTyp) {
  if (!ColOpTyp) return false;
  auto argument = ColOpTyp->Item("0");
  auto result = ColOpTyp->Item("1");
  auto error = ColOpTyp->Item("2");
  if (!argument || !result || !error) return false;

  argument->intOpTypNr = intArgTyp;
  argument->intExist = intArg;
  argument->intOTCCount = intArgCnt;
  result->intOpTypNr = intResTyp;
  result->intExist = intRes;
  result->intOTCCount = intResCnt;
  // The error part's kind is always 22 here. intArgTyp and intResTyp reach only the argument and
  // result parts.
  error->intOpTypNr = 22;
  error->intExist = intErr;
  error->intOTCCount = intErrCnt;
  return true;
}

}  // namespace tabrix
