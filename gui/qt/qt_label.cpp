// [x] text, one line or several at "\r\n"  [x] colours, opaque background  [x] alignment
// [x] never focusable, not selectable  [x] presses go on to the window's MouseDown
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include <algorithm>

namespace gui::qt {

QtLabel::QtLabel(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QLabel(window.parentFor(settings)), settings),
      label_(static_cast<QLabel*>(widget())) {
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    label_->setWordWrap(false);
    label_->setAlignment(HorizontalAlignment(settings.align, Qt::AlignLeft) | Qt::AlignTop);
    ApplyColors(label_, settings, QPalette::WindowText, QPalette::Window, true);
    setText(settings.text);
}

// A caption is never cut off: where the platform's font is wider than the layout allows, the
// label's font steps down (to no less than 8 pixels) until every line fits its width.
void QtLabel::setText(std::string_view text) {
    caption_ = text;
    const QString lines = LayerToQtLines(text);
    label_->setText(lines);
    QFont font = label_->font();
    while (font.pixelSize() > 8) {
        const QFontMetrics metrics(font);
        const QStringList parts = lines.split(QLatin1Char('\n'));
        const bool fits = std::all_of(parts.begin(), parts.end(), [&](const QString& line) {
            return metrics.horizontalAdvance(line) <= label_->width();
        });
        if (fits)
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    label_->setFont(font);
}

} // namespace gui::qt
