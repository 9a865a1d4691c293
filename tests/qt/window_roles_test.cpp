// Screen readers are told what each of the program's windows is: a window, or a dialog where its
// frame is one, named by its title; each announces itself by that when it is activated.
#include "qt_driver_access.h"
#include "test_window.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

namespace qt_test {
namespace {

class FramedWindow final : public gui::Window {
  public:
    static inline gui::FrameType frame = gui::FrameType::Document;
    static inline const char* title = "";

    const gui::WindowSettings& Settings() const override {
        settings_ = {.width = 200, .height = 80, .type = frame, .title = title};
        return settings_;
    }

  private:
    mutable gui::WindowSettings settings_;
};

TEST(WindowRoles, AWindowOrADialogNamedByItsTitle) {
    struct Row {
        gui::FrameType frame;
        const char* title;
        QAccessible::Role role;
    };
    const Row rows[] = {
        {gui::FrameType::Document, "Random Number Generator", QAccessible::Window},
        {gui::FrameType::ModalDialog, "Untitled", QAccessible::Dialog},
    };
    for (const Row& row : rows) {
        FramedWindow::frame = row.frame;
        FramedWindow::title = row.title;
        auto& window = gui::MakeWindow<FramedWindow>();
        QAccessibleInterface* top =
            QAccessible::queryAccessibleInterface(gui::qt::driver::NativeOf(window).top());
        ASSERT_NE(top, nullptr) << row.title;
        EXPECT_EQ(top->role(), row.role) << row.title;
        EXPECT_EQ(top->text(QAccessible::Name), QString::fromUtf8(row.title));
        backend_test::CloseAll();
    }
}

} // namespace
} // namespace qt_test
