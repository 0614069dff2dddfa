/*
 * Builds the key by walking the shown text once: a valid character reference counts as the
 * character it stands for, and every other byte is read as Windows-1252. Characters that show
 * nothing are dropped, and blanks are folded. The result is put in normal form C, and Windows-1252
 * letters are lowered when case is ignored.
 */
#include "pairo/core/LookAlike.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/TextCodec.h"
#include "shared/core/StringFunctions.h"

namespace pairo {

namespace {

// A character reference at s[i] ("&#233;", "&#xE9;", or one of the names
// the shown text writes); its code point and length.
bool ReferenceAt(const std::string& s, size_t i, char32_t& u, size_t& length) {
  // A reference is short: the search for its end stops soon, so that text
  // full of "&" costs no more than its length.
  const size_t end = std::min(s.size(), i + 11);
  // The end is at most i + 11, so the body is at most nine characters and eight hex digits cannot
  // overflow before the range check.
  size_t semi = i + 1;
  while (semi < end && s[semi] != ';') ++semi;
  // With no ';' close enough, the '&' is taken as a plain character.
  if (semi >= end) return false;
  const std::string body = s.substr(i + 1, semi - i - 1);
  length = semi - i + 1;
  // "#233" reads as decimal 233 and "#xE9" as hex 0xE9, which is also 233; any other character
  // refuses the whole reference.
  if (body.size() >= 2 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    unsigned long v = 0;
    for (char ch : digits) {
      int n;
      if (ch >= '0' && ch <= '9') n = ch - '0';
      else if (hex && ch >= 'a' && ch <= 'f') n = ch - 'a' + 10;
      else if (hex && ch >= 'A' && ch <= 'F') n = ch - 'A' + 10;
      else return false;
      v = v * (hex ? 16 : 10) + static_cast<unsigned long>(n);
    }
    // Zero and values past the last code point are refused, so the '&' stays literal.
    if (v == 0 || v > 0x10FFFF) return false;
    u = static_cast<char32_t>(v);
    return true;
  }
  static const std::unordered_map<std::string, char32_t> names = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  const auto it = names.find(body);
  if (it == names.end()) return false;
  u = it->second;
  return true;
}

}  // namespace

std::u32string LookAlikeKey(const std::string& shown, bool ignoreCase) {
  std::u32string chars;
  chars.reserve(shown.size());
  // A blank is kept pending and becomes one space only before a later visible character, so "
  // a\t\tb " gives "a b".
  bool blank = false;
  for (size_t i = 0; i < shown.size();) {
    char32_t c;
    size_t length = 1;
    if (shown[i] != '&' || !ReferenceAt(shown, i, c, length)) {
      c = tavrel::Win1252ToUnicode(static_cast<unsigned char>(shown[i]));
      length = 1;
    }
    i += length;
    if (tavrel::CountsForNothing(c)) continue;
    if (tavrel::ShowsAsBlank(c)) {
      blank = true;
      continue;
    }
    if (blank && !chars.empty()) chars += U' ';
    blank = false;
    chars += c;
  }
  // Normalising after the walk lets a base letter and its combining marks compose.
  std::u32string key = tavrel::NfcForm(chars);
  if (ignoreCase) {
    for (char32_t& c : key) {
      // Only characters Windows-1252 can hold are lowered; the rest keep their case.
      const int b = tavrel::UnicodeToWin1252(c);
      if (b >= 0)
        c = tavrel::Win1252ToUnicode(static_cast<unsigned char>(LowerCase1252(static_cast<char>(b))));
    }
  }
  return key;
}

}  // namespace pairo
