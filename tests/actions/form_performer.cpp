#include "form_performer.h"

#include "app/about_wnd.h"
#include "main_window/window1.h"
#include "sampling/plan.h"

#include "gui/control.h"
#include "gui/testing/driver.h"
#include "gui/window.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>

namespace form_actions {

namespace drive = gui::testing;
using vardelume::AboutWnd;

vardelume::AboutWnd* ShownAboutWindow() {
    for (gui::Window* w : gui::OpenWindows()) {
        if (auto* about = dynamic_cast<AboutWnd*>(w); about && !about->Closed() && about->Visible())
            return about;
    }
    return nullptr;
}

gui::Control& Performer::EntryField(Field field) const {
    const std::array<gui::Control*, 3> fields{&form_.LowFld(), &form_.HighFld(), &form_.repsFld()};
    gui::Control* chosen = fields[static_cast<std::size_t>(field)];
    return chosen->Visible() ? *chosen : form_.repsFld();
}

std::int64_t Performer::LinesDue() const {
    const sampling::PlanOutcome outcome = sampling::PlanSamples({
        .kind = form_.btn,
        .lowText = form_.LowFld().Text(),
        .highText = form_.HighFld().Text(),
        .countText = form_.repsFld().Text(),
    });
    const auto* plan = std::get_if<sampling::SamplePlan>(&outcome);
    return plan ? std::max<std::int64_t>(plan->count, 0) : 0;
}

BringBack Performer::Prepare(const Action& action) {
    if (action.kind == Kind::AboutKey || action.kind == Kind::AboutPress || form_.Active())
        return BringBack::NotNeeded;
    return drive::LeaveAndReturn(form_) ? BringBack::Done : BringBack::Missed;
}

Outcome Performer::Carry(const Action& a) {
    using drive::SpecialKey;
    static constexpr std::array kKeys{SpecialKey::Backspace, SpecialKey::Tab,    SpecialKey::Return,
                                      SpecialKey::Escape,    SpecialKey::Delete, SpecialKey::Left,
                                      SpecialKey::Right,     SpecialKey::Up,     SpecialKey::Down,
                                      SpecialKey::Home,      SpecialKey::End};
    Outcome outcome;
    // Every action may show a box: a box that nobody dismissed would hold the replay for good.
    const auto act = [&outcome](const auto& what) {
        std::vector<std::string> boxes = drive::CollectMessageBoxes(what);
        outcome.boxes.insert(outcome.boxes.end(), boxes.begin(), boxes.end());
    };
    gui::Control& field = EntryField(a.field);
    switch (a.kind) {
    case Kind::Type:
        act([&] { drive::TypeChar(field, a.ch); });
        break;
    case Kind::Key:
        act([&] { drive::PressKey(field, kKeys[static_cast<std::size_t>(a.key)]); });
        break;
    case Kind::Paste:
        drive::SetClipboardText(a.text);
        act([&] {
            if (a.flag) {
                drive::Click(field);
                drive::ChooseMenuItem(form_, "EditPaste");
            } else {
                drive::PressShortcut(form_, &field, "Ctrl+V");
            }
        });
        break;
    case Kind::Count:
        act([&] {
            drive::SelectAll(form_.repsFld());
            drive::TypeText(form_.repsFld(), std::to_string(a.a));
        });
        break;
    case Kind::Bounds:
        if (!form_.LowFld().Visible())
            break;
        act([&] {
            for (auto [target, value] :
                 {std::pair{&form_.LowFld(), a.a}, {&form_.HighFld(), a.b}}) {
                drive::SelectAll(*target);
                drive::TypeText(*target, std::to_string(value));
            }
        });
        break;
    case Kind::Edit:
        act([&] {
            switch (a.edit) {
            case Edit::CtrlZ:
                return drive::PressShortcut(form_, &field, "Ctrl+Z");
            case Edit::CtrlX:
                return drive::PressShortcut(form_, &field, "Ctrl+X");
            case Edit::CtrlC:
                return drive::PressShortcut(form_, &field, "Ctrl+C");
            case Edit::SelectAll:
                return drive::SelectAll(field);
            case Edit::MenuClear:
                drive::Click(field);
                return drive::ChooseMenuItem(form_, "EditClear");
            case Edit::MenuUndo:
                drive::Click(field);
                return drive::ChooseMenuItem(form_, "EditUndo");
            }
        });
        break;
    case Kind::Click: {
        gui::Control& control = *form_.Controls().at(static_cast<std::size_t>(a.a));
        if (!control.Visible())
            break;
        if (&control == &form_.CalcBtn())
            return Carry(Action{.kind = Kind::Calculate});
        act([&] { drive::Click(control); });
        break;
    }
    case Kind::Calculate: {
        const std::int64_t due = LinesDue();
        if (due > linesLeft_) {
            outcome.leftOut = true;
            break;
        }
        linesLeft_ -= due;
        act([&] { drive::Click(form_.CalcBtn()); });
        break;
    }
    case Kind::LeaveAndReturn:
        act([&] { outcome.notBack = !drive::LeaveAndReturn(form_); });
        break;
    case Kind::About:
        act([&] { drive::ChooseMenuItem(form_, "AppleAboutVardelume"); });
        break;
    case Kind::AboutKey:
    case Kind::AboutPress:
        act([&] {
            AboutWnd* about = ShownAboutWindow();
            if (!about)
                drive::RunTimersFor(AboutWnd::kHandOverMs);
            else if (a.kind == Kind::AboutKey)
                drive::KeyInWindow(*about, a.ch);
            else
                drive::MouseDownInWindow(*about, a.a, a.b);
        });
        break;
    case Kind::Pointer:
        if (a.flag == pointerOverIcon_)
            break;
        pointerOverIcon_ = a.flag;
        act([&] {
            if (a.flag)
                drive::PointerEnter(form_.Canvas2());
            else
                drive::PointerLeave(form_.Canvas2());
        });
        break;
    case Kind::CopyOutput:
        drive::SetClipboardText("");
        act([&] {
            drive::Click(form_.RandomFld());
            drive::SelectAll(form_.RandomFld());
            drive::PressShortcut(form_, &form_.RandomFld(), "Ctrl+C");
        });
        break;
    case Kind::Choose:
        act([&] { drive::Click(a.flag ? form_.GBtn() : form_.UBtn()); });
        break;
    case Kind::Clear:
        act([&] { drive::Click(form_.ClearBtn()); });
        break;
    case Kind::Quit:
        act([&] {
            if (a.flag)
                drive::PressShortcut(form_, nullptr, "Ctrl+Q");
            else
                drive::CloseByUser(form_);
        });
        outcome.quit = true;
        break;
    }
    drive::ProcessEvents(0);
    return outcome;
}

} // namespace form_actions
