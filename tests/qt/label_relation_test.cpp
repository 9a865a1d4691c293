// The toolkit's accessibility relates an entry field to the caption that labels it, also when
// the caption comes after the field in the window's table: the platform's bridge reads the
// field's name and its label relation from there.
#include "qt_driver_access.h"
#include "test_window.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

namespace qt_test {
namespace {

class CaptionedWindow final : public gui::Window {
  public:
    const gui::WindowSettings& Settings() const override {
        static const gui::WindowSettings settings{.width = 200, .height = 80, .title = "Captioned"};
        return settings;
    }

  protected:
    void CreateControls() override {
        AddControl({.kind = gui::ControlKind::TextField,
                    .name = "Field",
                    .bounds = {90, 10, 80, 20},
                    .tabStop = true,
                    .labelledBy = "Caption"},
                   nullptr);
        AddControl({.kind = gui::ControlKind::Label,
                    .name = "Caption",
                    .bounds = {10, 10, 70, 20},
                    .text = "Low Value"},
                   nullptr);
    }
};

TEST(LabelRelation, FieldIsLabelledByTheCaptionBesideIt) {
    auto& window = gui::MakeWindow<CaptionedWindow>();
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(
        gui::qt::driver::WidgetOf(window.ControlNamed("Field")));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Low Value"));
    const auto labels = field->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), QStringLiteral("Low Value"));
    EXPECT_EQ(labels.front().first->role(), QAccessible::StaticText);
    backend_test::CloseAll();
}

} // namespace
} // namespace qt_test
