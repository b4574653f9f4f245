// The one text the registration window paints itself: the hint that the
// number field takes digits only.
#include "ui/dc.h"
#include "window/ck2_window.h"

namespace {

constexpr std::string_view hint_text = "数字のみです";
constexpr desktop::Point hint_at{5, 290};
constexpr desktop::Colour hint_colour{50, 50, 150};

// Keeps a font selected into the device context while it lives.
class SelectedFont {
 public:
  SelectedFont(ui::TDC& dc, const ui::TFont& font) : dc_(dc) { dc_.SelectObject(font); }
  ~SelectedFont() { dc_.RestoreFont(); }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  ui::TDC& dc_;
};

}  // namespace

// The hint's font is made afresh at every paint, twice as high as the hint
// font of the screen class, and deleted once the previous font is back.
void TCK2Window::Paint(ui::TDC& dc, bool erase, const desktop::Rect& area) {
  TWindow::Paint(dc, erase, area);
  desktop::FontSpec spec = HintFont;
  spec.height *= 2;
  dc.SetBkModeTransparent();
  const ui::TFont font(spec);
  const SelectedFont selected(dc, font);
  dc.SetTextColor(hint_colour);
  dc.TextOut(hint_at.x, hint_at.y, hint_text);
}
