// Qt backend: text between the layer and Qt: UTF-8 and QString, "\r\n" and Qt's line breaks,
// a literal '&' in captions.
#include "qt_text.h"

#include "gui/line_breaks.h"

namespace gui::qt {

QString LayerToQtLines(std::string_view utf8) {
    return ToQString(ToControlLines(utf8, "\n"));
}

// QTextDocument keeps paragraph separators (U+2029) between blocks and line separators (U+2028)
// inside them; to the program both are line breaks.
std::string QtToLayerLines(const QString& text) {
    QString lines = text;
    lines.replace(QChar::ParagraphSeparator, u'\n');
    lines.replace(QChar::LineSeparator, u'\n');
    return FromControlLines(ToUtf8(lines), "\n");
}

QString EscapeMnemonics(std::string_view utf8) {
    QString text = ToQString(utf8);
    text.replace(u'&', QStringLiteral("&&"));
    return text;
}

} // namespace gui::qt
