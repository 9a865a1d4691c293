// Qt backend: the beep: the X server's bell on X11; on Wayland, which has no bell in the toolkit,
// the sound theme's "bell-window-system" through libcanberra.
#include "qt_backend.h"

#include "gui/identity.h"

#include <QApplication>
#include <QGuiApplication>

#include <canberra.h>

#include <memory>
#include <string>

namespace gui::qt {

namespace {

struct ContextDeleter {
    void operator()(ca_context* context) const { ca_context_destroy(context); }
};
using SoundContext = std::unique_ptr<ca_context, ContextDeleter>;

void Describe(ca_context* context, const char* property, const std::string& value) {
    if (!value.empty())
        ca_context_change_props(context, property, value.c_str(), nullptr);
}

// Made on the first beep and kept for the run: the sound server caches the bell's sample under
// the event's name, so later beeps neither read nor decode the file again. The sound server
// files the sound under the program's names. A context that cannot be made is not tried again.
ca_context* Sounds() {
    static const SoundContext context = [] {
        ca_context* made = nullptr;
        if (ca_context_create(&made) != CA_SUCCESS)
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
        ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell-window-system",
                        CA_PROP_EVENT_DESCRIPTION, "Bell", CA_PROP_CANBERRA_CACHE_CONTROL,
                        "permanent", nullptr);
    }
}

} // namespace gui::qt
