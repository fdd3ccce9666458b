#include "service/dictionary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace tabrix {

namespace {

// Reads a whole file; empty when it was read, else what went wrong. Only a
// regular file is opened: a folder holds no text, and opening a FIFO or a
// device could wait for good.
std::string ReadFile(const std::string& path, std::string& out) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return "cannot read " + path;
  if (!std::filesystem::is_regular_file(status))
    return "cannot read " + path + ": not a regular file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return "cannot read " + path;
  out = buffer.str();
  return {};
}

// The number of the first line that is not valid UTF-8 (overlong forms,
// surrogates and values above U+10FFFF are not), 0 when all are.
std::size_t FirstLineNotUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // ASCII eight characters at a time.
    std::uint64_t eight;
    if (text.size() - i >= 8 &&
        (std::memcpy(&eight, text.data() + i, 8), (eight & 0x8080808080808080u) == 0)) {
      i += 8;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t value = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2, value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3, value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4, value = c & 0x07;
    }
    bool valid = length != 0 && text.size() - i >= length;
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      value = (value << 6) | (next & 0x3F);
    }
    valid = valid && !(length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) &&
            !(length == 4 && (value < 0x10000 || value > 0x10FFFF));
    if (!valid)
      return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + i, '\n'));
    i += length;
  }
  return 0;
}

// Undoes the \t, \n and \\ escapes of one field; false on a stray backslash.
bool Unescape(std::string_view field, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == field.size()) return false;
    switch (field[i]) {
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        return false;
    }
  }
  return true;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace

std::string Dictionary::ParseTrl(std::string_view text) {
  std::string problem;
  std::size_t lineNo = 0;
  std::size_t pos = 0;
  if (text.starts_with("\xEF\xBB\xBF")) pos = 3;  // a byte-order mark is no part of the first key
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    auto fields = SplitTabs(line);
    std::string german, english;
    auto fail = [&](const char* why) {
      if (problem.empty()) problem = "line " + std::to_string(lineNo) + ": " + why;
    };
    if (fields.size() != 3 || fields[0].empty()) {
      fail("expected a key, a German and an English text separated by tabs");
      continue;
    }
    if (!Unescape(fields[1], german) || !Unescape(fields[2], english)) {
      fail("bad escape (only \\t, \\n and \\\\ are known)");
      continue;
    }
    if (!texts_.emplace(std::string(fields[0]), std::vector<std::string>{german, english}).second)
      fail("key defined twice");
  }
  return problem;
}

std::shared_ptr<const Dictionary> Dictionary::Open(const std::string& folder,
                                                   const std::string& name, std::string& error) {
  auto dict = std::make_shared<Dictionary>();
  error.clear();
  const std::string base = folder + "/" + name;
  dict->trl_path_ = base + ".trl";

  std::string content;
  if (std::string problem = ReadFile(base + ".loc", content); !problem.empty()) {
    error = problem;
  } else if (content.substr(0, content.find_first_of("\r\n")) != "1") {
    error = base + ".loc: unknown dictionary format version";
  }

  if (std::string problem = ReadFile(base + ".lng", content); problem.empty()) {
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.empty() || line[0] == '#') continue;
      try {
        dict->languages_.push_back(std::stoi(line));
      } catch (...) {
        if (error.empty()) error = base + ".lng: bad language line \"" + line + "\"";
      }
    }
  } else if (error.empty()) {
    error = problem;
  }

  if (std::string problem = ReadFile(dict->trl_path_, content); !problem.empty()) {
    if (error.empty()) error = problem;
    return dict;
  }
  // A dictionary that holds nothing, or text in another encoding (a Latin-1
  // file would give garbled texts), is not used: lookups answer with keys.
  if (content.empty()) {
    if (error.empty()) error = dict->trl_path_ + ": the file is empty";
    return dict;
  }
  if (const std::size_t line = FirstLineNotUtf8(content); line != 0) {
    if (error.empty())
      error = dict->trl_path_ + ": line " + std::to_string(line) + ": not UTF-8 text";
    return dict;
  }
  std::string problem = dict->ParseTrl(content);
  if (!problem.empty() && error.empty()) error = dict->trl_path_ + ": " + problem;
  return dict;
}

const std::string* Dictionary::Text(std::string_view key, int language) const {
  if (language < kGerman || language > kEnglish) return nullptr;
  auto it = texts_.find(std::string(key));
  if (it == texts_.end()) return nullptr;
  const std::string& text = it->second[static_cast<std::size_t>(language - 1)];
  return text.empty() ? nullptr : &text;  // an empty entry is a gap, not a text
}

std::shared_ptr<const Dictionary> OpenDictionaryCached(const std::string& folder,
                                                       const std::string& name,
                                                       std::string& error) {
  struct Entry {
    std::shared_ptr<const Dictionary> dict;
    std::string error;
  };
  static std::mutex mutex;
  static std::map<std::string, Entry> cache;
  const std::string key = folder + "\n" + name;
  {
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end()) {
      error = it->second.error;
      return it->second.dict;
    }
  }
  // Read without the lock, so that a slow file system holds up no other
  // thread; when two threads read at once, the first one's dictionary stays.
  Entry entry;
  entry.dict = Dictionary::Open(folder, name, entry.error);
  std::lock_guard lock(mutex);
  const auto it = cache.emplace(key, std::move(entry)).first;
  error = it->second.error;
  return it->second.dict;
}

}  // namespace tabrix
