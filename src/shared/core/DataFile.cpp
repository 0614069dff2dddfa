/*
 * Reads an old line-based data file into a vector of lines once, at construction, and answers
 * every lookup by scanning that vector. SectionLines finds the range of lines a section covers,
 * and ReadString and ReadSection search that range. ValueExists, ReadInteger and ReadBool go
 * through ReadString with a token default, so a missing key can be told apart from any stored
 * value. IsOldDataFileOf applies the same section rules to a whole text in a single pass.
 */
#include "shared/core/DataFile.h"

#include "platform/core/TextCodec.h"

#include <stdexcept>
#include <unordered_set>

#include "shared/core/FileFunctions.h"
#include "shared/core/StringFunctions.h"

namespace {

constexpr const char* kDefaultToken = "{DefaultToken}";

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TDataFile::TDataFile(const std::string& fileName) : fileName_(fileName) {
  // A missing file leaves no lines, so every read returns its default.
  if (!FileExists(fileName)) return;
  if (!LoadTextLines(fileName, lines_))
    throw std::runtime_error("Unable to read the file " + tavrel::ShownPath(fileName) + ".");
}

TDataFile::TDataFile(const std::string& fileName, const std::string& text)
    : fileName_(fileName), lines_(TextLines(text)) {}

bool IsOldDataFile(const std::string& text) {
  // No file name is needed: only the given text is parsed.
  return TDataFile("", text).ValueExists("FileInfo", "Version");
}

bool IsOldDataFileOf(const std::string& text, const OldFileMarks& marks) {
  if (!IsOldDataFile(text)) return false;
  // A section runs from the first header line that names it to the next
  // empty line, so the sections open at a line are those whose first header
  // came after the last empty line.
  std::unordered_set<std::string> named;
  std::vector<const std::vector<std::string>*> open;
  for (const std::string& line : TextLines(text)) {
    if (line.empty()) {
      open.clear();
      continue;
    }
    if (line[0] == '[') {
      const size_t close = line.find(']');
      if (close != std::string::npos) {
        const auto mark = marks.find(line.substr(1, close - 1));
        // Only a section's first header opens it, as in SectionLines; a repeated header is
        // skipped.
        if (mark != marks.end() && named.insert(mark->first).second) open.push_back(&mark->second);
      }
      continue;
    }
    for (const std::vector<std::string>* keys : open)
      for (const std::string& key : *keys)
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=')
          return true;
  }
  return false;
}

std::pair<size_t, size_t> TDataFile::SectionLines(const std::string& section) const {
  // The header is matched as a prefix, so a line "[A]x" also opens section "A".
  const std::string header = "[" + section + "]";
  size_t first = 0;
  while (first < lines_.size() && !StartsWith(lines_[first], header)) ++first;
  // The range starts at the header line itself. An absent section gives first == last == size, an
  // empty range.
  size_t last = first;
  while (last < lines_.size() && !lines_[last].empty()) ++last;
  return {first, last};
}

std::string TDataFile::ReadString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const {
  const std::string keyPrefix = key + "=";
  const auto [first, last] = SectionLines(section);
  for (size_t i = first; i < last; ++i) {
    // The first matching line wins, and each "{ReturnToken}" in its value becomes CR LF.
    if (StartsWith(lines_[i], keyPrefix))
      return ReplaceAll("{ReturnToken}", "\r\n", lines_[i].substr(keyPrefix.size()));
  }
  return defaultValue;
}

std::unordered_map<std::string, std::string> TDataFile::ReadSection(
    const std::string& section) const {
  std::unordered_map<std::string, std::string> keys;
  const auto [first, last] = SectionLines(section);
  for (size_t i = first; i < last; ++i) {
    const auto eq = lines_[i].find('=');
    if (eq == std::string::npos) continue;
    // emplace keeps the first value of a repeated key, as ReadString does.
    keys.emplace(lines_[i].substr(0, eq),
                 ReplaceAll("{ReturnToken}", "\r\n", lines_[i].substr(eq + 1)));
  }
  return keys;
}

bool TDataFile::ValueExists(const std::string& section, const std::string& key) const {
  return ReadString(section, key, kDefaultToken) != kDefaultToken;
}

int TDataFile::ReadInteger(const std::string& section, const std::string& key,
                           int defaultValue) const {
  const std::string s = ReadString(section, key, kDefaultToken);
  if (s == kDefaultToken) return defaultValue;
  int value = 0;
  // A value that StrToIntStrict rejects also gives the default.
  return StrToIntStrict(s, value) ? value : defaultValue;
}

bool TDataFile::ReadBool(const std::string& section, const std::string& key,
                         bool defaultValue) const {
  const std::string s = ReadString(section, key, kDefaultToken);
  if (s == kDefaultToken) return defaultValue;
  // Only exactly "1" is true; "true" or "01" read as false.
  return s == "1";
}
