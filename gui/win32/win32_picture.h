#pragma once

#include "gui/picture.h"

#include "win32_api.h"

#include <string_view>

namespace gui::win32 {

// A decoded picture: premultiplied 32-bit bitmaps at 1x and, when the file exists, at 2x.
class Win32Picture final : public NativePicture {
  public:
    struct Bitmap {
        UniqueBitmap handle;
        int width = 0; // pixels
        int height = 0;
    };
    Win32Picture(Bitmap normal, Bitmap doubled);
    int width() const override { return normal_.width; }
    int height() const override { return normal_.height; }
    // Draws at the top-left corner at its layout size for `dpi`.
    void draw(HDC dc, UINT dpi) const;

  private:
    Bitmap normal_;
    Bitmap doubled_; // no handle when there is no @2x file
};

Picture LoadPictureFile(std::string_view fileName);

} // namespace gui::win32
