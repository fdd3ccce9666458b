#pragma once

// The monitor's colours and font as the colours dialog edits them.

#include <QString>
#include <array>

#include "interfaces.h"
#include "terminal_state.h"

namespace mirant {

// One of the twelve samples: its frame, its option and "..." button, its
// caption and the record's field it edits.
struct ColourSample {
  const char* frame;
  const char* option;
  const char* button;
  const char* caption;
  Colour TerminalState::*field;
};

inline constexpr int kColourSampleCount = 12;
extern const std::array<ColourSample, kColourSampleCount> kColourSamples;

// What the dialog shows: the twelve text colours (in the order of
// kColourSamples), the common background and the monitor font.
struct ColourChoice {
  std::array<Colour, kColourSampleCount> colours{};
  Colour back = 0xFFFFFF;
  QString fontName;
  bool fontBold = false;
  bool fontItalic = false;
  float fontSize = 0;

  bool operator==(const ColourChoice&) const = default;
};

ColourChoice TakeColours(const TerminalState& state);

// The accept: the record takes the choice, and the monitor its background at
// once and its font for the box and for text written from now on.
void AcceptColours(const ColourChoice& choice, TerminalState& state, TerminalHost& host);

}  // namespace mirant
