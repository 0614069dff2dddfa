/*
 * Converts and searches Windows-1252 text for HTML and JavaScript output. High bytes become HTML
 * entities or %-escapes through three 128-entry tables, each read by TableText. JavaScript strings
 * are built quoted and cut into chunks, and template sections and marked blocks are cut out. Case
 * is folded either in ASCII only or through the Windows-1252 letter pairs of UpperForm and
 * LowerForm. PosFrom and the routines built on it count positions from 1, with 0 for not found.
 * ProcessTemplateSection removes sections through SplitText, which holds the text as a finished
 * part plus the unread rest of the source, so no removal copies the whole text.
 */
#include "shared/core/StringFunctions.h"

#include <climits>
#include <cstdint>

#include "platform/core/TextCodec.h"

namespace {

constexpr char CR = '\r';
constexpr const char* CRLF = "\r\n";

// HTML texts of the characters 128..255.  The euro sign has no named entity
// in HTML 4, so it goes out as its Unicode reference; 129 is undefined in
// Windows-1252 and has no text.
constexpr const char* kEntityTable[128] = {
    "&#8364;", "", "&#130;", "&#131;", "&#132;", "&#133;", "&#134;", "&#135;",  // 128
    "&#136;", "&#137;", "&#138;", "&#139;", "&#140;", "&#141;", "&#142;", "&#143;",  // 136
    "&#144;", "&#145;", "&#146;", "&#147;", "&#148;", "&#149;", "&#150;", "&#151;",  // 144
    "&#152;", "&trade;", "&#154;", "&#155;", "&#156;", "&#157;", "&#158;", "&#159;",  // 152
    "&#160;", "&#161;", "&#162;", "&#163;", "&#164;", "&#165;", "&#166;", "&#167;",  // 160
    "&#168;", "&copy;", "&#170;", "&#171;", "&#172;", "&#173;", "&reg;", "&#175;",  // 168
    "&#176;", "&#177;", "&#178;", "&#179;", "&#180;", "&#181;", "&#182;", "&#183;",  // 176
    "&#184;", "&#185;", "&#186;", "&#187;", "&#188;", "&#189;", "&#190;", "&#191;",  // 184
    "&Agrave;", "&Aacute;", "&Acirc;", "&Atilde;", "&Auml;", "&Aring;", "&AElig;", "&Ccedil;",  // 192
    "&Egrave;", "&Eacute;", "&Ecirc;", "&Euml;", "&Igrave;", "&Iacute;", "&Icirc;", "&Iuml;",  // 200
    "&ETH;", "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;", "&Otilde;", "&Ouml;", "&#215;",  // 208
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;", "&Uuml;", "&Yacute;", "&THORN;", "&szlig;",  // 216
    "&agrave;", "&aacute;", "&acirc;", "&atilde;", "&auml;", "&aring;", "&aelig;", "&ccedil;",  // 224
    "&egrave;", "&eacute;", "&ecirc;", "&euml;", "&igrave;", "&iacute;", "&icirc;", "&iuml;",  // 232
    "&eth;", "&ntilde;", "&ograve;", "&oacute;", "&ocirc;", "&otilde;", "&ouml;", "&#247;",  // 240
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;", "&uuml;", "&yacute;", "&thorn;", "&yuml;",  // 248
};

// URL escapes of the characters 128..255 in the Windows character set.
constexpr const char* kPercentTable[128] = {
    "%80", "%81", "%82", "%83", "%84", "%85", "%86", "%87",  // 128
    "%88", "%89", "%8A", "%8B", "%8C", "%8D", "%8E", "%8F",  // 136
    "%90", "%91", "%92", "%93", "%94", "%95", "%96", "%97",  // 144
    "%98", "%99", "%9A", "%9B", "%9C", "%9D", "%9E", "%9F",  // 152
    "%A0", "%A1", "%A2", "%A3", "%A4", "%A5", "%A6", "%A7",  // 160
    "%A8", "%A9", "%AA", "%AB", "%AC", "%AD", "%AE", "%AF",  // 168
    "%B0", "%B1", "%B2", "%B3", "%B4", "%B5", "%B6", "%B7",  // 176
    "%B8", "%B9", "%BA", "%BB", "%BC", "%BD", "%BE", "%BF",  // 184
    "%C0", "%C1", "%C2", "%C3", "%C4", "%C5", "%C6", "%C7",  // 192
    "%C8", "%C9", "%CA", "%CB", "%CC", "%CD", "%CE", "%CF",  // 200
    "%D0", "%D1", "%D2", "%D3", "%D4", "%D5", "%D6", "%D7",  // 208
    "%D8", "%D9", "%DA", "%DB", "%DC", "%DD", "%DE", "%DF",  // 216
    "%E0", "%E1", "%E2", "%E3", "%E4", "%E5", "%E6", "%E7",  // 224
    "%E8", "%E9", "%EA", "%EB", "%EC", "%ED", "%EE", "%EF",  // 232
    "%F0", "%F1", "%F2", "%F3", "%F4", "%F5", "%F6", "%F7",  // 240
    "%F8", "%F9", "%FA", "%FB", "%FC", "%FD", "%FE", "%FF",  // 248
};

// URL escapes of the characters 128..255 for Macintosh browsers: the Mac OS
// Roman byte of the same character.  Characters Mac OS Roman lacks go out as
// %DB, the soft hyphen as an en dash (%D0); the no-break space and the degree
// sign follow the pages' long-standing %DB and %BC.
constexpr const char* kMacTable[128] = {
    "%DB", "%DB", "%E2", "%C4", "%E3", "%C9", "%A0", "%E0",  // 128
    "%F6", "%E4", "%DB", "%DC", "%CE", "%DB", "%DB", "%DB",  // 136
    "%DB", "%D4", "%D5", "%D2", "%D3", "%A5", "%D0", "%D1",  // 144
    "%F7", "%AA", "%DB", "%DD", "%CF", "%DB", "%DB", "%D9",  // 152
    "%DB", "%C1", "%A2", "%A3", "%DB", "%B4", "%DB", "%A4",  // 160
    "%AC", "%A9", "%BB", "%C7", "%C2", "%D0", "%A8", "%F8",  // 168
    "%BC", "%B1", "%DB", "%DB", "%AB", "%B5", "%A6", "%E1",  // 176
    "%FC", "%DB", "%BC", "%C8", "%DB", "%DB", "%DB", "%C0",  // 184
    "%CB", "%E7", "%E5", "%CC", "%80", "%81", "%AE", "%82",  // 192
    "%E9", "%83", "%E6", "%E8", "%ED", "%EA", "%EB", "%EC",  // 200
    "%DB", "%84", "%F1", "%EE", "%EF", "%CD", "%85", "%DB",  // 208
    "%AF", "%F4", "%F2", "%F3", "%86", "%DB", "%DB", "%A7",  // 216
    "%88", "%87", "%89", "%8B", "%8A", "%8C", "%BE", "%8D",  // 224
    "%8F", "%8E", "%90", "%91", "%93", "%92", "%94", "%95",  // 232
    "%DB", "%96", "%98", "%97", "%99", "%9B", "%9A", "%D6",  // 240
    "%BF", "%9D", "%9C", "%9E", "%9F", "%DB", "%DB", "%D8",  // 248
};

// Empty for any code outside 128..255, so callers may pass any int; inside that range it is the
// table's entry at code - 128.
std::string TableText(const char* const (&table)[128], int code) {
  if (code < 128 || code > 255) return {};
  return table[code - 128];
}

// Windows-1252 case pairs: 192-214/216-222 with 224-246/248-254, and the
// four pairs in the 128-159 block.
int UpperForm(int c) {
  // Lower letters 224..246 and 248..254 lie 32 above their capitals; 247 and 255 fall outside
  // these ranges, and 255 is paired by the switch instead.
  if ((c >= 224 && c <= 246) || (c >= 248 && c <= 254)) return c - 32;
  switch (c) {
    case 154: return 138;
    case 156: return 140;
    case 158: return 142;
    case 255: return 159;
    default: return c;
  }
}

// Mirror of UpperForm: each pair it maps up is mapped back down here, so LowerForm(UpperForm(c))
// == c for every letter of those pairs.
int LowerForm(int c) {
  if ((c >= 192 && c <= 214) || (c >= 216 && c <= 222)) return c + 32;
  switch (c) {
    case 138: return 154;
    case 140: return 156;
    case 142: return 158;
    case 159: return 255;
    default: return c;
  }
}

// Copies s, replacing each byte above 127 with its table text. With escapePercent a literal '%'
// becomes %25, so it cannot be read as the start of one of the added escapes. The reserve is only
// a guess of a quarter more; longer output just grows the string.
std::string HighCharsThrough(const char* const (&table)[128], const std::string& s,
                             bool escapePercent) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  for (unsigned char c : s) {
    if (c > 127)
      out += table[c - 128];
    else if (escapePercent && c == '%')
      out += "%25";
    else
      out += static_cast<char>(c);
  }
  return out;
}

// Every byte up to 32 counts as blank: the space and all control characters, NUL and tab included;
// bytes above 127 are never trimmed.
bool IsTrimmed(unsigned char c) { return c <= 32; }

// Searches a text that is held as a finished prefix plus the unread part of
// a source string, without joining the two.  The section remover works on it
// so that it touches every character a bounded number of times.
class SplitText {
 public:
  // Keeps only a pointer to source, so source must outlive the object; nothing is copied until
  // Remove needs a joined copy.
  explicit SplitText(const std::string& source) : in_(&source) {}

  // Length of the finished part; positions given to Find and Remove are counted in the joined
  // text, finished part first.
  size_t DoneSize() const { return out_.size(); }

  // First occurrence of pat (searched in slot 0 or 1, each with its own
  // remembered result) at or after the position from.  Callers never start
  // more than a marker's length before the end of the finished part, so the
  // character-wise check across the seam stays short.
  size_t Find(int slot, const std::string& pat, size_t from) {
    // A position before done may begin a match that runs on into the unread part, so each such
    // position is tried one by one with MatchesAt.
    const size_t done = out_.size();
    for (size_t st = from; st < done; ++st)
      if (MatchesAt(pat, st)) return st;
    // x is from as a source position; a from below done means the unread part is searched from its
    // start.
    const size_t x = pos_ + (from > done ? from - done : 0);
    Cache& c = cache_[slot];
    // A remembered search from c.from found nothing before c.hit, so for any x between c.from and
    // c.hit (or any later x when nothing was found) the answer stands and no search runs. Example:
    // a search from 10 that hit 40 answers a later call from 25 with 40.
    if (!(c.valid && x >= c.from && (c.hit == std::string::npos || c.hit >= x))) {
      c.valid = true;
      c.from = x;
      c.hit = in_->find(pat, x);
    }
    // Maps the source position back into the joined text: done plus how far past pos_ it lies.
    return c.hit == std::string::npos ? std::string::npos : done + (c.hit - pos_);
  }

  // Drops the range [p, e).
  void Remove(size_t p, size_t e) {
    const size_t done = out_.size();
    if (e <= done) {
      // The range ends inside the finished part (only possible with odd tags):
      // go on from a joined copy of what follows.
      std::string rest = out_.substr(e);
      // rest is built before owned_ is overwritten, so this also works when in_ already points at
      // owned_.
      rest.append(*in_, pos_, std::string::npos);
      owned_ = std::move(rest);
      in_ = &owned_;
      pos_ = 0;
      out_.resize(p);
      // Cached hits are positions in the old source, so both caches are dropped.
      cache_[0].valid = cache_[1].valid = false;
      return;
    }
    // ePos is e as a source position; the cut ends past the seam, so the source stays and only
    // pos_ moves.
    const size_t ePos = pos_ + (e - done);
    // A range that starts inside the finished part cuts it back to p; otherwise the unread text
    // before p moves into the finished part.
    if (p <= done)
      out_.resize(p);
    else
      out_.append(*in_, pos_, p - done);
    pos_ = ePos;
  }

  // Joins the rest of the source and hands out the finished text; out_ is moved out, so the object
  // is used up.
  std::string Finish() {
    out_.append(*in_, pos_, std::string::npos);
    return std::move(out_);
  }

 private:
  // One remembered search per slot: from is the source position it started at, and hit is the
  // first match found or npos.
  struct Cache {
    bool valid = false;
    size_t from = 0;
    size_t hit = std::string::npos;
  };

  bool MatchesAt(const std::string& pat, size_t st) const {
    const size_t done = out_.size();
    for (size_t j = 0; j < pat.size(); ++j) {
      const size_t v = st + j;
      char ch;
      if (v < done) {
        ch = out_[v];
      } else {
        const size_t i = pos_ + (v - done);
        // A pattern that runs past the end of the text is no match.
        if (i >= in_->size()) return false;
        ch = (*in_)[i];
      }
      if (ch != pat[j]) return false;
    }
    return true;
  }

  // out_ is the finished prefix; owned_ holds a joined copy once Remove has made one; in_ points
  // at the caller's string or at owned_; pos_ is where its unread part begins.
  std::string out_;
  std::string owned_;
  const std::string* in_;
  size_t pos_ = 0;
  Cache cache_[2];
};

}  // namespace

// Single lookups into the three tables; codes outside 128..255 give "", and so does 129 in the
// entity table.
std::string EntityTableText(int code) { return TableText(kEntityTable, code); }
std::string PercentTableText(int code) { return TableText(kPercentTable, code); }
std::string MacTableText(int code) { return TableText(kMacTable, code); }

// 1-based search: offset 1 is the first character, and 0 means not found, also for an empty
// pattern or text or an offset outside 1..size. Example: PosFrom("b", "abcb", 3) searches from
// index 2, finds index 3 and returns 4.
int PosFrom(const std::string& subStr, const std::string& s, int offset) {
  if (subStr.empty() || s.empty() || offset < 1 || static_cast<size_t>(offset) > s.size())
    return 0;
  const size_t p = s.find(subStr, static_cast<size_t>(offset) - 1);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

std::string HighCharsToEntities(const std::string& s) {
  return HighCharsThrough(kEntityTable, s, false);
}

std::string HighCharsToEscapes(const std::string& s) {
  return HighCharsThrough(kPercentTable, s, true);
}

std::string HighCharsToMacEscapes(const std::string& s) {
  return HighCharsThrough(kMacTable, s, true);
}

// Builds two parallel JavaScript arrays: CharList holds the %-escape and EscapeList the entity of
// each distinct byte above 127 in s, each byte followed by its other-case partner. Example: byte
// 233 alone gives index 0 for 233 and index 1 for UpperForm(233), which is 201.
std::string MakeCharListScript(const std::string& s) {
  if (s.empty()) return {};
  std::string cl = "CharList = new Array();\r\n";
  std::string el = "EscapeList = new Array();\r\n";
  int n = 0;
  bool seen[256] = {};
  auto pair = [&](int x) {
    const std::string index = std::to_string(n);
    cl += "CharList[" + index + "]='" + PercentTableText(x) + "';" + CRLF;
    el += "EscapeList[" + index + "]='" + EntityTableText(x) + "';" + CRLF;
    ++n;
  };
  for (unsigned char c : s) {
    if (c <= 127 || seen[c]) continue;
    seen[c] = true;
    pair(c);
    if (UpperForm(c) != c) pair(UpperForm(c));
    if (LowerForm(c) != c) pair(LowerForm(c));
  }
  // The unescape loop is written only when an entry exists, and decodes each %-escape in the
  // browser. EscapeList's header is returned even for text without high bytes.
  if (n > 0) {
    cl += CRLF;
    cl += "for (var i=0; i<CharList.length; i++){CharList[i] = unescape(CharList[i])}";
  }
  return cl + CRLF + el;
}

// Each CR becomes "<BR>\r" and the LF after it stays, so CR LF turns into <BR> CR LF; a lone LF
// gets no <BR>. A tab becomes five no-break spaces.
std::string TextToHTMLBreaks(const std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (char c : s) {
    if (c == CR)
      out += "<BR>\r";
    else if (c == '\t')
      out += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    else
      out += c;
  }
  return out;
}

// Only whole CR LF pairs become <BR>; a lone CR or LF stays.
std::string ReturnsToBR(const std::string& s) { return ReplaceAll(CRLF, "<BR>", s); }

// Every byte 0x1A becomes a CR LF pair; everything else is copied.
std::string SubCharsToReturns(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\x1A')
      out += CRLF;
    else
      out += c;
  }
  return out;
}

// Replaces non-overlapping matches from left to right, resuming after each match in s, so
// replacement text is never searched again. Example: ReplaceAll("aa", "b", "aaa") gives "ba" with
// count 1. count is 0 when nothing was replaced and stops at INT_MAX.
std::string ReplaceAll(const std::string& find, const std::string& replace, const std::string& s,
                       int* count) {
  if (count) *count = 0;
  if (s.empty() || find.empty()) return s;
  size_t p = s.find(find);
  if (p == std::string::npos) return s;
  std::string out;
  out.reserve(replace.size() > find.size() ? s.size() + s.size() / 4 : s.size());
  size_t last = 0;
  int n = 0;
  while (p != std::string::npos) {
    out.append(s, last, p - last);
    out += replace;
    last = p + find.size();
    if (n < INT_MAX) ++n;
    p = s.find(find, last);
  }
  out.append(s, last, std::string::npos);
  if (count) *count = n;
  return out;
}

// Like ReplaceAll, but a match is skipped when it starts after the "&" of a reference that
// tavrel::ForeignReferenceAt recognizes, or when its end falls there, so a held letter is never
// split; a match covering a whole reference is still replaced.
std::string ReplaceInShownText(const std::string& find, const std::string& replace,
                               const std::string& s, int* count) {
  if (count) *count = 0;
  if (s.empty() || find.empty()) return s;
  size_t p = s.find(find);
  if (p == std::string::npos) return s;
  // inside[i]: position i lies within a held letter, after its "&".
  const size_t n = s.size();
  // n + 1 entries, so that inside[p + find.size()] can be read for a match that ends at the end of
  // s.
  std::vector<bool> inside(n + 1, false);
  for (size_t i = 0; i < n;) {
    char32_t u = 0;
    size_t length = 0;
    if (s[i] == '&' && tavrel::ForeignReferenceAt(s, i, u, length)) {
      for (size_t k = 1; k < length; ++k) inside[i + k] = true;
      i += length;
    } else {
      ++i;
    }
  }
  std::string out;
  out.reserve(replace.size() > find.size() ? n + n / 4 : n);
  size_t last = 0;
  int replaced = 0;
  while (p != std::string::npos) {
    if (inside[p] || inside[p + find.size()]) {
      // A skipped match resumes one byte later, so an overlapping match that clears the reference
      // can still be taken.
      p = s.find(find, p + 1);
      continue;
    }
    out.append(s, last, p - last);
    out += replace;
    last = p + find.size();
    if (replaced < INT_MAX) ++replaced;
    p = s.find(find, last);
  }
  // All matches lay inside references: s comes back as it was, with count 0.
  if (replaced == 0) return s;
  out.append(s, last, std::string::npos);
  if (count) *count = replaced;
  return out;
}

// A run of three or more numbers, each one above the one before, becomes "a to b"; shorter runs
// are listed singly, and the last two parts are joined by " and ". Example: {1, 2, 3, 5, 6} gives
// "1 to 3, 5 and 6"; an empty list gives "". The numbers are taken in the order given, not sorted.
std::string NumberListText(const std::vector<int>& numbers) {
  std::vector<std::string> parts;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (j - i >= 2) {
      parts.push_back(std::to_string(numbers[i]) + " to " + std::to_string(numbers[j]));
    } else {
      for (size_t k = i; k <= j; ++k) parts.push_back(std::to_string(numbers[k]));
    }
    i = j + 1;
  }
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
    out += parts[i];
  }
  return out;
}

// Puts a backslash before each single quote and backslash, for text inside a single-quoted
// JavaScript string; double quotes and line breaks pass unchanged.
std::string JSEscapeQuotes(const std::string& s) {
  std::string out;
  out.reserve(s.size() + 8);
  for (char c : s) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string QuotesToEntities(const std::string& s) { return ReplaceAll("\"", "&quot;", s); }

// Always returns true. Example with chunkLen 3 and the five characters a, b, backslash, c, d: the
// first cut would end on the backslash, so that chunk grows to four characters, and "d" follows as
// the last chunk.
bool SplitIntoChunks(int chunkLen, const std::string& s, std::vector<std::string>& list) {
  list.clear();
  if (chunkLen < 1) {
    // No sensible cut: the whole text is one chunk.
    list.push_back(s);
    return true;
  }
  const size_t len = static_cast<size_t>(chunkLen);
  size_t start = 0;
  // Loops while more than one chunk's worth remains; what is left becomes the last chunk, so an
  // empty s gives one empty chunk.
  while (s.size() - start > len) {
    // 0-based index of the chunk's last character; a chunk never ends in a
    // backslash while text follows, so an escape is never cut in two.
    size_t last = start + len - 1;
    while (s[last] == '\\' && last + 1 < s.size()) ++last;
    list.push_back(s.substr(start, last + 1 - start));
    start = last + 1;
  }
  list.push_back(s.substr(start));
  return true;
}

// A value of up to 100 characters gives one statement. A longer one is cut at 100 before escaping,
// and each further chunk is appended with += on its own CR LF line. Example: 250 plain characters
// give three statements of 100, 100 and 50.
std::string MakeJSStringAssignment(const std::string& varName, const std::string& value) {
  if (value.size() <= 100) return varName + "='" + JSEscapeQuotes(value) + "';";
  std::vector<std::string> chunks;
  SplitIntoChunks(100, value, chunks);
  std::string out = varName + "='" + JSEscapeQuotes(chunks[0]) + "';";
  for (size_t i = 1; i < chunks.size(); ++i)
    out += CRLF + varName + "+='" + JSEscapeQuotes(chunks[i]) + "';";
  return out;
}

std::string ProcessTemplateSection(const std::string& s, const std::string& tag, bool keep) {
  const std::string open = "[" + tag + "]";
  const std::string close = "[/" + tag + "]";
  // keep leaves each section's content in place and removes only every open and close marker.
  if (keep) return ReplaceAll(close, "", ReplaceAll(open, "", s));

  // Repeatedly drop the first section (from its open marker through the first
  // close marker after it) or, when no close marker follows, the lone open
  // marker.  A removal can join text into a new marker, so each search starts
  // a marker's length before the seam; the remaining text is searched with
  // cached results, which keeps the whole pass linear.
  SplitText text(s);
  // Example with tag x: "a[x]b[/x]c" finds the open marker at 1 and the close at 5, drops [1, 9)
  // and gives "ac". An open marker with no close after it is dropped alone, and its content is
  // kept.
  for (;;) {
    const size_t done = text.DoneSize();
    // Starts open.size() - 1 back from the seam: the earliest position where a marker joined by a
    // removal can begin.
    const size_t from = done >= open.size() - 1 ? done - (open.size() - 1) : 0;
    const size_t p = text.Find(0, open, from);
    if (p == std::string::npos) break;
    const size_t q = text.Find(1, close, p);
    text.Remove(p, q == std::string::npos ? p + open.size() : q + close.size());
  }
  return text.Finish();
}

// Searches an ASCII-uppercased copy, whose positions equal those of s, so "<head>" in any letter
// case is found, but only the first one and only the bare tag without attributes. The tag goes
// right after its six characters; without it, s comes back unchanged.
std::string InsertAuthorMetaTag(const std::string& s, const std::string& programName) {
  const size_t p = UpperCaseAscii(s).find("<HEAD>");
  if (p == std::string::npos) return s;
  std::string out = s;
  out.insert(p + 6,
             "<META NAME=\"Author\" CONTENT=\"Created with " + programName + " by Corvane Software.\">");
  return out;
}

// Text strictly between the first startMark and the first endMark found from startMark's position;
// "" when either is missing or the end mark starts before the text does. Example: "x[a]hi[b]" with
// "[a]" and "[b]" gives p = 2, from = 5, q = 7 and returns "hi".
std::string TextBetween(const std::string& text, const std::string& startMark,
                        const std::string& endMark) {
  const int p = PosFrom(startMark, text, 1);
  if (p == 0) return {};
  const int q = PosFrom(endMark, text, p);
  if (q == 0) return {};
  const int from = p + static_cast<int>(startMark.size());
  if (q <= from) return {};
  return text.substr(static_cast<size_t>(from) - 1, static_cast<size_t>(q - from));
}

// Returns the first block from startMark through the next endMark, marks included unless
// keepMarkers is false. Every copy of that same block in text is replaced by replacement, not just
// the first. When nothing is found, it returns "" and leaves text unchanged.
std::string CutMarkedBlock(std::string& text, const std::string& startMark,
                           const std::string& endMark, const std::string& replacement,
                           bool keepMarkers) {
  const int p = PosFrom(startMark, text, 1);
  if (p == 0) return {};
  const int q = PosFrom(endMark, text, p);
  if (q == 0) return {};
  std::string block = text.substr(static_cast<size_t>(p) - 1,
                                  static_cast<size_t>(q - p) + endMark.size());
  text = ReplaceAll(block, replacement, text);
  if (!keepMarkers) block = ReplaceAll(endMark, "", ReplaceAll(startMark, "", block));
  return block;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsTrimmed(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && IsTrimmed(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Only a..z change; bytes above 127 stay, unlike UpperCase1252.
std::string UpperCaseAscii(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LowerCaseAscii(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// ASCII first, then the Windows-1252 pairs; bytes without a pair, 223 among them, come back
// unchanged.
char UpperCase1252(char c) {
  const int u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
  return static_cast<char>(UpperForm(u));
}

char LowerCase1252(char c) {
  const int u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u - 'A' + 'a');
  return static_cast<char>(LowerForm(u));
}

std::string UpperCase1252(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = UpperCase1252(c);
  return out;
}

std::string LowerCase1252(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = LowerCase1252(c);
  return out;
}

// Byte-wise comparison after UpperCase1252, so lengths must match; 255 and 159 compare equal.
bool SameText1252(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperCase1252(a[i]) != UpperCase1252(b[i])) return false;
  return true;
}

// Accepts an optional sign and then digits only: no blanks, and at least one digit. value is
// written only on success.
bool StrToIntStrict(const std::string& s, int& value) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Stopping at INT_MAX + 1 keeps v far from int64 overflow and lets "-2147483648" through to
    // INT_MIN, while "+2147483648" fails at the range check below.
    if (v > static_cast<int64_t>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}
