// Seeds for the fuzz targets of the terminal's file readers, from the trace
// generator the terminal's tests load and run over (testing/tracegen):
//
//   make_file_seeds trace SEED_DIR   seeds of fuzz_trace_file: pieces of a
//                                    generated recording, each with a
//                                    selector octet, in the recording's
//                                    CR LF and in LF and CR line ends;
//   make_file_seeds rich SEED_DIR    seeds of fuzz_rich_text: the same lines
//                                    saved as a rich-text monitor, and the
//                                    plain rich text of a word processor.
//
// Every seed stays under 4096 octets, the fuzzer's default input bound; a
// trace seed holds a dozen lines, since every line is decoded twice.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <string>
#include <vector>

#include "trace_files.h"
#include "trace_generator.h"

namespace {

constexpr std::size_t kSeedBytes = 4000;
constexpr std::size_t kTraceSeedBytes = 1200;
constexpr int kMaxSeeds = 120;

bool Write(const QString& dir, const QByteArray& data) {
  const QString name = QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex();
  QFile file(QDir(dir).filePath(name));
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The recording's lines, in pieces of whole lines under the bound.
std::vector<std::string> Pieces(const std::string& recording, std::size_t bound) {
  std::vector<std::string> pieces;
  std::string piece;
  std::size_t start = 0;
  while (start < recording.size()) {
    std::size_t end = recording.find('\n', start);
    end = end == std::string::npos ? recording.size() : end + 1;
    const std::string line = recording.substr(start, end - start);
    start = end;
    if (!piece.empty() && piece.size() + line.size() > bound) {
      pieces.push_back(piece);
      piece.clear();
    }
    if (line.size() <= bound) piece += line;
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

std::string WithLineEnds(std::string text, const std::string& end) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "\r\n") == 0) {
      out += end;
      ++at;
    } else {
      out += text[at];
    }
  }
  return out;
}

int TraceSeeds(const QString& dir, const kito::tracegen::GeneratedTrace& trace) {
  int count = 0;
  const std::vector<std::string> pieces = Pieces(trace.recording, kTraceSeedBytes);
  for (std::size_t i = 0; i < pieces.size() && count < kMaxSeeds; ++i) {
    // The selector cycles through the piece sizes, the line bound, the hex
    // mode, the listings and the selection.
    const char selector = static_cast<char>(i * 37 % 64);
    const std::string ends[] = {"\r\n", "\n", "\r"};
    const std::string bytes = WithLineEnds(pieces[i], ends[i % 3]);
    if (!Write(dir, QByteArray(1, selector) + QByteArray::fromStdString(bytes))) return -1;
    ++count;
  }
  return count;
}

int RichSeeds(const QString& dir, const kito::tracegen::GeneratedTrace& trace) {
  int count = 0;
  std::vector<mirant::TextRun> runs;
  qsizetype size = 0;
  auto flush = [&] {
    if (runs.empty()) return true;
    const QByteArray rtf = mirant::WriteRtf(runs, {"Courier New", 10, count % 2 == 1, false});
    runs.clear();
    size = 0;
    if (rtf.size() >= static_cast<qsizetype>(kSeedBytes)) return true;
    if (!Write(dir, QByteArray(1, 0) + rtf)) return false;
    ++count;
    return true;
  };
  for (const auto& run : trace.monitor) {
    if (count >= kMaxSeeds) break;
    if (size + run.text.size() * 2 > static_cast<qsizetype>(kSeedBytes) / 2 && !flush()) return -1;
    mirant::AppendRun(runs, run.colour, run.text);
    size += run.text.size() * 2;
  }
  if (!flush()) return -1;
  if (!Write(dir,
             QByteArray(1, 0) + QByteArray::fromStdString(kito::tracegen::WordProcessorRtf()))) {
    return -1;
  }
  ++count;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc == 3 ? argv[1] : "";
  if (kind != "trace" && kind != "rich") {
    std::fprintf(stderr, "usage: make_file_seeds trace|rich SEED_DIR\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(dir);
  const auto trace = kito::tracegen::GenerateTrace({.lines = 4000, .seed = 3});
  const int count = kind == "trace" ? TraceSeeds(dir, trace) : RichSeeds(dir, trace);
  if (count < 0) {
    std::fprintf(stderr, "make_file_seeds: cannot write into %s\n", argv[2]);
    return 1;
  }
  std::printf("%d seeds in %s\n", count, argv[2]);
  return 0;
}
