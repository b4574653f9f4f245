#pragma once
// Device context and fonts for painting.
#include <functional>
#include <string_view>
#include <utility>

#include "ui/desktop.h"

namespace ui {

// A font made from a LOGFONT description; deleted with the object. One that
// could not be made has no handle.
class TFont {
 public:
  explicit TFont(const desktop::FontSpec& spec) : handle_(desktop::create_font(spec)) {}
  ~TFont() { desktop::delete_font(handle_); }
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;
  desktop::FontHandle handle() const { return handle_; }
  bool IsValid() const { return handle_ != 0; }

 private:
  desktop::FontHandle handle_;
};

// The device context of one paint. Selecting a font that could not be made
// reports it through `gdi_failed` and keeps the font that is selected.
class TDC {
 public:
  explicit TDC(desktop::Painter& painter, std::function<void()> gdi_failed = {})
      : painter_(painter), gdi_failed_(std::move(gdi_failed)) {}
  void SetBkModeTransparent() { painter_.set_transparent(); }
  void SetTextColor(desktop::Colour colour) { painter_.set_text_colour(colour); }
  void SelectObject(const TFont& font) {
    if (!font.IsValid()) {
      if (gdi_failed_)
        gdi_failed_();
      return;
    }
    desktop::FontHandle before = painter_.select_font(font.handle());
    if (!font_selected_)
      saved_font_ = before;
    font_selected_ = true;
  }
  void RestoreFont() {
    if (font_selected_)
      painter_.select_font(saved_font_);
    font_selected_ = false;
  }
  void TextOut(int x, int y, std::string_view text) { painter_.text_out({x, y}, text); }

 private:
  desktop::Painter& painter_;
  std::function<void()> gdi_failed_;
  desktop::FontHandle saved_font_ = 0;
  bool font_selected_ = false;
};

}  // namespace ui
