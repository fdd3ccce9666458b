#include "core/cls_binary_interface.h"

#include <algorithm>

#include "core/module_state.h"
#include "service/table_slot.h"

namespace orvin {

namespace {

// A result of the previous frame that only the entry object still holds;
// null when there is none or a client holds it too (then it stays as it
// is). The new results take over the storage of its strings, which saves
// allocating them anew for every frame; the old objects go at the end of
// the call, as nothing can reach them any more.
template <class Result>
std::shared_ptr<Result> Previous(std::shared_ptr<Result>& result) {
  if (result.use_count() == 1) return std::move(result);
  result.reset();
  return nullptr;
}

// `to`, an empty string of a new result, takes over the storage of `from`.
void Lend(std::string& from, std::string& to) {
  if (!to.empty() || from.capacity() <= to.capacity()) return;
  to = std::move(from);
  to.clear();
}

}  // namespace

// Which strings of a result lend their storage. The octets a result keeps
// are shares of its frame's octets: the results of the previous frame that
// nothing else holds let go of them before the next frame is read, so that
// the next frame goes into the same store again (unless an element decoder
// or a client still holds a share).
struct ResultStorage {
  static void Release(clsAdress& result) { result.m_savedLine.clear(); }
  static void Release(ClsControl& result) { result.m_savedLine.clear(); }
  static void Release(ClsHeader& result) { result.m_savedLine.clear(); }
  // The elements only the previous list holds: they are recycled or
  // destroyed in this call, so nothing can read their contents any more.
  static void Release(const IeCollection& elements) {
    for (const auto& element : elements)
      if (element && element.use_count() == 1) {
        element->m_strLineIE.clear();
        element->m_failure.reset();
      }
  }

  static void Lend(clsAdress& from, clsAdress& to) {
    orvin::Lend(from.m_strBinOut, to.m_strBinOut);
    orvin::Lend(from.m_strTextOut, to.m_strTextOut);
  }
  static void Lend(ClsControl& from, ClsControl& to) {
    orvin::Lend(from.m_strBinOut, to.m_strBinOut);
    orvin::Lend(from.m_strTextOut, to.m_strTextOut);
  }
  static void Lend(ClsHeader& from, ClsHeader& to) {
    orvin::Lend(from.strBinOut, to.strBinOut);
    orvin::Lend(from.strTextOut, to.strTextOut);
  }
  static void Lend(ClsIE& from, ClsIE& to) {
    orvin::Lend(from.m_strHeader, to.m_strHeader);
    orvin::Lend(from.m_strBinOut, to.m_strBinOut);
    orvin::Lend(from.m_strTextOut, to.m_strTextOut);
    orvin::Lend(from.m_strIe, to.m_strIe);
    orvin::Lend(from.m_strLength, to.m_strLength);
  }
  // An element of the previous frame that nobody but the previous list can
  // reach becomes a new element: everything as on creation, only its
  // strings keep their storage. Nothing can tell it from a new object, and
  // a frame of very many elements then allocates and frees nothing for
  // them.
  // Reset in place (building a fresh element and moving it over cost more
  // than the element's own decode): every member as ClsIE's initialisers
  // have it, the strings emptied with their storage kept. A member added to
  // ClsIE must be reset here as well.
  static void Recycle(ClsIE& element) {
    static_assert(sizeof(ClsIE) == 2 * sizeof(std::shared_ptr<int>) + 2 * sizeof(std::int16_t) +
                                       kClsIEPadding + 6 * sizeof(std::string) +
                                       sizeof(OctetBuffer) + sizeof(element.m_failure),
                  "a member was added to ClsIE: reset it in Recycle");
    element.m_colInfoElement.reset();
    element.m_obj.reset();
    element.m_intIeNr = 0;
    element.m_nIELen = 0;
    element.m_strHeader.clear();
    element.m_strBinOut.clear();
    element.m_strTextOut.clear();
    element.m_strIe.clear();
    element.m_strByteIE.clear();
    element.m_strLength.clear();
    element.m_strLineIE = OctetBuffer();
    element.m_failure.reset();
  }
  // The padding after the two identifiers, up to the alignment of the
  // strings that follow.
  static constexpr std::size_t kClsIEPadding =
      alignof(std::string) - (2 * sizeof(std::int16_t)) % alignof(std::string);
};

namespace {

// A new result object, with the string storage of the previous one when
// there is one.
template <class Result>
std::shared_ptr<Result> NewResult(const std::shared_ptr<Result>& previous) {
  auto result = std::make_shared<Result>();
  if (previous) ResultStorage::Lend(*previous, *result);
  return result;
}

}  // namespace

void ClsBinaryInterface::DecodeBinaryLine(const std::string& strLine, const std::string& strDir,
                                          const std::string& strLayer) {
  bDecodeFailed = false;
  ModuleState* state = nullptr;
  try {
    state = &State();
    state->decodeFailed = false;
    const auto* keys = tabrix::FindKeyTable();
    state->frameKeys = keys != nullptr && !keys->Empty() ? keys : nullptr;
    Decode(strLine, strDir, strLayer);
  } catch (...) {
    // Out of memory or a fault in a decoder: the results decoded so far stay,
    // and the listing says that it ends early.
    if (state) state->decodeFailed = true;
    bDecodeFailed = true;
  }
  if (state) state->frameKeys = nullptr;
  if (state && state->decodeFailed) {
    bDecodeFailed = true;
    EndListingWithFailure();
  }
  if (listingSink) {
    try {
      Stream();
    } catch (...) {
      bDecodeFailed = true;
    }
  }
}

namespace {

// A handed-out text of an element: emptied, its storage kept as the spare
// when that is the larger, the rest freed.
void HandOn(std::string& text, std::string& spare) {
  text.clear();
  if (text.capacity() > spare.capacity()) text.swap(spare);
  std::string().swap(text);
}

}  // namespace

void ClsBinaryInterface::StreamLayer2() {
  if (layer2Streamed_) return;
  layer2Streamed_ = true;
  if (Adress) listingSink(Adress->m_strBinOut);
  if (Control) listingSink(Control->m_strBinOut);
}

void ClsBinaryInterface::Stream() {
  if (!frontStreamed_) {
    frontStreamed_ = true;
    StreamLayer2();
    if (headerX31)
      listingSink(headerX31->strAusgabe);
    else if (header)
      listingSink(header->strBinOut);
  }
  if (!ColIe) return;
  // The last element handed out may since have got the line of a failed
  // decode; its texts are empty otherwise.
  for (std::size_t i = streamed_ > 0 ? streamed_ - 1 : 0; i < ColIe->Count(); ++i) {
    const auto& element = *(ColIe->begin() + static_cast<std::ptrdiff_t>(i));
    if (!element) continue;
    if (!element->m_strHeader.empty()) listingSink(element->m_strHeader);
    if (!element->m_strBinOut.empty()) listingSink(element->m_strBinOut);
    HandOn(element->m_strHeader, spareHeader_);
    HandOn(element->m_strBinOut, spareBinOut_);
  }
  streamed_ = ColIe->Count();
}

void ClsBinaryInterface::EndListingWithFailure() noexcept {
  // The last text of the listing, in the order a client joins it.
  std::string* last = nullptr;
  if (ColIe && ColIe->Count() > 0) {
    if (const auto& element = *(ColIe->end() - 1)) last = &element->m_strBinOut;
  }
  if (!last && header) last = &header->strBinOut;
  if (!last && headerX31) last = &headerX31->strAusgabe;
  if (!last && Control) last = &Control->m_strBinOut;
  if (!last && Adress) last = &Adress->m_strBinOut;
  if (!last) return;
  try {
    *last += Binary::kDecodeFailedText;
    *last += kCrLf;
  } catch (...) {
    // No room even for the line: bDecodeFailed still says it.
  }
}

void ClsBinaryInterface::Decode(const std::string& strLine, const std::string& strDir,
                                const std::string& strLayer) {
  ModuleState& state = State();
  state.glob_bTagAnalysis = true;
  strMsgDir = strDir;
  state.glob_strDirection = strDir;
  // Control characters of a client's direction text never reach a listing.
  std::replace_if(
      state.glob_strDirection.begin(), state.glob_strDirection.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '.');
  state.glob_intDirection = IsText(strDir, "NT->TE") ? 0 : 1;
  const auto previousAdress = Previous(Adress);
  const auto previousHeader = Previous(header);
  headerX31.reset();
  const auto previousControl = Previous(Control);
  const auto previousIe = Previous(ColIe);
  Binary::ResetSharedDecoders();
  frontStreamed_ = false;
  layer2Streamed_ = false;
  streamed_ = 0;

  if (previousAdress) ResultStorage::Release(*previousAdress);
  if (previousControl) ResultStorage::Release(*previousControl);
  if (previousHeader) ResultStorage::Release(*previousHeader);
  if (previousIe) ResultStorage::Release(*previousIe);
  OctetBuffer& frame = state.frameOctets;
  frame.clear();
  if (!Binary::HexTextToOctets(strLine, frame) || frame.empty()) return;

  if (IsText(strLayer, "L-") || IsText(strLayer, "L2")) {
    Adress = NewResult(previousAdress);
    if (Adress->Decode(frame) == -1) {
      Adress->ErrorHandler();
      return;
    }
    Control = NewResult(previousControl);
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
      if (listingSink) {
        // The address and control lines go first, then the octets' lines
        // as they are written; the last piece stays for Stream.
        headerX31->DecodeNotDecoded(frame, [this](std::string_view piece) {
          StreamLayer2();
          listingSink(piece);
        });
      } else {
        headerX31->DecodeNotDecoded(frame);
      }
    }
    return;
  }

  if (!IsText(strLayer, "L3") && !IsText(strLayer, "L-")) return;
  header = NewResult(previousHeader);
  if (header->Decode(frame) == -1) {
    header->ErrorHandler();
    return;
  }
  header->m_strMsgDir = state.glob_strDirection;

  ColIe = std::make_shared<IeCollection>();
  // Most messages carry fewer than eight elements; a frame after a long one
  // is likely long too (and has at most one element per octet).
  const std::size_t previousCount = previousIe ? previousIe->Count() : 0;
  ColIe->Reserve(std::max<std::size_t>(8, std::min(previousCount, frame.size())));
  std::size_t position = 0;
  while (!frame.empty()) {
    // The element that stood at this place in the previous frame, taken
    // over when only the previous list holds it.
    std::shared_ptr<ClsIE> element;
    if (previousIe && position < previousIe->Count()) {
      const auto& candidate = *(previousIe->begin() + static_cast<std::ptrdiff_t>(position));
      if (candidate && candidate.use_count() == 1) {
        element = candidate;
        ResultStorage::Recycle(*element);
      }
    }
    ++position;
    if (!element) element = std::make_shared<ClsIE>();
    if (listingSink) {
      // The storage of the texts handed out last.
      if (spareHeader_.capacity() > element->m_strHeader.capacity())
        element->m_strHeader.swap(spareHeader_);
      if (spareBinOut_.capacity() > element->m_strBinOut.capacity())
        element->m_strBinOut.swap(spareBinOut_);
    }
    if (element->BuiltIE(frame) == -1) {
      element->ErrorHandler();
      frame.clear();
      ColIe->Add(std::move(element));
      break;
    }
    element->Decode();
    ColIe->Add(std::move(element));
    if (state.decodeFailed) break;  // the listing ends with this element
    if (listingSink) Stream();
  }
}

}  // namespace orvin
