/*
 * Converts text between the suite's single-byte Windows-1252 strings and UTF-8, UTF-16 and UTF-32,
 * and between CR LF and LF line ends. A character Windows-1252 lacks is written as a decimal
 * reference such as "&#8288;". Paths go further: a byte that is not UTF-8 is held as a reference
 * in 0xDC80..0xDCFF, and a literal "&#" is written "&#38;#", so that Win1252PathToUtf8 can turn
 * what Utf8PathToWin1252 made back into the name's UTF-8 bytes. Upper case, Unicode properties and
 * NFC come from ICU.
 */
#include "platform/core/TextCodec.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <iterator>

namespace tavrel {

namespace {
// 0x80..0x9F of Windows-1252.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one code point as 1 to 4 UTF-8 bytes, e.g. U+20AC as E2 82 AC (0x20AC>>12 = 2,
// (0x20AC>>6)&0x3F = 2, 0x20AC&0x3F = 0x2C, each under its lead or continuation bits); it checks
// no range, and both callers pass values from the table or already checked.
void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// The length of the valid UTF-8 sequence at s[i], with its code point in u;
// 0 when the bytes there are none (a stray or missing continuation byte, an
// overlong form, a surrogate, a value beyond Unicode, or the text's end).
size_t Utf8SequenceAt(const std::string& s, size_t i, char32_t& u) {
  const size_t n = s.size();
  // s[i] is read before any check, so callers must pass i < s.size().
  const auto b = static_cast<unsigned char>(s[i]);
  size_t len = 0;
  if (b < 0x80) {
    u = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    len = 2;
    u = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3;
    u = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4;
    u = b & 0x07;
  } else {
    return 0;
  }
  if (i + len > n) return 0;
  // For C3 A9 the lead keeps 0x03 and the continuation adds 0x29: u = 0x03<<6 | 0x29 = 0xE9,
  // length 2.
  for (size_t k = 1; k < len; ++k) {
    const auto cb = static_cast<unsigned char>(s[i + k]);
    if ((cb & 0xC0) != 0x80) return 0;
    u = (u << 6) | (cb & 0x3F);
  }
  // Refuses a value a shorter form could hold, such as C0 80 for 0.
  if ((len == 2 && u < 0x80) || (len == 3 && u < 0x800) || (len == 4 && u < 0x10000) ||
      (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF)
    return 0;
  return len;
}

}  // namespace

char32_t Win1252ToUnicode(unsigned char c) {
  // Only 0x80..0x9F differ from Latin-1: 0x80 gives U+20AC, and every other byte is its own code
  // point.
  if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80];
  return c;
}

// Returns the byte for u, or -1 when Windows-1252 has none; the table holds 0x81, 0x8D, 0x8F, 0x90
// and 0x9D as themselves, so those bytes map back too.
int UnicodeToWin1252(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return -1;
}

void AppendWin1252(std::string& out, char32_t u) {
  const int c = UnicodeToWin1252(u);
  if (c >= 0) {
    out += static_cast<char>(c);
  } else {
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(u));
    out += ';';
  }
}

bool ForeignReferenceAt(const std::string& s, std::size_t i, char32_t& u, std::size_t& length) {
  const std::size_t n = s.size();
  // Accepts "&#", a first digit 1..9, at most eight digits and ";", naming a character
  // Windows-1252 lacks: "&#1488;" gives U+05D0 with length 7, while "&#8364;" is refused because
  // the euro sign has a byte of its own.
  if (i + 3 >= n || s[i] != '&' || s[i + 1] != '#' || s[i + 2] < '1' || s[i + 2] > '9')
    return false;
  char32_t v = 0;
  std::size_t j = i + 2;
  while (j < n && j < i + 10 && s[j] >= '0' && s[j] <= '9')
    v = v * 10 + static_cast<char32_t>(s[j++] - '0');
  if (j >= n || s[j] != ';' || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF) ||
      UnicodeToWin1252(v) >= 0)
    return false;
  u = v;
  length = j + 1 - i;
  return true;
}

char32_t UnicodeUpperCase(char32_t u) {
  // Values past U+10FFFF are not passed to ICU and come back unchanged.
  if (u > 0x10FFFF) return u;
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(u)));
}

bool CountsForNothing(char32_t u) {
  // Zero-width non-joiner and joiner are left out although ICU counts them default-ignorable.
  return u <= 0x10FFFF && u != 0x200C && u != 0x200D &&
         u_hasBinaryProperty(static_cast<UChar32>(u), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool ShowsAsBlank(char32_t u) {
  return u <= 0x10FFFF && u_hasBinaryProperty(static_cast<UChar32>(u), UCHAR_WHITE_SPACE);
}

std::u32string NfcForm(const std::u32string& s) {
  // ICU normalizes UTF-16; a code point that is no character (a lone
  // surrogate, beyond U+10FFFF) stands as the replacement character.
  std::u16string in;
  in.reserve(s.size());
  for (char32_t c : s) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c >= 0x10000) {
      in += static_cast<char16_t>(U16_LEAD(c));
      in += static_cast<char16_t>(U16_TRAIL(c));
    } else {
      in += static_cast<char16_t>(c);
    }
  }
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  // The size limit keeps the output size and ICU's int32_t lengths from overflowing; any failure
  // returns the text unnormalized.
  if (U_FAILURE(status) || in.size() > static_cast<size_t>(INT32_MAX / 4)) return s;
  std::u16string out(in.size() + in.size() / 2 + 8, u'\0');
  for (int tries = 0; tries < 2; ++tries) {
    status = U_ZERO_ERROR;
    const int32_t n = unorm2_normalize(nfc, in.data(), static_cast<int32_t>(in.size()), out.data(),
                                       static_cast<int32_t>(out.size()), &status);
    // ICU reports the length it needs, so the second try has room.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(static_cast<size_t>(n));
      continue;
    }
    if (U_FAILURE(status)) return s;
    out.resize(static_cast<size_t>(n));
    std::u32string result;
    result.reserve(out.size());
    for (int32_t i = 0; i < n;) {
      UChar32 c;
      U16_NEXT(out.data(), i, n, c);
      result += static_cast<char32_t>(c);
    }
    return result;
  }
  return s;
}

std::string Win1252ToUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) appendUtf8(out, Win1252ToUnicode(c));
  return out;
}

std::string Win1252PathToUtf8(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  const size_t n = path.size();
  size_t i = 0;
  while (i < n) {
    // A reference is decoded only when it is one Utf8ToHeld writes: "&#38;" for an ampersand,
    // 0xDC80..0xDCFF for a raw byte, or a character Windows-1252 lacks; anything else is copied
    // byte by byte.
    if (path[i] == '&' && i + 2 < n && path[i + 1] == '#' && path[i + 2] >= '1' && path[i + 2] <= '9') {
      size_t j = i + 2;
      char32_t u = 0;
      while (j < n && j < i + 10 && path[j] >= '0' && path[j] <= '9') {
        u = u * 10 + static_cast<char32_t>(path[j] - '0');
        ++j;
      }
      if (j < n && path[j] == ';') {
        if (u == '&') {
          out += '&';
          i = j + 1;
          continue;
        }
        if (u >= 0xDC80 && u <= 0xDCFF) {  // a byte that was no UTF-8
          // "&#56553;" (0xDCE9) gives back the raw byte 0xE9.
          out += static_cast<char>(u - 0xDC00);
          i = j + 1;
          continue;
        }
        if (u <= 0x10FFFF && !(u >= 0xD800 && u <= 0xDFFF) && UnicodeToWin1252(u) < 0) {
          appendUtf8(out, u);
          i = j + 1;
          continue;
        }
      }
    }
    appendUtf8(out, Win1252ToUnicode(static_cast<unsigned char>(path[i])));
    ++i;
  }
  return out;
}

std::string ShownPath(const std::string& path) {
  const std::string real = Win1252PathToUtf8(path);
  std::string out;
  out.reserve(real.size() + real.size() / 8);
  const size_t n = real.size();
  size_t i = 0;
  while (i < n) {
    char32_t u = 0;
    size_t len = 0;
    // A name that itself holds "&#1488;" is shown as "&", a word joiner (written "&#8288;") and
    // "#1488;", so the shown text no longer reads as that reference.
    if (ForeignReferenceAt(real, i, u, len)) {
      // The name holds the reference's characters, not its letter.
      out += '&';
      AppendWin1252(out, 0x2060);  // word joiner
      ++i;
      continue;
    }
    len = Utf8SequenceAt(real, i, u);
    // A byte that starts no valid sequence shows as U+FFFD, written "&#65533;", and only that byte
    // is skipped.
    if (len == 0) {
      AppendWin1252(out, 0xFFFD);
      ++i;
      continue;
    }
    AppendWin1252(out, u);
    i += len;
  }
  return out;
}

namespace {

// UTF-8 to the suite's Windows-1252 text.  As a path, every name comes back
// exactly: a byte that is no UTF-8 is held as a reference of its own, and a
// "&#" the name holds as "&#38;#"; as text, such a byte is kept as it is.
std::string Utf8ToHeld(const std::string& s, bool path) {
  std::string out;
  out.reserve(s.size());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    char32_t u = 0;
    const size_t len = Utf8SequenceAt(s, i, u);
    if (len == 0) {
      if (path) {
        out += "&#";
        // A stray byte 0xE9 becomes "&#56553;", 0xDC00 plus the byte.
        out += std::to_string(0xDC00ul + static_cast<unsigned char>(s[i]));
        out += ';';
      } else {
        out += s[i];
      }
      ++i;
      continue;
    }
    // Only an ampersand followed by "#" is escaped, so the path decoder cannot take the name's own
    // text for a reference.
    if (path && u == '&' && i + 1 < n && s[i + 1] == '#')
      out += "&#38;";
    else
      AppendWin1252(out, u);
    i += len;
  }
  return out;
}

}  // namespace

std::string Utf8PathToWin1252(const std::string& native) { return Utf8ToHeld(native, true); }

std::string Utf8ToWin1252(const std::string& s) { return Utf8ToHeld(s, false); }

std::string CrLfToLf(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // CR LF and a lone CR each become one LF: a CR LF b CR c gives a LF b LF c.
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string LfToCrLf(const std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (size_t i = 0; i < s.size(); ++i) {
    // Lone LF, lone CR and CR LF each become one CR LF, so text already in CR LF is not doubled.
    if (s[i] == '\n') {
      out += "\r\n";
    } else if (s[i] == '\r') {
      out += "\r\n";
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace tavrel
