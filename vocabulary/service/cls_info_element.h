#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "service/cls_cause_list.h"
#include "service/cls_item_list.h"
#include "service/cls_state_group.h"
#include "service/keyed_collection.h"

namespace tabrix {

// One value of an element's content field. Its hex text always follows its
// number: the copy methods compute it rather than take the source's own.
class ClsOctet {
 public:
  std::string strOctetCont;
  std::string strOctetShort;
  std::int16_t intNr = 0;
  std::string strHex;

  // Name, mnemonic and number of a value-table row.
  void CopyItem(const ClsItemList& obj);
  // Name, mnemonic and number of a cause row.
  void CopyCause(const ClsCauseList& obj);
  // Name and number of a call state; the mnemonic stays as it was, since a
  // call state has none.
  void CopyStateValue(const ClsStates& obj);
};

using OctetRow = std::shared_ptr<ClsOctet>;
using OctetList = KeyedCollection<ClsOctet>;

// One content field of an information element.
class ClsIEContent {
 public:
  std::string strIeCont;
  std::string strIeContShort;
  std::int16_t intNr = 0;
  std::string strHex;
  // Kept for clients that read it; the library never counts into it, so a
  // client walks ColOctet to learn the values.
  std::int16_t intOctCnt = 0;
  std::shared_ptr<OctetList> ColOctet = std::make_shared<OctetList>();

  // Appends a value under the decimal text of its position. A position the
  // list already holds is refused: the list stays as it was and the result
  // is false.
  bool SetOctetList(std::int16_t intPosition, const std::string& strName,
                    const std::string& strOctetShort, std::int16_t intOctet);
};

using IEContentRow = std::shared_ptr<ClsIEContent>;
using IEContentList = KeyedCollection<ClsIEContent>;

// One information element of the IE table.
class ClsInfoElement {
 public:
  std::string strName;
  std::int16_t intNr = 0;
  std::string strDescription;
  bool bOfflineFilter = false;
  bool bSingleOctet = false;
  std::int16_t intMaxLen = 0;
  std::string strShort;
  std::string strHex;
  std::int32_t lngAnzahlT2N = 0;
  std::int32_t lngAnzahlN2T = 0;
  std::shared_ptr<IEContentList> ColIeContent = std::make_shared<IEContentList>();

  // Appends a new content field (without a key) and returns it.
  IEContentRow SetIeContent(const std::string& strName, const std::string& strIeContentShort,
                            std::int16_t intIeCont);
};

using InfoElementRow = std::shared_ptr<ClsInfoElement>;
using InfoElementTable = KeyedCollection<ClsInfoElement>;
using InfoElementTablePtr = std::shared_ptr<InfoElementTable>;

}  // namespace tabrix
