#include "gui/picture.h"

#include "gui/backend.h"

namespace gui {

Picture LoadPicture(std::string_view fileName) {
    return Backend().loadPicture(fileName);
}

} // namespace gui
