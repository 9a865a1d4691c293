#pragma once

// Text conversions between the GUI layer (UTF-8, "\r\n" line breaks) and Qt (QString, "\n").

#include <QString>

#include <string>
#include <string_view>

namespace gui::qt {

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The layer's line breaks as Qt's text controls keep them (ToControlLines with "\n").
QString LayerToQtLines(std::string_view utf8);
// Qt's line breaks ("\n", and the paragraph and line separators of its documents) become "\r\n".
std::string QtToLayerLines(const QString& text);

// Doubles '&' so that Qt does not read it as a mnemonic marker in captions.
QString EscapeMnemonics(std::string_view utf8);

} // namespace gui::qt
