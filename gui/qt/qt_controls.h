/*
 * Each class here ties one kind of widget to the layer's control interface by overriding those
 * calls that QtControl answers with an empty text, false or nothing. The layer's calls come in
 * through these overrides, while the user's input comes back through QtControl's event filter,
 * which the text area and the canvas extend. The widgets belong to the window's widget tree; the
 * typed pointers kept here do not turn null when a widget is destroyed, as the QPointer in
 * QtControl does.
 */
#pragma once

// The control kinds of the Qt backend, one small class each; each lives in its own qt_*.cpp.

#include "gui/picture.h"
#include "qt_control.h"

#include <memory>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class QPushButton;
class QRadioButton;

namespace gui::qt {

class QtTextView;

//--- PushButton
class QtPushButton final : public QtControl {
  public:
    QtPushButton(QtWindow& window, Control& owner, const ControlSettings& settings);
    // Answered from the stored caption, not the widget, so setText must keep the two in step.
    // QtControl::appendText builds on it too: with "Save" stored, appending " as" calls
    // setText("Save as").
    std::string text() const override { return caption_; }
    void setText(std::string_view text) override;
    void press() override;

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
    void press() override;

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
    void selectAll() override;
    std::size_t insertionPoint() const override;
    TextState textState() const override;
    void editCommand(EditCommand command) override;

  private:
    QLineEdit* edit_;
};

//--- TextArea
class QtTextArea final : public QtControl {
  public:
    QtTextArea(QtWindow& window, Control& owner, const ControlSettings& settings);
    // Defined where QTimer is a complete type, since the unique_ptr cannot delete a type that is
    // only declared here.
    ~QtTextArea() override;
    std::string text() const override;
    void setText(std::string_view text) override;
    // Replaces QtControl's version, which reads the whole text and sets it again for every piece
    // added.
    void appendText(std::string_view text) override;
    void selectAll() override;
    std::size_t insertionPoint() const override;
    TextState textState() const override;
    void editCommand(EditCommand command) override;
    // Shows the appended text that waits, in one piece.
    void flush();

  protected:
    // An override has to pass on what it does not handle to QtControl::filter, or key and mouse
    // presses no longer reach the layer.
    bool filter(QObject* watched, QEvent& event) override;

  private:
    QtTextView* view_;
    // Destroyed before the QtControl part of the object, so the timer is gone before the filter
    // is.
    std::unique_ptr<QTimer> showTimer_;
};

//--- Label
class QtLabel final : public QtControl {
  public:
    QtLabel(QtWindow& window, Control& owner, const ControlSettings& settings);
    std::string text() const override { return caption_; }
    void setText(std::string_view text) override;

  private:
    QLabel* label_;
    int ownSize_; // the font size of its settings, which FittedCaptionSize starts from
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
    // The backdrop is moved on into the widget that paints it; no copy stays in this class.
    QtCanvas(QtWindow& window, Control& owner, const ControlSettings& settings, Picture backdrop);

  protected:
    bool filter(QObject* watched, QEvent& event) override;
};

} // namespace gui::qt
