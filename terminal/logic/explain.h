#pragma once

#include <QString>
#include <memory>

#include "vertical.h"

namespace tabrix {
class ClsStates;
}

// The field explanation: what a line of the vertical listing means, and the
// name and meaning of the value the decoded frame carries there.

namespace mirant::Dekoder {

// The first key-table row (in table order) whose name ends the label, case
// ignored; 0 when none.
qint16 FindKeyNumber(const QString& label);
// How many times the label that heads every information element occurs in
// the text's first `length` characters: the element a line belongs to.
qint16 CountKeyOccurrences(const QString& text, qint32 length);
// The call state of that number, or none.
std::shared_ptr<tabrix::ClsStates> FindCallState(qint16 number);
// The description pane's text for a clicked line of the vertical listing,
// read from the decoder that made the listing (see DecodedFromHex).
PaneText ExplainField(const QString& line, qint16 elementIndex);

}  // namespace mirant::Dekoder
