// The cause element: location, recommendation, cause value and diagnostics.

#include "elements/cause.h"

#include "core/module_state.h"
#include "elements/ie_octet_lines.h"
#include "service/table_slot.h"

namespace orvin {

ORVIN_REGISTER_IE_DECODER(0x08, ClsCause);

namespace {

constexpr int kKeyRecommendation = 66;
constexpr int kKeyCauseClass = 61;
constexpr int kKeyCauseValue = 52;

}  // namespace

std::int16_t ClsCause::Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  // Octet 3: coding standard and location.
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  const bool octet3a =
      ie_lines::CodingStandardAndLocation(octet, m_intCodingStand, m_intLocation, out);

  if (!Binary::TakeOctet(strIe, octet)) return 2;

  // Octet 3a: the recommendation, when octet 3 announced it.
  if (octet3a) {
    m_intRecommendation = static_cast<std::int16_t>(octet & 0x7F);
    ie_lines::Extension(octet, out);
    ie_lines::RowField(octet, "7F", kKeyRecommendation,
                       tabrix::FindCauseRecommendationRow(m_intRecommendation), out);
    if (!Binary::TakeOctet(strIe, octet)) return 3;
  }

  // Octet 4: the class line shows the class bits, the value line the rest
  // and names the whole value.
  ie_lines::Extension(octet, out);
  m_intCauseClass = static_cast<std::int16_t>(octet & 0x70);
  ie_lines::RowField(octet, "70", kKeyCauseClass, tabrix::FindCauseClassRow(m_intCauseClass), out);
  m_intCauseValue = static_cast<std::int16_t>(octet & 0x7F);
  const auto* cause = tabrix::FindCausesRow(m_intCauseValue);
  ie_lines::KeyField(octet, "0F", kKeyCauseValue,
                     {": ", Binary::NameView(cause), Binary::HexDecPart(m_intCauseValue)}, out);
  ie_lines::Append(strTextOut, {"[cv=", Binary::HexDigitsPart(m_intCauseValue), "(",
                                Binary::ShortView(cause), ")!] "});

  // Diagnostics: every remaining octet, shown whole.
  while (Binary::TakeOctet(strIe, octet))
    ie_lines::Field(octet, "FF", "Diagnostics",
                    {": ", Binary::HexDecPart(static_cast<std::int16_t>(octet))}, out, true);
  return 0;
}

}  // namespace orvin
