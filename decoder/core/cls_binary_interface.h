#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/cls_adress.h"
#include "core/cls_control.h"
#include "core/cls_header.h"
#include "core/cls_ie.h"
#include "x31/cls_header_x31.h"

namespace orvin {

// The entry object of the library for frames given as hex text. Each call of
// DecodeBinaryLine replaces all five result properties with new objects (or
// empties them), so a client that keeps a result of an earlier frame keeps it
// unchanged. Everything runs inside the call, on the caller's thread.
//
// The frame's listing is, in this order: Adress->m_strBinOut,
// Control->m_strBinOut, then headerX31->strAusgabe or header->strBinOut
// followed by m_strHeader and m_strBinOut of each element of ColIe. Absent
// results are null.
//
// A client that writes the listing out as it comes sets listingSink: the
// listing is then handed to it piece by piece, in the order above, each
// element's two texts as soon as the element is decoded, and every element's
// m_strHeader and m_strBinOut are left empty (their storage goes on to the
// next element); the listing of a SAPI 16 frame that is not an I frame goes
// in pieces as it is written, and headerX31->strAusgabe keeps only the last.
// A long frame then never holds its whole listing. The other results keep
// their texts as without a sink.
class ClsBinaryInterface {
 public:
  std::string strMsgDir;                    // direction given to the last decode
  IeCollectionPtr ColIe;                    // elements in frame order, or null
  std::shared_ptr<clsAdress> Adress;        // address field, or null
  std::shared_ptr<ClsHeader> header;        // message header, or null
  std::shared_ptr<ClsControl> Control;      // control field, or null
  std::shared_ptr<ClsHeaderX31> headerX31;  // X.31 packet (SAPI 16), or null
  bool glob_bBitAnalyse = false;            // held for clients; the library ignores it
  // True when the last DecodeBinaryLine could not finish (out of memory, or a
  // fault in a decoder): its listing is cut short and its last line is
  // Binary::kDecodeFailedText. False after every decode that finished.
  bool bDecodeFailed = false;
  // Takes the listing piece by piece when set (see above); called inside
  // DecodeBinaryLine. An exception from it ends the decode as a fault does.
  std::function<void(std::string_view)> listingSink;

  // Decodes one frame.
  // - strLine: the frame as hex text; only hex digits count.
  // - strDir: "NT->TE" or "TE->NT".
  // - strLayer: "L2" address and control only, "L3" a layer-3 message
  //   without address and control, "L-" a whole frame; any other tag decodes
  //   nothing.
  // A decoding error leaves the failing object, holding its error dump, as the
  // last result; later results stay null. A decode that cannot finish sets
  // bDecodeFailed. Never throws. The direction's control characters are
  // shown as "." in the listing and summary.
  void DecodeBinaryLine(const std::string& strLine, const std::string& strDir,
                        const std::string& strLayer);

 private:
  void Decode(const std::string& strLine, const std::string& strDir, const std::string& strLayer);
  // Ends the listing with the line of a failed decode.
  void EndListingWithFailure() noexcept;
  // With a sink: hands it the listing of the results before the elements
  // (once per frame), then that of the elements from streamed_ on.
  void Stream();
  // With a sink: hands it the address and control listing (once per frame).
  void StreamLayer2();

  bool layer2Streamed_ = false;  // address and control handed to the sink
  bool frontStreamed_ = false;   // and the header too
  std::size_t streamed_ = 0;     // elements handed to the sink
  std::string spareHeader_;      // storage of a handed-out element's texts,
  std::string spareBinOut_;      // for the next element
};

// The calling thread's default entry object.
ClsBinaryInterface& DefaultBinaryInterface();

}  // namespace orvin
