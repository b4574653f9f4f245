// Message boxes, the screen, and fonts. Controls get a font that can show
// Japanese, so the program reads right on a Windows of any language.
#include <algorithm>
#include <array>
#include <vector>

#include "ports/win32/win32_port.h"

namespace win32port {
namespace {

class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_ != nullptr)
      ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

int CALLBACK collect_face(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  // Faces starting with '@' are the vertical-writing twins.
  if (font->lfFaceName[0] != L'@') {
    reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
  }
  return 1;
}

std::vector<std::wstring> faces_for(BYTE char_set, const std::wstring& face) {
  std::vector<std::wstring> faces;
  const ScreenDc screen;
  LOGFONTW query{};
  query.lfCharSet = char_set;
  face.copy(query.lfFaceName, LF_FACESIZE - 1);
  EnumFontFamiliesExW(screen.get(), &query, collect_face, reinterpret_cast<LPARAM>(&faces), 0);
  return faces;
}

// The installed faces that carry Japanese.
const std::vector<std::wstring>& japanese_faces() {
  static const std::vector<std::wstring> faces = faces_for(SHIFTJIS_CHARSET, L"");
  return faces;
}

// The first installed face of the list, else any Japanese face.
std::wstring pick_japanese_face(const std::wstring* preferred, std::size_t count) {
  const auto& faces = japanese_faces();
  for (std::size_t i = 0; i < count; ++i) {
    if (std::find(faces.begin(), faces.end(), preferred[i]) != faces.end())
      return preferred[i];
  }
  return faces.empty() ? std::wstring() : faces.front();
}

std::wstring proportional_japanese_face() {
  static const std::array<std::wstring, 6> preferred = {
      L"MS UI Gothic", L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF",
      L"MS PGothic",   L"IPAPGothic",
      L"IPAGothic",    L"VL PGothic"};
  static const std::wstring face = pick_japanese_face(preferred.data(), preferred.size());
  return face;
}

std::wstring fixed_japanese_face() {
  static const std::array<std::wstring, 4> preferred = {L"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF",
                                                        L"MS Gothic", L"IPAGothic", L"VL Gothic"};
  static const std::wstring face = pick_japanese_face(preferred.data(), preferred.size());
  return face;
}

bool installed(const std::wstring& face) {
  return !face.empty() && !faces_for(DEFAULT_CHARSET, face).empty();
}

}  // namespace

HFONT control_font() {
  static const UniqueFont font = [] {
    LOGFONTW spec{};
    spec.lfHeight = -14;
    spec.lfWeight = FW_NORMAL;
    spec.lfCharSet = SHIFTJIS_CHARSET;
    spec.lfQuality = DEFAULT_QUALITY;
    spec.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    proportional_japanese_face().copy(spec.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont(CreateFontIndirectW(&spec));
  }();
  // Passed over without a word: controls that cannot have this font show
  // their texts in the system's GUI font, which needs nothing made.
  return font ? font.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace win32port

namespace desktop {

using namespace win32port;

int message_box(Handle owner, std::string_view text, std::string_view caption, unsigned flags) {
  // A box without an owner disables the program's windows while it is up
  // (task-modal), so when it goes the system activates none of them: the
  // window that was active is made so again, as after an owned box.
  HWND active = owner == 0 ? GetActiveWindow() : nullptr;
  const int answer = MessageBoxW(reinterpret_cast<HWND>(owner), widen(text).c_str(),
                                 widen(caption).c_str(), flags);
  if (active != nullptr && GetActiveWindow() != active && IsWindow(active) &&
      IsWindowVisible(active) && IsWindowEnabled(active)) {
    SetActiveWindow(active);
  }
  return answer;
}

Size screen_size() {
  const ScreenDc screen;
  return Size{GetDeviceCaps(screen.get(), HORZRES), GetDeviceCaps(screen.get(), VERTRES)};
}

FontHandle create_font(const FontSpec& spec) {
  LOGFONTW font{};
  font.lfHeight = spec.height;
  font.lfWidth = spec.width;
  font.lfEscapement = spec.escapement;
  font.lfOrientation = spec.orientation;
  font.lfWeight = spec.weight;
  font.lfItalic = spec.italic ? TRUE : FALSE;
  font.lfUnderline = spec.underline ? TRUE : FALSE;
  font.lfStrikeOut = spec.strike_out ? TRUE : FALSE;
  font.lfCharSet = static_cast<BYTE>(spec.char_set);
  font.lfOutPrecision = static_cast<BYTE>(spec.out_precision);
  font.lfClipPrecision = static_cast<BYTE>(spec.clip_precision);
  font.lfQuality = static_cast<BYTE>(spec.quality);
  font.lfPitchAndFamily = static_cast<BYTE>(spec.pitch_and_family);
  std::wstring face = widen(spec.face);
  // A Japanese face this machine lacks is replaced by one it has, of the
  // same pitch, rather than left to a mapper that may pick a Latin font.
  if (spec.char_set == SHIFTJIS_CHARSET && !installed(face)) {
    face = (spec.pitch_and_family & 3) == FIXED_PITCH ? fixed_japanese_face()
                                                      : proportional_japanese_face();
  }
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return reinterpret_cast<FontHandle>(CreateFontIndirectW(&font));
}

void delete_font(FontHandle font) {
  if (font != 0)
    DeleteObject(reinterpret_cast<HGDIOBJ>(font));
}

}  // namespace desktop
