#include "core/cls_binary_interface.h"

#include "core/module_state.h"

namespace orvin {

namespace {

// The strings of results that only the entry object still holds give their
// storage to the next frame's results; the objects themselves are replaced
// as before, and a result a client still holds is left alone.
void RecycleResults(ClsBinaryInterface& e, BufferPool& pool) {
  if (e.Adress && e.Adress.use_count() == 1) {
    pool.Recycle(e.Adress->m_strBinOut);
    pool.Recycle(e.Adress->m_strTextOut);
  }
  if (e.Control && e.Control.use_count() == 1) {
    pool.Recycle(e.Control->m_strBinOut);
    pool.Recycle(e.Control->m_strTextOut);
  }
  if (e.header && e.header.use_count() == 1) {
    pool.Recycle(e.header->strBinOut);
    pool.Recycle(e.header->strTextOut);
  }
  if (e.ColIe && e.ColIe.use_count() == 1) {
    for (const auto& element : *e.ColIe) {
      if (!element || element.use_count() != 1) continue;
      pool.Recycle(element->m_strHeader);
      pool.Recycle(element->m_strBinOut);
      pool.Recycle(element->m_strTextOut);
      pool.Recycle(element->m_strIe);
      pool.Recycle(element->m_strLength);
    }
  }
}

}  // namespace

void ClsBinaryInterface::DecodeBinaryLine(const std::string& strLine, const std::string& strDir,
                                          const std::string& strLayer) {
  try {
    Decode(strLine, strDir, strLayer);
  } catch (...) {
    // Out of memory or a fault in a decoder: the results decoded so far stay.
  }
}

void ClsBinaryInterface::Decode(const std::string& strLine, const std::string& strDir,
                                const std::string& strLayer) {
  ModuleState& state = State();
  state.glob_bTagAnalysis = true;
  strMsgDir = strDir;
  state.glob_strDirection = strDir;
  state.glob_intDirection = strDir == "NT->TE" ? 0 : 1;
  RecycleResults(*this, state.spareBuffers);
  Adress.reset();
  header.reset();
  headerX31.reset();
  Control.reset();
  ColIe.reset();
  Binary::ResetSharedDecoders();

  OctetBuffer frame;
  if (!Binary::HexTextToOctets(strLine, frame) || frame.empty()) return;

  if (strLayer == "L-" || strLayer == "L2") {
    Adress = std::make_shared<clsAdress>();
    if (Adress->Decode(frame) == -1) {
      Adress->ErrorHandler();
      return;
    }
    Control = std::make_shared<ClsControl>();
    Control->m_intSapi = Adress->m_intSapi;
    if (Control->Dekode(frame, strLayer) == -1) {
      Control->ErrorHandler();
      return;
    }
  }
  if (frame.empty()) return;

  if (Adress && Adress->m_intSapi == 16) {
    // X.31 packets on the D channel.
    headerX31 = std::make_shared<ClsHeaderX31>();
    if (Control->m_intFrameFormat == 0) {
      headerX31->DecodeGFI(frame);
      headerX31->DecodeDatenPacket(frame);
    } else {
      headerX31->DecodeNotDecoded(frame);
    }
    return;
  }

  if (strLayer != "L3" && strLayer != "L-") return;
  header = std::make_shared<ClsHeader>();
  if (header->Decode(frame) == -1) {
    header->ErrorHandler();
    return;
  }
  header->m_strMsgDir = state.glob_strDirection;

  ColIe = std::make_shared<IeCollection>();
  ColIe->Reserve(8);  // most messages carry fewer elements
  while (!frame.empty()) {
    auto element = std::make_shared<ClsIE>();
    if (element->BuiltIE(frame) == -1) {
      element->ErrorHandler();
      frame.clear();
      ColIe->Add(element);
      break;
    }
    element->Decode();
    ColIe->Add(element);
  }
}

}  // namespace orvin
