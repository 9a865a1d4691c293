#include "gui/picture.h"

#include "gui/backend.h"

namespace gui {

bool IsPlainFileName(std::string_view fileName) {
    return !fileName.empty() && fileName.find_first_of("/\\:") == std::string_view::npos;
}

Picture LoadPicture(std::string_view fileName) {
    if (!IsPlainFileName(fileName))
        return nullptr;
    return Backend().loadPicture(fileName);
}

} // namespace gui
