// Pictures through the Qt backend's image reader.
#include "gui/picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace qt_test {
namespace {

// Pictures are found beside the executable; broken files give no picture, without a crash.
TEST(QtPictures, LoadOrGiveNothing) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/qt_test_good.png")));
    ASSERT_TRUE(image.save(folder + QStringLiteral("/qt_test_good.jpg")));
    const auto writeCut = [&](const char* from, const char* to) {
        QFile in(folder + u'/' + QString::fromLatin1(from));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray data = in.readAll();
        QFile out(folder + u'/' + QString::fromLatin1(to));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data.left(data.size() - 20));
    };
    writeCut("qt_test_good.png", "qt_test_cut.png");
    writeCut("qt_test_good.jpg", "qt_test_cut.jpg");
    {
        QFile garbage(folder + QStringLiteral("/qt_test_garbage.png"));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray("\x89PNG\r\n\x1a\nnot really a picture at all", 36));
    }

    const gui::Picture good = gui::LoadPicture("qt_test_good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->width(), 7);
    EXPECT_EQ(good->height(), 5);
    EXPECT_NE(gui::LoadPicture("qt_test_good.jpg"), nullptr);
    for (const char* broken : {"qt_test_cut.png", "qt_test_cut.jpg", "qt_test_garbage.png",
                               "qt_test_missing.png", "../pictures/qt_test_good.png"}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(gui::LoadPicture(broken), nullptr);
    }
}

} // namespace
} // namespace qt_test
