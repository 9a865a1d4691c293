// Qt backend: labels on QLabel: one line or several, never focused or selected, drawn at the
// size the layer fits the caption to; presses go on to the window's MouseDown.
#include "gui/caption_fit.h"
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QFontMetrics>
#include <QLabel>

namespace gui::qt {

QtLabel::QtLabel(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QLabel(window.parentFor(settings)), settings),
      label_(static_cast<QLabel*>(widget())), ownSize_(label_->font().pixelSize()) {
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    label_->setWordWrap(false);
    label_->setAlignment(HorizontalAlignment(settings.align, Qt::AlignLeft) | Qt::AlignTop);
    ApplyColors(label_, settings, QPalette::WindowText, QPalette::Window, true);
    setText(settings.text);
}

void QtLabel::setText(std::string_view text) {
    caption_ = text;
    label_->setText(LayerToQtLines(text));
    QFont font = label_->font();
    font.setPixelSize(FittedCaptionSize(
        text, ownSize_, label_->width(), [font](std::string_view line, int size) mutable {
            font.setPixelSize(size);
            return QFontMetrics(font).horizontalAdvance(ToQString(line));
        }));
    label_->setFont(font);
}

} // namespace gui::qt
