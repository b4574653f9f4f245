#pragma once
// The window object: wraps one native window, owns its child windows and
// dispatches commands to member handlers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dc.h"
#include "ui/desktop.h"

namespace ui {

class TApplication;

class TWindow : public desktop::Client {
 public:
  // What the native window is made with; set before Create().
  struct Attributes {
    desktop::Kind kind = desktop::Kind::window;
    std::string title;
    int id = 0;
    unsigned style = 0;
    unsigned ex_style = 0;
    desktop::Rect rect;
    int menu = 0;
    int accelerators = 0;
    int large_icon = 0;
    int small_icon = 0;
    int text_limit = 0;  // edits: bytes that may be typed
  };

  TWindow(TWindow* parent, std::string_view title, TApplication* module = nullptr);
  ~TWindow() override;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Constructs a child window owned by this one. Children are created in the
  // order of their construction.
  template <class T, class... Args>
  T* MakeChild(Args&&... args) {
    auto child = std::make_unique<T>(this, std::forward<Args>(args)...);
    T* raw = child.get();
    children_.push_back(std::move(child));
    return raw;
  }

  // Takes over a window constructed without a parent (a frame's client).
  TWindow* AdoptChild(std::unique_ptr<TWindow> child);

  // Creates the native window, then its children, then runs SetupWindow().
  // Throws WindowCreateFailed (ui/failures.h) when a window cannot be made.
  void Create();
  void Destroy();

  Attributes& Attr() { return attr_; }
  desktop::Handle GetHandle() const { return handle_; }
  TWindow* GetParent() const { return parent_; }
  TApplication* GetApplication() const;
  int GetId() const { return attr_.id; }
  // How messages name the window: its title, else its kind and id.
  std::string GetName() const;
  const std::vector<std::unique_ptr<TWindow>>& Children() const { return children_; }
  TWindow* FindWindow(desktop::Handle handle);  // this window or a descendant

  void Show(int show_command);
  bool IsWindowVisible() const;
  void EnableWindow(bool enable);
  void SetFocus();
  void SetWindowText(std::string_view text);
  std::string GetWindowText() const;
  void Invalidate(bool erase = true);
  void UpdateWindow();
  void SetBkgndColor(desktop::Colour colour);
  desktop::Colour GetBkgndColor() const { return background_; }
  desktop::Rect GetWindowRect() const;

  // A box owned by this window; without a caption the application's name
  // stands in its place.
  int MessageBox(std::string_view text, std::string_view caption = {}, unsigned flags = 0);

  // Hooks for derived windows.
  virtual void SetupWindow();  // overrides call this first
  virtual void Paint(TDC& dc, bool erase, const desktop::Rect& area);
  virtual bool PreProcessMsg(const desktop::Message& message);
  virtual bool CanClose();
  virtual void EvMove() {}
  virtual bool Dispatch(int command);

  // What the native window reports.
  void command(int id) override;
  void close_requested() override;
  void moved() override;
  void files_dropped(const std::vector<std::string>& names) override;
  void paint(desktop::Painter& painter, bool erase, desktop::Rect area) override;
  void focus_lost(desktop::Handle to) override;
  bool accepts_char(std::string_view character) override;
  void gdi_object_failed() override;

 protected:
  virtual void EvKillFocus(desktop::Handle) {}
  // The program gave the focus to `window`, this window or one in it; a
  // frame remembers it for when it is active again.
  virtual void FocusGiven(desktop::Handle window);
  virtual bool IsCharAccepted(std::string_view) { return true; }
  void SetModule(TApplication* module) { module_ = module; }

 private:
  void ForgetHandles();

  TWindow* parent_;
  TApplication* module_;
  Attributes attr_;
  desktop::Colour background_{255, 255, 255};
  desktop::Handle handle_ = 0;
  std::vector<std::unique_ptr<TWindow>> children_;
};

}  // namespace ui
