#include "form_layout.h"

#include "main_window/window1.h"

#include "gui/control.h"

namespace form_actions {

FormLayout LayoutOf(const vardelume::Window1& form) {
    const bool uniform = form.uText().Visible();
    const bool gaussian = form.gText().Visible();
    const bool bounds[] = {form.lowTxt().Visible(), form.LowFld().Visible(),
                           form.highTxt().Visible(), form.HighFld().Visible()};
    bool allShown = true;
    bool allHidden = true;
    for (bool shown : bounds) {
        allShown = allShown && shown;
        allHidden = allHidden && !shown;
    }
    if (uniform && !gaussian && allShown)
        return FormLayout::Uniform;
    if (gaussian && !uniform && allHidden)
        return FormLayout::Gaussian;
    return FormLayout::Neither;
}

std::string_view NameOf(FormLayout layout) {
    switch (layout) {
    case FormLayout::Uniform:
        return "uniform";
    case FormLayout::Gaussian:
        return "gaussian";
    case FormLayout::Neither:
        break;
    }
    return "neither";
}

} // namespace form_actions
