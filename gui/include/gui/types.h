#pragma once

#include <cstdint>

namespace gui {

// An opaque colour, written 0xRRGGBB as the window tables give it.
struct Color {
    std::uint32_t rgb = 0;
    constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(rgb >> 16); }
    constexpr std::uint8_t green() const { return static_cast<std::uint8_t>(rgb >> 8); }
    constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>(rgb); }
    friend constexpr bool operator==(Color, Color) = default;
};

// Positions and sizes are layout units: pixels at 96 DPI. Backends scale them in one place.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

enum class Align { Default, Left, Center, Right };

enum class ControlKind {
    PushButton,
    RadioButton,
    TextField,
    TextArea,
    Label,
    GroupBox,
    Rectangle,
    Canvas,
};

// Window frames: an ordinary document window, or the modal-dialog frame.
enum class FrameType { Document = 0, ModalDialog = 2 };

} // namespace gui
