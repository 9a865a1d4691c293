// Qt backend: a modal box on a GNOME Wayland session told to the desktop as its window's dialog,
// placed over it and left as it is by its title bar's buttons; nothing elsewhere.
#include "qt_modal_role.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace gui::qt {

namespace {

// xdg-shell lets a window name its parent but not say that it is a dialog. GNOME's compositor
// (mutter 43) places a window with a parent as a new unrelated one, at the top left of the
// screen, and offers a title bar with minimise and maximise for it; only a window marked modal
// through its own shell extension (gtk_shell1, the way its own toolkit marks dialogs) becomes a
// modal dialog: centred over its parent, kept with it, its minimise and maximise functions
// gone. The toolkit does not speak that protocol, so the requests used here are declared by
// hand, in the wire format's own tables, up to version 4, the first that can end a surface's
// marking (release) once its window goes.
const wl_interface* kNoTypes[6] = {};

const wl_message kSurfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", kNoTypes},
    {"set_modal", "", kNoTypes},
    {"unset_modal", "", kNoTypes},
    {"present", "u", kNoTypes},
    {"request_focus", "3?s", kNoTypes},
    {"release", "4", kNoTypes},
};
const wl_message kSurfaceEvents[] = {
    {"configure", "a", kNoTypes},
    {"configure_edges", "2a", kNoTypes},
};
const wl_interface kGtkSurface = {"gtk_surface1", 4, 6, kSurfaceRequests, 2, kSurfaceEvents};

const wl_interface* kGetSurfaceTypes[] = {&kGtkSurface, &wl_surface_interface, &kGtkSurface,
                                          nullptr};
const wl_message kShellRequests[] = {
    {"get_gtk_surface", "no", kGetSurfaceTypes},
    {"set_startup_id", "?s", kNoTypes},
    {"system_bell", "?o", kGetSurfaceTypes + 2},
    {"notify_launch", "3s", kNoTypes},
};
const wl_message kShellEvents[] = {{"capabilities", "u", kNoTypes}};
const wl_interface kGtkShell = {"gtk_shell1", 4, 4, kShellRequests, 1, kShellEvents};

constexpr std::uint32_t kGetGtkSurface = 0;
constexpr std::uint32_t kSetModal = 1;
constexpr std::uint32_t kRelease = 5;
constexpr std::uint32_t kReleaseSince = 4;

struct Found {
    wl_registry* registry = nullptr;
    wl_proxy* shell = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto* found = static_cast<Found*>(data);
    if (found->shell || std::strcmp(interface, kGtkShell.name) != 0)
        return;
    const auto bound = std::min(version, static_cast<std::uint32_t>(kGtkShell.version));
    found->shell = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kGtkShell, bound));
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// The compositor's shell extension, looked up once per connection on a queue of its own (the
// toolkit reads the main queue on its own schedule). It lives as long as the connection: the
// protocol gives neither the registry nor this version of the shell a request to end it.
wl_proxy* GtkShell(wl_display* display) {
    static wl_display* looked_up = nullptr;
    static wl_proxy* shell = nullptr;
    if (looked_up == display)
        return shell;
    looked_up = display;
    shell = nullptr;
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    Found found;
    found.registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(found.registry, &kRegistryListener, &found);
    wl_display_roundtrip_queue(display, queue);
    // Later events of the shell and of its surfaces go to the main queue, where the toolkit
    // drops them (they have no listener), instead of piling up on a queue nobody reads.
    if (found.shell)
        wl_proxy_set_queue(found.shell, nullptr);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(found.registry), nullptr);
    wl_event_queue_destroy(queue);
    shell = found.shell;
    return shell;
}

// Qt draws the title bar itself on this desktop, maximise and minimise buttons included, whatever
// the window's flags. The compositor refuses to minimise a modal dialog but maximises one: the
// box, of a fixed size, went to the screen's left edge. A dialog goes back to its normal state.
class KeepNormal final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange)
            return false;
        QPointer<QWindow> window = qobject_cast<QWindow*>(watched);
        constexpr Qt::WindowStates kAway =
            Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
        if (window && (window->windowStates() & kAway))
            // Not from inside the toolkit's own handling of the change.
            QMetaObject::invokeMethod(
                this,
                [window] {
                    if (window)
                        window->setWindowStates(Qt::WindowNoState);
                },
                Qt::QueuedConnection);
        return false;
    }
};

} // namespace

ModalRole::ModalRole(wl_proxy* surface, QWindow& window)
    : surface_(surface), keep_normal_(std::make_unique<KeepNormal>()) {
    window.installEventFilter(keep_normal_.get());
}

ModalRole::ModalRole(ModalRole&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      keep_normal_(std::move(other.keep_normal_)) {}

ModalRole& ModalRole::operator=(ModalRole&& other) noexcept {
    if (this != &other) {
        End();
        surface_ = std::exchange(other.surface_, nullptr);
        keep_normal_ = std::move(other.keep_normal_);
    }
    return *this;
}

ModalRole::~ModalRole() {
    End();
}

// Before version 4 the compositor's side can only go with the connection; the window's surface
// is gone by then in any case.
void ModalRole::End() {
    keep_normal_.reset();
    if (!surface_)
        return;
    if (wl_proxy_get_version(surface_) >= kReleaseSince)
        wl_proxy_marshal_flags(surface_, kRelease, nullptr, wl_proxy_get_version(surface_),
                               WL_MARSHAL_FLAG_DESTROY);
    else
        wl_proxy_destroy(surface_);
    surface_ = nullptr;
}

// Called once the window is shown: the toolkit has made the window's shell role then, and the
// compositor places the window when its first picture arrives, which comes after this request.
ModalRole DeclareModalDialog(QWindow& window) {
    if (QGuiApplication::platformName() != QLatin1String("wayland") || !window.transientParent())
        return {};
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native)
        return {};
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_proxy*>(native->nativeResourceForWindow("surface", &window));
    if (!display || !surface)
        return {};
    wl_proxy* shell = GtkShell(display);
    if (!shell)
        return {};
    const std::uint32_t version = wl_proxy_get_version(shell);
    wl_proxy* gtk_surface =
        wl_proxy_marshal_flags(shell, kGetGtkSurface, &kGtkSurface, version, 0, nullptr, surface);
    if (!gtk_surface)
        return {};
    wl_proxy_marshal_flags(gtk_surface, kSetModal, nullptr, version, 0);
    wl_display_flush(display);
    return ModalRole(gtk_surface, window);
}

} // namespace gui::qt
