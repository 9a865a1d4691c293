#include "assets/pictures.h"

#include <string_view>

namespace vardelume {

namespace {

// One cache slot per picture. A lookup that finds nothing leaves the slot empty, so the next
// call tries the file again; a picture once found is shared by every caller.
gui::Picture Cached(gui::Picture& slot, std::string_view fileName) {
    if (!slot)
        slot = gui::LoadPicture(fileName);
    return slot;
}

} // namespace

gui::Picture Rtitle1() {
    static gui::Picture slot;
    return Cached(slot, "Rtitle.png");
}

gui::Picture icon2() {
    static gui::Picture slot;
    return Cached(slot, kIconPictureFile);
}

gui::Picture Question() {
    static gui::Picture slot;
    return Cached(slot, "Question.jpg");
}

} // namespace vardelume
