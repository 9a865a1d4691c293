// The program's identity through the Qt backend: the installed pictures are looked for in the
// folder that the program names, and the names and the icon reach the toolkit, the icon theme's
// icon before the shipped picture.
#include "gui/identity.h"
#include "gui/picture.h"
#include "qt_backend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qt_test {
namespace {

bool SavePicture(const QString& path, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path);
}

// Sets an identity for one test and puts back what was there.
class QtIdentity : public ::testing::Test {
  protected:
    void TearDown() override {
        gui::SetIdentity(saved_);
        QApplication::setApplicationName(savedName_);
        QGuiApplication::setDesktopFileName(savedDesktopFileName_);
        QApplication::setWindowIcon(savedIcon_);
        QIcon::setThemeSearchPaths(savedSearchPaths_);
        QIcon::setThemeName(savedThemeName_);
    }

  private:
    gui::Identity saved_ = gui::CurrentIdentity();
    QString savedName_ = QApplication::applicationName();
    QString savedDesktopFileName_ = QGuiApplication::desktopFileName();
    QIcon savedIcon_ = QApplication::windowIcon();
    QStringList savedSearchPaths_ = QIcon::themeSearchPaths();
    QString savedThemeName_ = QIcon::themeName();
};

TEST_F(QtIdentity, InstalledPicturesComeFromTheFolderTheProgramNames) {
    QTemporaryDir installed;
    ASSERT_TRUE(installed.isValid());
    ASSERT_TRUE(SavePicture(installed.filePath(QStringLiteral("identity_installed.png")), 3));

    gui::SetIdentity({});
    EXPECT_EQ(gui::LoadPicture("identity_installed.png"), nullptr);
    gui::SetIdentity({.picturesFolder = installed.path().toStdString()});
    const gui::Picture found = gui::LoadPicture("identity_installed.png");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->width(), 3);
}

TEST_F(QtIdentity, NamesAndTheShippedIconPictureReachTheToolkit) {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/");
    ASSERT_TRUE(SavePicture(beside + QStringLiteral("identity_icon.png"), 16));
    ASSERT_TRUE(SavePicture(beside + QStringLiteral("identity_icon@2x.png"), 32));
    QTemporaryDir noTheme;
    QIcon::setThemeSearchPaths({noTheme.path()});

    gui::SetIdentity({.name = "Identity Test",
                      .desktopFileName = "identity-test",
                      .iconName = "identity-test",
                      .iconPicture = "identity_icon.png"});
    gui::qt::ApplyIdentity();
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Identity Test"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("identity-test"));
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
}

TEST_F(QtIdentity, TheIconThemesIconComesFirst) {
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    const QString hicolor = themes.filePath(QStringLiteral("hicolor"));
    ASSERT_TRUE(QDir().mkpath(hicolor));
    QFile index(hicolor + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n");
    index.close();
    ASSERT_TRUE(SavePicture(hicolor + QStringLiteral("/48x48/apps/identity-test.png"), 48));
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    gui::SetIdentity({.iconName = "identity-test", .iconPicture = "identity_icon.png"});
    gui::qt::ApplyIdentity();
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), (QList<QSize>{{48, 48}}));
}

} // namespace
} // namespace qt_test
