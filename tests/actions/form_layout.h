#pragma once

// Which of its two layouts the main window shows, read off its controls as a user would: the one
// oracle of the form's layout for the behaviour suite, the replay and the form fuzzer.

#include <string_view>

namespace vardelume {
class Window1;
}

namespace form_actions {

enum class FormLayout {
    Uniform,  // the uniform caption, the bounds and their captions shown, the Gaussian caption not
    Gaussian, // the Gaussian caption shown; the uniform one, the bounds and their captions not
    Neither,  // any mix of the two
};

FormLayout LayoutOf(const vardelume::Window1& form);

std::string_view NameOf(FormLayout layout);

} // namespace form_actions
