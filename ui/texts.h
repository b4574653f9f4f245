#pragma once
// The windowing layer's own messages.

namespace ui {

inline constexpr const char* text_invalid_input = "入力ﾃﾞｰﾀ中に不正な文字があります。";
inline constexpr const char* text_unhandled_exception = "未処理の例外";

}  // namespace ui
