#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "service/keyed_collection.h"

// The grammar of the supplementary-service operations: every operation as a
// small tree (operation, its argument, result and error parts, the contents
// of each part and, for two kinds of field, the values the field may take),
// each node numbered by a tag that is unique across the whole grammar.
//
// All fields are public and writable; the terminal's supplementary-service
// browser reads them by name. Collection fields are never null when the
// library hands a node out; a client may replace them.

namespace tabrix {

// One service group; the rows of the SupServices table.
class ClsSupServ {
 public:
  std::int16_t intNr = 0;     // group number 0..6; -1 on the fallback row
  std::int16_t intTagNr = 0;  // group tag 1000, 3000, ... 13000
  std::int16_t intOpCnt = 0;  // number of operations of the group
  std::string strShort;
  std::string strName;
};

class ClsSSOperation;
using SSOperationTable = KeyedCollection<ClsSSOperation>;
using SSOperationTablePtr = std::shared_ptr<SSOperationTable>;

// One allowed value of a field: a copy of a row of the procedure or the
// basic-service table, so later rebuilds of those tables leave it alone.
class ClsOpTypContVal {
 public:
  std::int16_t intNr = 0;
  std::string strName;
  std::string strKuerzel;  // the source row's short
  std::string strDescription;
  std::string strNr;  // the source row's hex text
  std::int16_t intTagNr = 0;
};

// One content of a part: a labelled field (argument, result) or an error
// value (error part).
class ClsOpTypCont {
 public:
  std::int16_t intTagNr = 0;
  bool bOptional = false;       // optional field; false on error contents
  std::int16_t intErrNr = 0;    // error value of an error content; 0 on fields
  std::int16_t intOTCVCnt = 0;  // entries in ColOtcv
  std::int16_t intKeyNr = 0;    // key-table id of the field's label; 0 on errors
  CollectionPtr<ClsOpTypContVal> ColOtcv = std::make_shared<KeyedCollection<ClsOpTypContVal>>();

  // Fill ColOtcv with copies of the rows of the procedure or basic-service
  // table, which each call rebuilds through the table service. The entry of
  // row position i is keyed i - 1 (the fallback row under "0") and tagged
  // base + i - 1 (procedure) or base + i (basic service); rows without a name
  // are skipped. False when an entry's key is already taken (nothing counted)
  // or the table cannot be built. ColSSOperation is not used.
  bool LoadProcedure(SSOperationTable& ColSSOperation, std::int16_t intTagNr);
  bool LoadBasicService(SSOperationTable& ColSSOperation, std::int16_t intTagNr);
};

// One part of an operation: argument ("0"), result ("1") or error ("2").
class ClsOpTyp {
 public:
  std::int16_t intOpTypNr = 0;   // part kind 20..26
  std::int16_t intTagNr = 0;     // operation tag + 1, + 2, + 3
  std::int16_t intExist = 0;     // 1 when the operation has this part
  std::int16_t intOTCCount = 0;  // number of contents
  CollectionPtr<ClsOpTypCont> ColOtc = std::make_shared<KeyedCollection<ClsOpTypCont>>();

  // Add a field, or an error value, under the decimal text of its position
  // intNr. False when that position is taken. ColSSOperation is not used.
  bool SetOpTypContent(SSOperationTable& ColSSOperation, std::int16_t intNr, std::int16_t intTagNr,
                       std::int16_t intKeyNr, bool bOptional);
  bool SetErrOpTypContent(SSOperationTable& ColSSOperation, std::int16_t intNr,
                          std::int16_t intTagNr, std::int16_t intErrNr);
};

// One operation of the grammar. Rows are shared objects: SetOperation adds
// the operation itself to the collection being built, so it must be owned by
// a std::shared_ptr.
class ClsSSOperation : public std::enable_shared_from_this<ClsSSOperation> {
 public:
  std::int16_t intNr = 0;     // operation value, a key of the operation table
  std::int16_t intTypNr = 0;  // tag of the service group
  std::int16_t intTagNr = 0;  // operation tag
  std::string strHex;         // hex text of intNr
  std::string strRichtung;    // "TE->NT", "NT->TE" or "NT<->TE"
  CollectionPtr<ClsOpTyp> ColOpTyp = std::make_shared<KeyedCollection<ClsOpTyp>>();

  // Sets the fields, adds this operation to ColSSOperation under the decimal
  // text of intTag and creates its three parts "0", "1", "2" with the tags
  // intTag + 1 to + 3. The three texts are accepted and not kept. False, with
  // no parts created, when ColSSOperation already holds that tag or this
  // object is not owned by a shared_ptr.
  bool SetOperation(SSOperationTable& ColSSOperation, std::int16_t intTyp, std::int16_t intOpNr,
                    const std::string& strDir, std::int16_t intTag, const std::string& strName,
                    const std::string& strKuerzel, const std::string& strDescription);

  // Fills the three parts: existence (1/0) and count of contents of the
  // argument, the result and the error part, then the kinds of the argument
  // and the result (the error part is always kind 22). False, changing
  // nothing, when the parts are missing (no SetOperation before).
  bool SetOpTyp(SSOperationTable& ColSSOperation, std::int16_t intArg, std::int16_t intArgCnt,
                std::int16_t intRes, std::int16_t intResCnt, std::int16_t intErr,
                std::int16_t intErrCnt, std::int16_t intArgTyp, std::int16_t intResTyp);
};

using SupServRow = std::shared_ptr<ClsSupServ>;
using SupServTable = KeyedCollection<ClsSupServ>;
using SupServTablePtr = std::shared_ptr<SupServTable>;

}  // namespace tabrix
