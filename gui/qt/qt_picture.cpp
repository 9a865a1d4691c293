// Qt backend: pictures from the "pictures" folder beside the executable, else the installed one,
// with their @2x files on scaled displays; a missing or broken file gives no picture.
#include "qt_picture.h"

#include "gui/identity.h"
#include "qt_text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include <cmath>

namespace gui::qt {

// Sizes are layout units: a 2x image counts at half its pixel size.
QtPicture::QtPicture(QImage image)
    : image_(std::move(image)),
      width_(static_cast<int>(std::lround(image_.deviceIndependentSize().width()))),
      height_(static_cast<int>(std::lround(image_.deviceIndependentSize().height()))) {}

namespace {

QStringList PictureFolders() {
    QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/pictures")};
    if (const std::string& installed = CurrentIdentity().picturesFolder; !installed.empty())
        folders.push_back(ToQString(installed));
    return folders;
}

bool EndsWith(const QByteArray& data, const QByteArray& tail) {
    return data.endsWith(tail);
}

// Decoders fill a cut-off image with grey rather than fail, so a file must also end the way a
// complete one does: a PNG with its IEND chunk, a JPEG with its end-of-image marker.
bool LooksComplete(const QByteArray& data) {
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray pngEnd("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
    if (data.startsWith(pngSignature))
        return EndsWith(data, pngEnd);
    if (data.startsWith(QByteArray("\xff\xd8", 2))) {
        // Some writers pad after the marker; a few bytes of slack are allowed.
        const QByteArray tail = data.right(16);
        return tail.contains(QByteArray("\xff\xd9", 2));
    }
    return true; // other formats: the decoder's verdict alone
}

QImage Decode(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.isEmpty() || !LooksComplete(data))
        return {};
    // The name's suffix alone picks the decoder: guessing from the content would first load
    // every image format plugin (and the libraries behind them) before the first picture.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage Find(const QString& fileName) {
    for (const QString& folder : PictureFolders()) {
        const QString path = folder + u'/' + fileName;
        if (QFileInfo::exists(path))
            return Decode(path);
    }
    return {};
}

QString TwoTimesName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return fileName + QStringLiteral("@2x");
    return fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot);
}

} // namespace

// The layer has made sure the name is a plain file name (IsPlainFileName).
Picture LoadQtPicture(const QString& fileName) {
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    if (ratio > 1.0) {
        QImage doubled = Find(TwoTimesName(fileName));
        if (!doubled.isNull()) {
            doubled.setDevicePixelRatio(2.0);
            return std::make_shared<QtPicture>(std::move(doubled));
        }
    }
    QImage image = Find(fileName);
    if (image.isNull())
        return nullptr;
    return std::make_shared<QtPicture>(std::move(image));
}

QIcon LoadQtIcon(const QString& fileName) {
    QIcon icon;
    if (!IsPlainFileName(ToUtf8(fileName))) // as the layer asks of every picture
        return icon;
    for (const QString& name : {fileName, TwoTimesName(fileName)}) {
        if (const QImage image = Find(name); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace gui::qt
