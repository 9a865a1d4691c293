#pragma once

#include "gui/picture.h"
#include "gui/types.h"

#include <optional>
#include <string_view>

namespace gui {

// How a rectangle control is painted: a fill and a bevelled border.
struct RectangleStyle {
    Color fill{};
    Color topLeftEdge{};
    Color bottomRightEdge{};
    int borderWidth = 0;
};

// Everything a backend needs to create one control. Windows describe their controls as a
// table of these records; fields that do not apply to a kind are ignored for it.
struct ControlSettings {
    ControlKind kind = ControlKind::Label;
    std::string_view name;
    Rect bounds;                  // window coordinates, also for controls inside a group box
    std::string_view container{}; // name of the containing group box; empty: the window
    std::string_view text{};      // caption, label text or initial field text ("\r\n" breaks lines)
    int fontSize = 12;            // em height in layout units
    bool bold = false;
    Align align = Align::Default;
    std::optional<Color> textColor{};
    std::optional<Color> backColor{};
    bool visible = true;
    int tabIndex = 0;
    bool tabStop = false;
    bool selected = false;  // radio button: initially chosen
    bool isDefault = false; // push button: carries the default-button mark
    int maxLength = 0;      // text field: most characters it takes; 0: FieldLengthLimit's
    std::string_view mask{}; // text field: one '#' per place that takes only a digit
    // (A text field keeps a pasted text's first line only: the native single-line edit does,
    // a platform fact that the Qt field follows.)
    bool multiline = false;  // label spanning several lines
    RectangleStyle rectangle{};
    // What a screen reader calls the control: the text of the label `labelledBy` names (a field
    // and the caption beside it), or `accessibleName` where no label says it (a picture).
    std::string_view labelledBy{};
    std::string_view accessibleName{};
};

// The most characters a text field takes: its maxLength, or with none as many as a native
// single-line edit takes by default on either toolkit.
constexpr int kFieldLengthWithoutLimit = 32767;
constexpr int FieldLengthLimit(const ControlSettings& settings) {
    return settings.maxLength > 0 ? settings.maxLength : kFieldLengthWithoutLimit;
}

} // namespace gui
