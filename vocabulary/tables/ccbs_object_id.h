#pragma once

#include <cstdio>
#include <string>

namespace tabrix::tables {

// Reference points of the CCBS object identifiers: 1 for the S and T
// reference point (CCBS), 2 for the T reference point (CCBS-T).
inline constexpr int kCcbsReferencePointS = 1;
inline constexpr int kCcbsReferencePointT = 2;

// The text by which a CCBS operation or error is named in the operation and
// error tables: "359", the reference point and the code in lower-case
// hexadecimal without leading zeros, separated by dots ("359.1.a",
// "359.1.1c", "359.2.14"). The decoders build the same text from the octets
// of an object identifier and compare it ignoring letter case.
inline std::string CcbsObjectIdText(int referencePoint, int code) {
  char text[32];
  std::snprintf(text, sizeof text, "359.%d.%x", referencePoint, static_cast<unsigned>(code));
  return text;
}

}  // namespace tabrix::tables
