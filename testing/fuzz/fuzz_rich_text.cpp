// libFuzzer target over the terminal's rich-text reader ("Trace &laden" of a
// saved monitor) and its writer ("Monitor &speichern").
//
// Input: one selector octet, then the data.
// - Bit 0 clear: the data is a file to read. Reading must not crash, read
//   in small pieces it must give what it gives read whole, and when the
//   reader takes the file, the runs it gives, written and read back, are the
//   same runs.
// - Bit 0 set: the data describes runs, each as three colour octets, a
//   length octet n and n characters of two octets each (UTF-16, low octet
//   first; any code unit, controls and lone surrogates included). Written
//   and read back they are the same runs.
// Bits 1 to 3 choose the monitor font's bold, italic and size, which the
// writer puts in front of the text.
//
// A round trip that differs aborts with both run lists on stderr. The seeds
// are the rich-text files of make-file-seeds.

#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "trace_files.h"

namespace {

void Print(const char* what, const std::vector<mirant::TextRun>& runs) {
  std::fprintf(stderr, "%s: %zu runs\n", what, runs.size());
  for (const auto& run : runs) {
    std::fprintf(stderr, "  colour %06x, %lld characters:", static_cast<unsigned>(run.colour),
                 static_cast<long long>(run.text.size()));
    for (const QChar c : run.text)
      std::fprintf(stderr, " %04x", static_cast<unsigned>(c.unicode()));
    std::fprintf(stderr, "\n");
  }
}

void CheckRoundTrip(const std::vector<mirant::TextRun>& runs, const mirant::MonitorFont& font) {
  const QByteArray written = mirant::WriteRtf(runs, font);
  const mirant::RtfContent back = mirant::ReadRtf(written);
  if (back.error.IsEmpty() && back.runs == runs) return;
  std::fprintf(stderr, "==fuzz== written and read back, the runs differ (%s)\n",
               back.error.key.toLocal8Bit().constData());
  Print("written", runs);
  Print("read back", back.runs);
  std::fprintf(stderr, "file:\n%s\n", written.constData());
  std::abort();
}

// The file read in small pieces (as "Trace &laden" reads it) gives what it
// gives read whole.
void CheckPieces(const QByteArray& file, const mirant::RtfContent& whole) {
  const qsizetype piece = 1 + file.size() % 13;
  mirant::RtfStream stream(file.size());
  std::vector<mirant::TextRun> runs;
  bool read = true;
  for (qsizetype at = 0; read && at < file.size(); at += piece) {
    read = stream.Feed(QByteArrayView(file).sliced(at, std::min(piece, file.size() - at)));
    for (const auto& run : stream.TakeRuns()) mirant::AppendRun(runs, run.colour, run.text);
  }
  if (read) read = stream.Finish();
  for (const auto& run : stream.TakeRuns()) mirant::AppendRun(runs, run.colour, run.text);
  const mirant::Reason error = read ? mirant::Reason() : stream.Error();
  if (error == whole.error && (!read || runs == whole.runs)) return;
  std::fprintf(stderr, "==fuzz== read in pieces of %lld, not as read whole: %s %s / %s %s\n",
               static_cast<long long>(piece), error.key.toLocal8Bit().constData(),
               error.args.join(' ').toLocal8Bit().constData(),
               whole.error.key.toLocal8Bit().constData(),
               whole.error.args.join(' ').toLocal8Bit().constData());
  Print("whole", whole.runs);
  Print("in pieces", runs);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const mirant::MonitorFont font{"Courier New", static_cast<float>((selector >> 3) & 0x1F),
                                 (selector & 0x02) != 0, (selector & 0x04) != 0};
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const std::size_t length = size - 1;
  if ((selector & 0x01) == 0) {
    const QByteArray file(bytes, static_cast<qsizetype>(length));
    const mirant::RtfContent content = mirant::ReadRtf(file);
    CheckPieces(file, content);
    if (content.error.IsEmpty()) CheckRoundTrip(content.runs, font);
    return 0;
  }
  std::vector<mirant::TextRun> runs;
  std::size_t at = 0;
  while (at + 4 <= length) {
    const auto octet = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const mirant::Colour colour = octet(at) | octet(at + 1) << 8 | octet(at + 2) << 16;
    const std::size_t n = octet(at + 3);
    at += 4;
    QString text;
    for (std::size_t i = 0; i < n && at + 2 <= length; ++i, at += 2) {
      text += QChar(static_cast<char16_t>(octet(at) | octet(at + 1) << 8));
    }
    mirant::AppendRun(runs, colour, text);
  }
  CheckRoundTrip(runs, font);
  return 0;
}
