#pragma once

#include "gui/native.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace gui {

struct TimerSettings {
    int periodMs = 1000;
    bool singleShot = true;
};

// A timer owned by a window; it ends with its window. Its action comes from the event loop.
class Timer {
public:
    Timer(std::string_view name, const TimerSettings& settings);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return name_; }
    const TimerSettings& Settings() const { return settings_; }
    void Start();
    void Stop();
    bool Pending() const { return pending_; }

    std::function<void()> onAction;

    // Called by the backend when the period has run out.
    void Fire();

private:
    std::string name_;
    TimerSettings settings_;
    std::unique_ptr<NativeTimer> native_;
    bool pending_ = false;
};

} // namespace gui
