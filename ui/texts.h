#pragma once
// The validator's message. The layer's own failures have theirs in the
// string table (ui/failures.h).

namespace ui {

inline constexpr const char* text_invalid_input = "入力ﾃﾞｰﾀ中に不正な文字があります。";

}  // namespace ui
