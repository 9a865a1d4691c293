#include "main_window/window1.h"

namespace vardelume {

// Choosing a distribution starts a fresh request: values typed and numbers drawn before are
// discarded, and the focus goes to the first field to fill in.
void Window1::UBtn_Action(gui::Control&) {
    ShowUniformShape();
    EmptyEntries();
}

void Window1::GBtn_Action(gui::Control&) {
    btn = sampling::DistributionKind::Gaussian;
    lowTxt().SetVisible(false);
    LowFld().SetVisible(false);
    highTxt().SetVisible(false);
    HighFld().SetVisible(false);
    LowFld().SetText("");
    HighFld().SetText("");
    RandomFld().SetText("");
    repsFld().SetText("1");
    gText().SetVisible(true);
    uText().SetVisible(false);
    repsFld().SetFocus();
}

void Window1::ShowUniformShape() {
    btn = sampling::DistributionKind::Uniform;
    lowTxt().SetVisible(true);
    LowFld().SetVisible(true);
    highTxt().SetVisible(true);
    HighFld().SetVisible(true);
    repsFld().SetText("1");
    gText().SetVisible(false);
    uText().SetVisible(true);
    LowFld().SetFocus();
}

void Window1::EmptyEntries() {
    LowFld().SetText("");
    HighFld().SetText("");
    RandomFld().SetText("");
}

void Window1::ChooseUniformButton() {
    GBtn().SetValue(false);
    UBtn().SetValue(true);
}

} // namespace vardelume
