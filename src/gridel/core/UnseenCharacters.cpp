#include "gridel/core/UnseenCharacters.h"

#include <unicode/uchar.h>

#include <cstdint>

namespace gridel {

bool IsUnseenCharacter(char32_t u) {
  if (u > 0x10FFFF) return false;
  const auto c = static_cast<UChar32>(u);
  // Spaces and separators, controls, format characters, surrogates and
  // combining marks, by their general category; and every default ignorable
  // code point (the joiners among them), which a browser draws as nothing.
  constexpr uint32_t kUnseen = U_GC_Z_MASK | U_GC_CC_MASK | U_GC_CF_MASK | U_GC_CS_MASK | U_GC_M_MASK;
  return (U_GET_GC_MASK(c) & kUnseen) != 0 || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

}  // namespace gridel
