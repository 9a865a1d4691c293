#pragma once

#include <memory>
#include <string_view>

namespace gui {

// A decoded picture owned by the backend. Shared, because several canvases show the same one.
class NativePicture {
  public:
    virtual ~NativePicture() = default;
    virtual int width() const = 0; // layout units
    virtual int height() const = 0;
};

using Picture = std::shared_ptr<const NativePicture>;

// Looks a picture file up by name among the program's resources (the "pictures" folder beside
// the executable). Gives no picture when the file is missing or cannot be decoded, or when the
// name is no plain file name (IsPlainFileName).
Picture LoadPicture(std::string_view fileName);

// A picture is named by its file name alone: a name with a folder or a drive in it ("../a.png",
// "sub\\a.png", "C:a.png") could reach outside the pictures folder.
bool IsPlainFileName(std::string_view fileName);

} // namespace gui
