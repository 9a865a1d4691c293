#pragma once

// The control kinds of the Qt backend, one small class each; each lives in its own qt_*.cpp.

#include "gui/picture.h"
#include "qt_control.h"

#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace gui::qt {

//--- PushButton
class QtPushButton final : public QtControl {
  public:
    QtPushButton(QtWindow& window, Control& owner, const ControlSettings& settings);
    std::string text() const override { return caption_; }
    void setText(std::string_view text) override;

  private:
    QPushButton* button_;
    std::string caption_;
};

//--- RadioButton
class QtRadioButton final : public QtControl {
  public:
    QtRadioButton(QtWindow& window, Control& owner, const ControlSettings& settings);
    std::string text() const override { return caption_; }
    void setText(std::string_view text) override;
    bool value() const override;
    void setValue(bool value) override;

  private:
    QRadioButton* radio_;
    std::string caption_;
};

//--- TextField
class QtTextField final : public QtControl {
  public:
    QtTextField(QtWindow& window, Control& owner, const ControlSettings& settings);
    std::string text() const override;
    void setText(std::string_view text) override;

  protected:
    bool refuseTyped(const QKeyEvent& event) const override;

  private:
    QLineEdit* edit_;
    std::string mask_;
};

//--- TextArea
class QtTextArea final : public QtControl {
  public:
    QtTextArea(QtWindow& window, Control& owner, const ControlSettings& settings);
    ~QtTextArea() override;
    std::string text() const override;
    void setText(std::string_view text) override;
    void appendText(std::string_view text) override;
    // Brings the widget up to date with the appended text.
    void flush();
    // Flushes every text area that has appended text waiting.
    static void FlushAll();

  protected:
    bool filter(QObject* watched, QEvent& event) override;

  private:
    QPlainTextEdit* edit_;
    std::string pending_; // appended text not yet in the widget, with "\r\n" breaks
    bool flushPosted_ = false;
};

//--- Label
class QtLabel final : public QtControl {
  public:
    QtLabel(QtWindow& window, Control& owner, const ControlSettings& settings);
    std::string text() const override { return caption_; }
    void setText(std::string_view text) override;

  private:
    QLabel* label_;
    std::string caption_;
};

//--- GroupBox
class QtGroupBox final : public QtControl {
  public:
    QtGroupBox(QtWindow& window, Control& owner, const ControlSettings& settings);
    std::string text() const override { return caption_; }
    void setText(std::string_view text) override;

  private:
    QGroupBox* box_;
    std::string caption_;
};

//--- Rectangle
class QtRectangle final : public QtControl {
  public:
    QtRectangle(QtWindow& window, Control& owner, const ControlSettings& settings);
};

//--- Canvas
class QtCanvas final : public QtControl {
  public:
    QtCanvas(QtWindow& window, Control& owner, const ControlSettings& settings, Picture backdrop);

  protected:
    bool filter(QObject* watched, QEvent& event) override;
};

} // namespace gui::qt
