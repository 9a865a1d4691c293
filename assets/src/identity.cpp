#include "assets/identity.h"

#include "assets/pictures.h"

#ifndef VARDELUME_PICTURES_FOLDER
#define VARDELUME_PICTURES_FOLDER "" // the Windows build finds its pictures beside itself only
#endif

namespace vardelume {

// The desktop file name is that of packaging/linux/vardelume.desktop, and the icon name that of
// the icons in resources/icons/hicolor: the desktop finds both by these names.
gui::Identity DesktopIdentity() {
    return {
        .name = "Vardelume",
        .desktopFileName = "vardelume",
        .iconName = "vardelume",
        .iconPicture = std::string(kIconPictureFile),
        .picturesFolder = VARDELUME_PICTURES_FOLDER,
    };
}

} // namespace vardelume
