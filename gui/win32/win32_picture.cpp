// Win32 backend: pictures through the Windows Imaging Component, from the "pictures" folder
// beside the executable, with their @2x files above 100 %; a missing or broken file gives none.

#include "win32_picture.h"
#include "win32_scoped.h"

#include "win32_backend.h"
#include "win32_dpi.h"

#include <wincodec.h>

#include <string>

namespace gui::win32 {

namespace {
IWICImagingFactory* Factory() {
    static IWICImagingFactory* factory = [] {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IWICImagingFactory* made = nullptr;
        if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, reinterpret_cast<void**>(&made))))
            return static_cast<IWICImagingFactory*>(nullptr);
        return made;
    }();
    return factory;
}

std::wstring ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// Any failure on the way (no file, not a picture, cut short) gives no bitmap.
Win32Picture::Bitmap Decode(const std::wstring& path) {
    IWICImagingFactory* factory = Factory();
    if (!factory)
        return {};
    ComRef<IWICBitmapDecoder> decoder;
    ComRef<IWICBitmapFrameDecode> frame;
    ComRef<IWICFormatConverter> converter;
    if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnLoad, decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) ||
        FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return {};
    UINT width = 0, height = 0;
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 16384 ||
        height > 16384)
        return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height); // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return {};
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))))
        return {};
    return {std::move(bitmap), static_cast<int>(width), static_cast<int>(height)};
}

std::wstring DoubledName(const std::wstring& name) {
    const size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos)
        return name + L"@2x";
    return name.substr(0, dot) + L"@2x" + name.substr(dot);
}
} // namespace

Win32Picture::Win32Picture(Bitmap normal, Bitmap doubled)
    : normal_(std::move(normal)), doubled_(std::move(doubled)) {}

// gdi32's own blend, not msimg32's AlphaBlend: msimg32 is not among the system's known DLLs, so
// importing it would make Windows look for it in the program's folder first, where a planted
// copy would run inside the program.
void Win32Picture::draw(HDC dc, UINT dpi) const {
    const Bitmap& source = dpi > 96 && doubled_.handle ? doubled_ : normal_;
    const MemoryDc memory(dc);
    const SelectedObject bitmap(memory.get(), source.handle.get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(dc, 0, 0, ScaleForDpi(normal_.width, dpi), ScaleForDpi(normal_.height, dpi),
                    memory.get(), 0, 0, source.width, source.height, blend);
}

// The layer has made sure the name is a plain file name (IsPlainFileName).
Picture LoadPictureFile(std::string_view fileName) {
    const std::wstring folder = ExecutableFolder() + L"pictures\\";
    const std::wstring name = Widen(fileName);
    Win32Picture::Bitmap normal = Decode(folder + name);
    if (!normal.handle)
        return nullptr;
    return std::make_shared<Win32Picture>(std::move(normal), Decode(folder + DoubledName(name)));
}

Picture Win32Backend::loadPicture(std::string_view fileName) {
    return LoadPictureFile(fileName);
}

} // namespace gui::win32
