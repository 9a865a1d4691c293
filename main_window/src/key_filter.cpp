#include "main_window/window1.h"

#include "gui/dialogs.h"

#include <cstdint>

namespace vardelume {

namespace {

// The code point of the first character of a UTF-8 text; 0 for an empty text. A malformed
// sequence counts as its lead byte, which lies above 127 and is refused like any such code.
std::int64_t FirstCharCode(std::string_view text) {
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    int length = 0;
    std::int64_t code = 0;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return lead;
    }
    if (text.size() < static_cast<std::size_t>(length))
        return lead;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return lead;
        code = (code << 6) | (next & 0x3F);
    }
    return code;
}

} // namespace

bool KeyFilterPasses(std::int64_t code) {
    return (code > 44 && code < 58) || code == 8 || code == 9;
}

// The decision rests on the key's first character alone, never on the field or its text.
bool Window1::LowFld_KeyDown(gui::Control&, std::string_view key) {
    if (KeyFilterPasses(FirstCharCode(key)))
        return false;
    gui::Beep();
    return true;
}

} // namespace vardelume
