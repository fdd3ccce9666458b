#pragma once

// GoogleTest printers for Qt's text and byte types, so EXPECT_EQ can show
// them. Byte arrays are printed with every byte outside printable ASCII as
// \xNN.

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <ostream>

// Also lets a QString follow an assertion: EXPECT_TRUE(ok) << link.LastError().
inline std::ostream& operator<<(std::ostream& os, const QString& text) {
  return os << text.toStdString();
}

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  *os << '"';
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && u != '\\' && u != '"') {
      *os << c;
    } else {
      char buffer[5];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", u);
      *os << buffer;
    }
  }
  *os << "\" (" << bytes.size() << " bytes)";
}
