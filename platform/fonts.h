// The Korean font names used in settings and code, mapped onto the installed Nanum fonts.
#pragma once

namespace platform {

// 굴림/돋움 -> NanumGothic, 굴림체/돋움체 -> NanumGothicCoding. Call once at start, after the
// application object exists.
void installKoreanFontSubstitutes();

}  // namespace platform
