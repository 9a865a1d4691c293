#pragma once

#include "gui/picture.h"

#include <QIcon>
#include <QImage>
#include <QString>

namespace gui::qt {

// A decoded picture. A QImage, not a QPixmap: the program keeps its pictures until the process
// ends, after the QApplication is gone.
class QtPicture final : public NativePicture {
  public:
    explicit QtPicture(QImage image);
    int width() const override { return width_; }
    int height() const override { return height_; }
    const QImage& image() const { return image_; }

  private:
    QImage image_;
    int width_;
    int height_;
};

// Looks `fileName` up in the program's picture folders; a 2x variant ("name@2x.ext") is taken on
// displays scaled above 100 %. Null when missing, truncated or undecodable.
Picture LoadQtPicture(const QString& fileName);

// An icon of the picture `fileName` in the same folders, with its 2x variant where there is one
// (each at its own pixel size). Null when neither can be read.
QIcon LoadQtIcon(const QString& fileName);

} // namespace gui::qt
