// Renderings of the last decoded frame and the text-line expansions.

#include "vertical.h"

#include <orvin.h>
#include <tabrix.h>

namespace mirant {

// Renders the decoder's shared last frame, the default binary interface, as a layer 2 and a layer
// 3 line of text or of bits, and expands one text line into a vertical listing through the layer 2
// or layer 3 decoder. DecodeHex fills that shared frame, and every render reads it afterwards, so
// a render shows whichever line was decoded last. Text crosses to and from the decoder as UTF-8
// through ToDecoder and FromDecoder. PaneString joins a pane's pieces into one string and drops
// their colours.
QString PaneString(const PaneText& pane) {
  QString all;
  for (const auto& piece : pane) all += piece.text;
  return all;
}

namespace Dekoder {

namespace {

QString Trimmed(const std::string& text) {
  return FromDecoder(text).trimmed();
}

}  // namespace

// One flag for the whole program, kept in a function-local static that starts false; callers read
// and set it through the returned reference.
bool& DecodedFromHex() {
  static bool decodedFromHex = false;
  return decodedFromHex;
}

std::string ToDecoder(const QString& text) {
  return text.toUtf8().toStdString();
}

QString FromDecoder(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Both outputs are cleared first. A frame without an address counts as SAPI 0 and gets no layer 2
// line. Layer 3 is built only for SAPI 0 with a header, or SAPI 16 with an X.31 header; any other
// SAPI leaves it empty.
void RenderTextLines(const TerminalState& s, QString& layer2, QString& layer3) {
  layer2.clear();
  layer3.clear();
  const orvin::ClsBinaryInterface& frame = orvin::DefaultBinaryInterface();
  const QString direction = FromDecoder(frame.strMsgDir);
  const int sapi = frame.Adress ? frame.Adress->m_intSapi : 0;
  if (frame.Adress) {
    layer2 = direction + " L2 " + FromDecoder(frame.Adress->m_strTextOut) + " ";
    if (frame.Control) layer2 += Trimmed(frame.Control->m_strTextOut);
  }
  if (sapi == 0 && frame.header) {
    const orvin::ClsHeader& header = *frame.header;
    layer3 = direction + " L3 ";
    // Each option adds its field only when it is exactly 1.
    if (s.MonTei == 1 && frame.Adress) {
      layer3 += "tei:" + QString::number(frame.Adress->m_intTEI, 16).toUpper() + " ";
    }
    if (s.MonProtDisc == 1) layer3 += FromDecoder(header.m_strVerPDiscriminator) + " ";
    if (s.MonCR == 1) layer3 += FromDecoder(header.m_strVerCallRef) + " ";
    std::int16_t number = header.m_intMsgNr;
    const auto message = tabrix::DefaultInterface().GetMsg(number);
    // An unknown message number adds no name but still adds the space.
    layer3 += (message ? FromDecoder(message->strName) : QString()) + " ";
    if (frame.ColIe) {
      const auto& elements = *frame.ColIe;
      const int count = static_cast<int>(elements.Count());
      // For message number 5, elements 0x6C and 0x70 come first as "calling->called", each "....."
      // when absent, and are left out of the list after it. When such an element repeats, the
      // later one wins.
      if (header.m_intMsgNr == 5) {
        QString calling = ".....";
        QString called = ".....";
        // Elements are numbered from 1 to Count(), and null items are skipped.
        for (int i = 1; i <= count; ++i) {
          const auto element = elements.Item(i);
          if (!element) continue;
          if (element->m_intIeNr == 0x6C) calling = Trimmed(element->m_strTextOut);
          if (element->m_intIeNr == 0x70) called = Trimmed(element->m_strTextOut);
        }
        layer3 += calling + "->" + called + " ";
        for (int i = 1; i <= count; ++i) {
          const auto element = elements.Item(i);
          if (!element || element->m_intIeNr == 0x6C || element->m_intIeNr == 0x70) continue;
          layer3 += FromDecoder(element->m_strTextOut);
        }
      } else {
        for (int i = 1; i <= count; ++i) {
          if (const auto element = elements.Item(i)) layer3 += FromDecoder(element->m_strTextOut);
        }
      }
    }
  } else if (sapi == 16 && frame.headerX31) {
    layer3 = FromDecoder(frame.headerX31->strVerline);
  }
}

void RenderBitLines(QString& layer2, QString& layer3) {
  layer2.clear();
  layer3.clear();
  const orvin::ClsBinaryInterface& frame = orvin::DefaultBinaryInterface();
  std::string l2;
  if (frame.Adress) l2 += frame.Adress->m_strBinOut;
  if (frame.Control) l2 += frame.Control->m_strBinOut;
  std::string l3;
  const int sapi = frame.Adress ? frame.Adress->m_intSapi : 0;
  // For a SAPI other than 0, only SAPI 16 with an X.31 header adds header bits. The elements'
  // headers and bits are added whatever the SAPI.
  if (sapi != 0) {
    if (sapi == 16 && frame.headerX31) l3 += frame.headerX31->strAusgabe;
  } else if (frame.header) {
    l3 += frame.header->strBinOut;
  }
  if (frame.ColIe) {
    const auto& elements = *frame.ColIe;
    const int count = static_cast<int>(elements.Count());
    for (int i = 1; i <= count; ++i) {
      if (const auto element = elements.Item(i)) {
        l3 += element->m_strHeader;
        l3 += element->m_strBinOut;
      }
    }
  }
  layer2 = FromDecoder(l2);
  layer3 = FromDecoder(l3);
}

PaneText ShowBitLevelInPane(const TerminalState& s) {
  QString layer2;
  QString layer3;
  RenderBitLines(layer2, layer3);
  PaneText pane;
  // Empty layers are left out, so a frame that yields nothing gives an empty pane.
  if (!layer2.isEmpty()) pane.push_back({s.L2HexColor, layer2});
  if (!layer3.isEmpty()) pane.push_back({s.L3HexColor, layer3});
  return pane;
}

bool FrameHasHeader() {
  return orvin::DefaultBinaryInterface().header != nullptr;
}

void DecodeHex(const QString& hex, const QString& direction, const QString& layer) {
  orvin::DefaultBinaryInterface().DecodeBinaryLine(ToDecoder(hex), ToDecoder(direction),
                                                   ToDecoder(layer));
}

// The decoder writes its listing into a local string, which is returned converted from UTF-8.
QString ExpandL2(const QString& line) {
  std::string text = ToDecoder(line);
  std::string listing;
  orvin::DefaultDSS1L2().DekodeVertikalL2(text, listing);
  return FromDecoder(listing);
}

QString ExpandL3(const QString& line) {
  std::string text = ToDecoder(line);
  std::string listing;
  orvin::DefaultDSS1L3().DekodeVertikalL3(text, listing);
  return FromDecoder(listing);
}

}  // namespace Dekoder

}  // namespace mirant
