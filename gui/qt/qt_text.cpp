// [x] UTF-8 <-> QString  [x] "\r\n" <-> Qt line breaks  [x] literal '&' in captions
#include "qt_text.h"

namespace gui::qt {

QString LayerToQtLines(std::string_view utf8) {
    QString text = ToQString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// QTextDocument keeps paragraph separators (U+2029) between blocks and line separators (U+2028)
// inside them; to the program both are line breaks.
std::string QtToLayerLines(const QString& text) {
    QString lines = text;
    lines.replace(QChar::ParagraphSeparator, u'\n');
    lines.replace(QChar::LineSeparator, u'\n');
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ToUtf8(lines);
}

QString EscapeMnemonics(std::string_view utf8) {
    QString text = ToQString(utf8);
    text.replace(u'&', QStringLiteral("&&"));
    return text;
}

} // namespace gui::qt
