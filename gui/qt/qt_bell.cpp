// Qt backend: the beep: the X server's bell on X11; on Wayland, which has no bell in the toolkit,
// the sound theme's "bell-window-system" through libcanberra.
#include "qt_backend.h"

#include "gui/identity.h"

#include <QApplication>
#include <QGuiApplication>

#include <canberra.h>
#include <dlfcn.h>

#include <memory>
#include <string>

namespace gui::qt {

namespace {

// libcanberra is opened on the first beep on Wayland, not linked: on X11 the program never
// needs it, and loading it with the libraries behind it (sound file decoders, its database)
// cost every start a millisecond before the first window. The package depends on it.
struct LibraryCloser {
    void operator()(void* handle) const { ::dlclose(handle); }
};

struct Canberra {
    std::unique_ptr<void, LibraryCloser> library;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
};

template <class Function> bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// Null where the library or one of its functions cannot be had; not tried again.
const Canberra* Library() {
    static const Canberra canberra = [] {
        Canberra opened;
        opened.library.reset(::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL));
        void* library = opened.library.get();
        if (!library || !Bind(library, "ca_context_create", opened.create) ||
            !Bind(library, "ca_context_destroy", opened.destroy) ||
            !Bind(library, "ca_context_change_props", opened.changeProps) ||
            !Bind(library, "ca_context_play", opened.play))
            return Canberra{};
        return opened;
    }();
    return canberra.library ? &canberra : nullptr;
}

struct ContextDeleter {
    void operator()(ca_context* context) const { Library()->destroy(context); }
};
using SoundContext = std::unique_ptr<ca_context, ContextDeleter>;

void Describe(ca_context* context, const char* property, const std::string& value) {
    if (!value.empty())
        Library()->changeProps(context, property, value.c_str(), nullptr);
}

// Made on the first beep and kept for the run: the sound server caches the bell's sample under
// the event's name, so later beeps neither read nor decode the file again. The sound server
// files the sound under the program's names. A context that cannot be made is not tried again.
ca_context* Sounds() {
    static const SoundContext context = [] {
        ca_context* made = nullptr;
        if (!Library() || Library()->create(&made) != CA_SUCCESS)
            return SoundContext{};
        SoundContext owned(made);
        const Identity& identity = CurrentIdentity();
        Describe(made, CA_PROP_APPLICATION_NAME, identity.name);
        Describe(made, CA_PROP_APPLICATION_ID, identity.desktopFileName);
        Describe(made, CA_PROP_APPLICATION_ICON_NAME, identity.iconName);
        return owned;
    }();
    return context.get();
}

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

// Playing returns at once; the sound server mixes the bell in. Where no sound server or device
// can be had, the beep is silent, as on a computer without a speaker.
void QtBackend::beep() {
    if (!OnWayland()) {
        QApplication::beep();
        return;
    }
    if (ca_context* context = Sounds()) {
        Library()->play(context, 0, CA_PROP_EVENT_ID, "bell-window-system",
                        CA_PROP_EVENT_DESCRIPTION, "Bell", CA_PROP_CANBERRA_CACHE_CONTROL,
                        "permanent", nullptr);
    }
}

} // namespace gui::qt
