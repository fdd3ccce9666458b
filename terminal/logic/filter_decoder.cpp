// The long runs' view of the decoder library.

#include "filter_decoder.h"

#include <orvin.h>

#include "vertical.h"

namespace mirant {

bool IsContentElement(qint16 id) {
  return id == 4 || id == 8 || id == 24 || id == 30 || id == 39;
}

// The decoder's shared layer-2 object keeps its results after the call, and the three values are
// copied from it; they are filled even when `listings` is off.
QString OrvinFilterDecoder::ExpandL2(const QString& unit, L2Values& values) {
  std::string text = Dekoder::ToDecoder(unit);
  std::string listing;
  orvin::ClsDSS1L2& l2 = orvin::DefaultDSS1L2();
  l2.DekodeVertikalL2(text, listing);
  values.frameTyp = l2.intFrmTypNr;
  values.msgTyp = l2.intMsgTyp;
  values.tei = l2.intTEI;
  return listings ? Dekoder::FromDecoder(listing) : QString();
}

QString OrvinFilterDecoder::ExpandL3(const QString& unit, L3Values& values) {
  std::string text = Dekoder::ToDecoder(unit);
  std::string listing;
  orvin::ClsDSS1L3& l3 = orvin::DefaultDSS1L3();
  // Tells whether this line's header was accepted.
  l3.strLayerNr.clear();
  l3.DekodeVertikalL3(text, listing);
  values = L3Values();
  // A rejected line leaves `values` at the defaults just set.
  if (l3.strLayerNr != "L3") return listings ? Dekoder::FromDecoder(listing) : QString();
  // An accepted line may lack a header object; msgNr then stays 0.
  if (l3.objDSS1L3Header) values.msgNr = l3.objDSS1L3Header->m_intMsgNr;
  values.tei = Dekoder::FromDecoder(l3.strTei);
  if (l3.colDSS1Ie) {
    // Null entries are skipped; each element keeps its number and first value.
    for (const auto& ie : *l3.colDSS1Ie) {
      if (ie) values.elements.push_back({ie->m_intNr, ie->m_intVal1});
    }
  }
  return listings ? Dekoder::FromDecoder(listing) : QString();
}

namespace {

// Gives one field of the element's decoded object, chosen by its identifier. It gives none for an
// identifier outside the five, or when ObjAs finds no object of the expected class.
std::optional<qint16> ContentValue(const orvin::ClsIE& ie) {
  switch (ie.m_intIeNr) {
    case 4:
      if (auto o = ie.ObjAs<orvin::ClsBearerCapability>()) return o->m_intITC;
      break;
    case 8:
      if (auto o = ie.ObjAs<orvin::ClsCause>()) return o->m_intCauseValue;
      break;
    case 24:
      if (auto o = ie.ObjAs<orvin::ClsChannelIdentifier>()) return o->m_intChannelSelection;
      break;
    case 30:
      if (auto o = ie.ObjAs<orvin::ClsProgressIndicator>()) return o->m_intProgressDescription;
      break;
    case 39:
      if (auto o = ie.ObjAs<orvin::ClsNotificationIndicator>()) return o->m_intND;
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

// The frame is decoded into the library's shared binary interface, and the values are read from
// it. The renderers below work on the frame decoded here, so they must be called after this.
FrameValues OrvinFilterDecoder::DecodeHex(const QString& hex, const QString& direction,
                                          const QString& layer) {
  Dekoder::DecodeHex(hex, direction, layer);
  const orvin::ClsBinaryInterface& frame = orvin::DefaultBinaryInterface();
  FrameValues v;
  if (frame.Adress) {
    v.hasAddress = true;
    v.sapi = frame.Adress->m_intSapi;
    v.tei = frame.Adress->m_intTEI;
  }
  if (frame.Control) {
    v.hasControl = true;
    v.frameTyp = frame.Control->m_intFrameTyp;
    v.l2MsgTyp = frame.Control->m_intL2MsgTyp;
  }
  // A header that failed to decode stays as an object; only a decoded one is
  // followed by an element list.
  if (frame.header) {
    v.headerRead = true;
    v.msgNr = frame.header->m_intMsgNr;
    v.hasHeader = frame.ColIe != nullptr;
  }
  if (frame.ColIe) {
    v.hasElements = true;
    const auto& elements = *frame.ColIe;
    const int count = static_cast<int>(elements.Count());
    // The collection counts from 1: with three elements, Item(1) to Item(3) are read.
    for (int i = 1; i <= count; ++i) {
      const auto ie = elements.Item(i);
      if (!ie) continue;
      ElementValue e{ie->m_intIeNr, std::nullopt};
      // Only content elements get a value; the rest keep none, as does a content element whose
      // object could not be read.
      if (IsContentElement(e.id)) e.value = ContentValue(*ie);
      v.elements.push_back(e);
    }
  }
  return v;
}

// Both renderers pass their call straight on to Dekoder, which works on the frame left by the last
// DecodeHex.
void OrvinFilterDecoder::RenderBitLines(QString& layer2, QString& layer3) {
  Dekoder::RenderBitLines(layer2, layer3);
}

void OrvinFilterDecoder::RenderTextLines(const TerminalState& state, QString& layer2,
                                         QString& layer3) {
  Dekoder::RenderTextLines(state, layer2, layer3);
}

}  // namespace mirant
