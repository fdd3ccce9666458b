/*
 * Builds the explanation pane for one labelled line of decoded trace output, using the tabrix
 * vocabulary and the current state of the orvin decoders. ExplainField takes the label before the
 * first colon, maps it to a key number with FindKeyNumber and switches on that number. Depending
 * on DecodedFromHex, it reads the value either from the binary frame or from the DSS1 L2/L3 text
 * decoders, and then looks up that value's name and description. Key descriptions are pushed in
 * kBlue and value blocks in kBlack.
 */
#include "explain.h"

#include <orvin.h>
#include <tabrix.h>

#include "mirant.h"
#include "vocabulary.h"

namespace mirant::Dekoder {

namespace {

constexpr Colour kBlue = 0xFF0000;
constexpr Colour kBlack = 0;

// Returns an empty text when the vocabulary has no such key.
QString KeyText(qint16 key) {
  const auto row = tabrix::DefaultInterface().GetKey(key);
  return row ? FromDecoder(row->strDescription) : QString();
}

// Line break, black, "name (Hh,Dd):", line break, description.
template <class Row>
void AddValueBlock(PaneText& pane, const std::shared_ptr<Row>& row, qint16 shown) {
  if (!row) return;
  pane.push_back({kBlack, "\n" + FromDecoder(row->strName) + " " + FormatHexDec(shown) + ":\n" +
                              FromDecoder(row->strDescription)});
}

// An index of 0 or below, or a missing collection, gives nullptr without any lookup.
std::shared_ptr<orvin::ClsIE> HexElement(qint16 index) {
  const auto& frame = orvin::DefaultBinaryInterface();
  if (index <= 0 || !frame.ColIe) return nullptr;
  return frame.ColIe->Item(index);
}

std::shared_ptr<orvin::ClsDSS1L3Ie> TextElement(qint16 index) {
  const auto& l3 = orvin::DefaultDSS1L3();
  if (index <= 0 || !l3.colDSS1Ie) return nullptr;
  return l3.colDSS1Ie->Item(index);
}

}  // namespace

// Returns the first key whose name ends the label, ignoring case and trailing blanks. Only the
// name's first occurrence is tested, so "Frame Type" matches "Type", but "Type Type" does not.
// Fallback rows and rows without a name are skipped, and 0 means no key matched.
qint16 FindKeyNumber(const QString& label) {
  const auto& keys = Vocabulary().colKey;
  if (!keys) return 0;
  for (const auto& row : *keys) {
    if (!row || IsFallbackRow(*row)) continue;
    const QString name = FromDecoder(row->strName);
    if (name.isEmpty()) continue;
    const qsizetype at = label.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    if (label.mid(at).trimmed().compare(name, Qt::CaseInsensitive) == 0) return row->intNr;
  }
  return 0;
}

// Counts the non-overlapping occurrences of key 48's name in the first length characters, because
// each search resumes after the previous match. For example, with the name "IE", the text "IE IE
// x" gives 2. A blank part or a missing name gives 0.
qint16 CountKeyOccurrences(const QString& text, qint32 length) {
  const QString part = text.left(length);
  if (part.trimmed().isEmpty()) return 0;
  const auto row = tabrix::DefaultInterface().GetKey(48);
  const QString name = row ? FromDecoder(row->strName) : QString();
  if (name.isEmpty()) return 0;
  qint16 count = 0;
  for (qsizetype at = part.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
       at = part.indexOf(name, at + name.size(), Qt::CaseInsensitive)) {
    ++count;
  }
  return count;
}

// Returns the first call state with this number across all groups except the one whose short name
// is ERROR, or nullptr if there is none.
std::shared_ptr<tabrix::ClsStates> FindCallState(qint16 number) {
  const auto& groups = Vocabulary().colStates;
  if (!groups) return nullptr;
  for (const auto& group : *groups) {
    if (!group ||
        QString::fromStdString(group->strShort).compare("ERROR", Qt::CaseInsensitive) == 0)
      continue;
    if (!group->ColCallStates) continue;
    for (const auto& state : *group->ColCallStates) {
      if (state && state->intNr == number) return state;
    }
  }
  return nullptr;
}

// The pane stays empty when the line has no colon, the label is blank or no key matches.
PaneText ExplainField(const QString& line, qint16 elementIndex) {
  PaneText pane;
  QString rest = line.trimmed();
  const QString label = TakeToken(rest, ":");
  if (label.trimmed().isEmpty() || !line.contains(':')) return pane;
  const qint16 key = FindKeyNumber(label);
  if (key == 0) return pane;

  tabrix::clsInterface& vocabulary = tabrix::DefaultInterface();
  const bool fromHex = DecodedFromHex();
  const auto& frame = orvin::DefaultBinaryInterface();
  const auto& l2 = orvin::DefaultDSS1L2();
  const auto& l3 = orvin::DefaultDSS1L3();
  auto addKeyText = [&] { pane.push_back({kBlue, KeyText(key)}); };

  switch (key) {
    case 18:
    case 19: {
      addKeyText();
      // On the hex path the value comes from frame.Control, or 0 when there is none.
      const qint16 value =
          fromHex ? (frame.Control ? frame.Control->m_intFrameFormat : qint16(0)) : l2.intFrmGrp;
      AddValueBlock(pane, vocabulary.GetFrmGrp(value), value);
      return pane;
    }
    case 20:
    case 21: {
      addKeyText();
      const qint16 value =
          fromHex ? (frame.Control ? frame.Control->m_intFrameTyp : qint16(0)) : l2.intFrmTypNr;
      // The lookup uses the full frame type, while the block shows it shifted right by two. For
      // example, 8 is looked up as 8 and shown as 2.
      AddValueBlock(pane, vocabulary.GetFrmTyp(value), static_cast<qint16>(value >> 2));
      return pane;
    }
    case 32:
    case 33: {
      addKeyText();
      const qint16 value =
          fromHex ? (frame.Control ? frame.Control->m_intL2MsgTyp : qint16(0)) : l2.intMsgTyp;
      AddValueBlock(pane, vocabulary.GetL2MsgTyp(value), value);
      return pane;
    }
    case 40:
      // Key 40 gets its text only on lines that mention Q.931.
      if (line.contains("Q.931", Qt::CaseInsensitive)) addKeyText();
      return pane;
    case 41:
    case 42:
    case 44:
    case 45:
      addKeyText();
      return pane;
    case 46:
    case 47: {
      addKeyText();
      qint16 number = 0;
      QString direction;
      if (fromHex) {
        if (frame.header) {
          number = frame.header->m_intMsgNr;
          direction = FromDecoder(frame.header->m_strMsgDir);
        }
      } else {
        if (l3.objDSS1L3Header) number = l3.objDSS1L3Header->m_intMsgNr;
        direction = FromDecoder(l3.strDirection);
      }
      const auto message = vocabulary.GetMsg(number);
      if (!message) return pane;
      // Only NT->TE selects the network-to-terminal meaning; any other direction, including an
      // empty one, selects the terminal-to-network text.
      const bool toTerminal = direction.compare("NT->TE", Qt::CaseInsensitive) == 0;
      pane.push_back(
          {kBlack, "\n" + FromDecoder(message->strName) + " " + FormatHexDec(number) + " " +
                       direction + ":\n" +
                       FromDecoder(toTerminal ? message->strSinnN2T : message->strSinnT2N)});
      return pane;
    }
    case 48: {
      // Element index 0 means there is no element, so nothing is shown, not even the key text.
      if (elementIndex == 0) return pane;
      addKeyText();
      qint16 identifier = 0;
      if (fromHex) {
        const auto element = HexElement(elementIndex);
        if (!element) return pane;
        identifier = element->m_intIeNr;
      } else {
        const auto element = TextElement(elementIndex);
        if (!element) return pane;
        identifier = element->m_intNr;
      }
      AddValueBlock(pane, vocabulary.GetIE(identifier), identifier);
      return pane;
    }
    case 49: {
      if (!l3.objDSS1L3Header) return pane;
      QString text;
      for (const qint16 number :
           {l3.objDSS1L3Header->m_intState, l3.objDSS1L3Header->m_intNextState}) {
        const auto state = FindCallState(number);
        // If the current state is not found, the next state is not shown either.
        if (!state) break;
        text += FromDecoder(state->strNr) + ": " + FromDecoder(state->strBedeutung) + "\n";
      }
      if (!text.isEmpty()) pane.push_back({kBlue, text});
      return pane;
    }
    case 52: {
      // A cause shows only its own block in blue, with no key text.
      if (elementIndex == 0) return pane;
      qint16 value = 0;
      if (fromHex) {
        const auto element = HexElement(elementIndex);
        const auto cause = element ? element->ObjAs<orvin::ClsCause>() : nullptr;
        if (!cause) return pane;
        value = cause->m_intCauseValue;
      } else {
        const auto element = TextElement(elementIndex);
        if (!element) return pane;
        value = element->m_intVal1;
      }
      const auto cause = vocabulary.GetCause(value);
      if (!cause) return pane;
      pane.push_back({kBlue, FromDecoder(cause->strName) + " " + FormatHexDec(value) + ":\n" +
                                 FromDecoder(cause->strDescription)});
      return pane;
    }
    case 80:
    case 83:
    case 84:
    case 85:
    case 86:
    case 87:
    case 88:
    case 89:
    case 91:
    case 92:
    case 104:
    case 109:
    case 119:
    case 133:
    case 134:
    case 135:
    case 136:
    case 138:
    case 141:
    case 142:
      addKeyText();
      return pane;
    case 81:
    case 82: {
      addKeyText();
      // Keys 81 and 82 always read the text decoder's element, whatever DecodedFromHex says.
      const auto element = TextElement(elementIndex);
      if (!element || element->m_intVal1 <= 0) return pane;
      const auto operation = vocabulary.GetOperation(element->m_intVal1);
      if (!operation) return pane;
      // Key 81 uses the usual name and hex/dec block, while key 82 shows the operation's own
      // number in parentheses.
      if (key == 81) {
        AddValueBlock(pane, operation, element->m_intVal1);
      } else {
        pane.push_back({kBlack, "\n" + FromDecoder(operation->strName) + "  (" +
                                    FromDecoder(operation->strNr) + "):\n" +
                                    FromDecoder(operation->strDescription)});
      }
      return pane;
    }
    case 149: {
      const auto element = TextElement(elementIndex);
      if (!element || element->m_intVal1 <= 0) return pane;
      const auto error = vocabulary.GetError(element->m_intVal1);
      if (!error) return pane;
      // Without a string value the number is shown in hex and decimal; with one it is shown in
      // decimal inside parentheses.
      const QString number = element->m_strVal1.empty()
                                 ? FormatHexDec(element->m_intVal1) + ":"
                                 : "(" + QString::number(element->m_intVal1) + "):";
      pane.push_back({kBlue, FromDecoder(error->strName) + " " + number + "\n" +
                                 FromDecoder(error->strDescription)});
      return pane;
    }
    default:
      // These remaining keys get their key text only, and every other key leaves the pane empty.
      if (key == 10 || (key >= 12 && key <= 17) || (key >= 22 && key <= 31) || key == 34 ||
          key == 35) {
        addKeyText();
      }
      return pane;
  }
}

}  // namespace mirant::Dekoder
