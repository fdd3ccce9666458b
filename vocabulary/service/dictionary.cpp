#include "service/dictionary.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace tabrix {

namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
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
  if (!ReadFile(base + ".loc", content)) {
    error = "cannot read " + base + ".loc";
  } else if (content.substr(0, content.find_first_of("\r\n")) != "1") {
    error = base + ".loc: unknown dictionary format version";
  }

  if (ReadFile(base + ".lng", content)) {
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
    error = "cannot read " + base + ".lng";
  }

  if (!ReadFile(dict->trl_path_, content)) {
    if (error.empty()) error = "cannot read " + dict->trl_path_;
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
  std::lock_guard lock(mutex);
  const std::string key = folder + "\n" + name;
  auto it = cache.find(key);
  if (it == cache.end()) {
    Entry entry;
    entry.dict = Dictionary::Open(folder, name, entry.error);
    it = cache.emplace(key, std::move(entry)).first;
  }
  error = it->second.error;
  return it->second.dict;
}

}  // namespace tabrix
