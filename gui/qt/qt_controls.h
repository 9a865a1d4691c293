#pragma once

// The control kinds of the Qt backend, one small class each; each lives in its own qt_*.cpp.

#include "gui/picture.h"
#include "qt_control.h"

#include <memory>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QPushButton;
class QRadioButton;

namespace gui::qt {

//--- PushButton
class QtPushButton final : public QtControl {
  public:
    QtPushButton(QtWindow& window, Control& owner, const ControlSettings& settings);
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
    ~QtTextArea() override;
    std::string text() const override;
    void setText(std::string_view text) override;
    void appendText(std::string_view text) override;
    void selectAll() override;
    std::size_t insertionPoint() const override;
    TextState textState() const override;
    void editCommand(EditCommand command) override;
    // Brings the widget wholly up to date with the appended text.
    void flush();
    // Hands the widget whole lines of the appended text for a frame's share of time at most.
    void flushStep();
    // Flushes every text area that has appended text waiting.
    static void FlushAll();

  protected:
    bool filter(QObject* watched, QEvent& event) override;

  private:
    void insertUpTo(std::size_t end);
    std::size_t pendingSize() const { return pending_.size() - pendingStart_; }
    void schedule();

    QPlainTextEdit* edit_;
    // Appended text not yet in the widget, with "\r\n" breaks: pending_ from pendingStart_ on
    // (what was handed over is dropped only once all of it was, so each step costs its own size).
    std::string pending_;
    std::size_t pendingStart_ = 0;
    std::unique_ptr<QTimer> stepTimer_;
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
    QtCanvas(QtWindow& window, Control& owner, const ControlSettings& settings, Picture backdrop);

  protected:
    bool filter(QObject* watched, QEvent& event) override;
};

} // namespace gui::qt
