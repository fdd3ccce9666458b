/*
 * Fills the value side of the information-element table. The ClsOctet copy methods take name,
 * mnemonic and number from a source row and recompute the hex text from the number. SetOctetList
 * adds a keyed value to a content field. SetIeContent appends an unkeyed content field to an
 * element and returns it for further filling.
 */
#include "service/cls_info_element.h"

#include "service/inteface.h"

namespace tabrix {

void ClsOctet::CopyItem(const ClsItemList& obj) {
  strOctetCont = obj.strName;
  strOctetShort = obj.strShort;
  intNr = obj.intNr;
  strHex = Inteface::HexText(intNr);
}

void ClsOctet::CopyCause(const ClsCauseList& obj) {
  strOctetCont = obj.strName;
  strOctetShort = obj.strShort;
  intNr = obj.intNr;
  strHex = Inteface::HexText(intNr);
}

void ClsOctet::CopyStateValue(const ClsStates& obj) {
  strOctetCont = obj.strName;
  intNr = obj.intNr;
  strHex = Inteface::HexText(intNr);
}

bool ClsIEContent::SetOctetList(std::int16_t intPosition, const std::string& strName,
                                const std::string& strOctetShort, std::int16_t intOctet) {
  // A client may have replaced the list by none; a field always has one.
  if (!ColOctet) ColOctet = std::make_shared<OctetList>();
  const std::string key = KeyOf(intPosition);
  // The check runs before the value is created, so a refused position leaves the list exactly as
  // it was.
  if (ColOctet->Contains(key)) return false;
  auto value = std::make_shared<ClsOctet>();
  value->strOctetCont = strName;
  value->strOctetShort = strOctetShort;
  value->intNr = intOctet;
  value->strHex = Inteface::HexText(intOctet);
  return ColOctet->Add(std::move(value), key);
}

IEContentRow ClsInfoElement::SetIeContent(const std::string& strName,
                                          const std::string& strIeContentShort,
                                          std::int16_t intIeCont) {
  if (!ColIeContent) ColIeContent = std::make_shared<IEContentList>();
  auto content = std::make_shared<ClsIEContent>();
  content->strIeCont = strName;
  content->strIeContShort = strIeContentShort;
  content->intNr = intIeCont;
  content->strHex = Inteface::HexText(intIeCont);
  // The field goes in without a key, so repeated calls with the same number add separate fields.
  // The returned row is the one held in the list, so filling it with SetOctetList fills the
  // element.
  ColIeContent->Add(content);
  return content;
}

}  // namespace tabrix
