#pragma once

#include <memory>

class QObject;
class QWindow;
struct wl_proxy;

namespace gui::qt {

// The desktop's note that a window is a modal dialog, where the windowing system's own protocol
// cannot say so; it ends with this object, which is to go before the window does.
class ModalRole {
  public:
    ModalRole() = default;
    ModalRole(const ModalRole&) = delete;
    ModalRole& operator=(const ModalRole&) = delete;
    ModalRole(ModalRole&& other) noexcept;
    ModalRole& operator=(ModalRole&& other) noexcept;
    ~ModalRole();

  private:
    friend ModalRole DeclareModalDialog(QWindow& window);
    ModalRole(wl_proxy* surface, QWindow& window);
    void End();

    wl_proxy* surface_ = nullptr;
    std::unique_ptr<QObject> keep_normal_;
};

// Declares a shown window with a transient parent a modal dialog of it; elsewhere than on a
// Wayland desktop that needs it, does nothing.
ModalRole DeclareModalDialog(QWindow& window);

} // namespace gui::qt
