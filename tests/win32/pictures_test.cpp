// Pictures from the "pictures" folder beside the executable, decoded by the imaging component.

#include "gui/picture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <wincodec.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::wstring PicturesFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder = folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"pictures\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// Encodes a width x height picture of one colour with the imaging component's own encoder.
void WritePicture(const std::wstring& path, const GUID& format, UINT width, UINT height) {
    IWICImagingFactory* factory = nullptr;
    ASSERT_TRUE(
        SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))));
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    factory->CreateStream(&stream);
    ASSERT_TRUE(SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)));
    ASSERT_TRUE(SUCCEEDED(factory->CreateEncoder(format, nullptr, &encoder)));
    encoder->Initialize(stream, WICBitmapEncoderNoCache);
    encoder->CreateNewFrame(&frame, nullptr);
    frame->Initialize(nullptr);
    frame->SetSize(width, height);
    WICPixelFormatGUID pixels = GUID_WICPixelFormat24bppBGR;
    frame->SetPixelFormat(&pixels);
    std::vector<BYTE> data(static_cast<size_t>(width) * height * 3, 0x80);
    frame->WritePixels(height, width * 3, static_cast<UINT>(data.size()), data.data());
    frame->Commit();
    encoder->Commit();
    frame->Release();
    encoder->Release();
    stream->Release();
    factory->Release();
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

std::string ReadBytes(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    std::string bytes(static_cast<size_t>(::GetFileSize(file, nullptr)), '\0');
    DWORD read = 0;
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(file);
    return bytes;
}

TEST(Pictures, DecodedAtTheirOwnSizeFromBesideTheExecutable) {
    const std::wstring folder = PicturesFolder();
    WritePicture(folder + L"t_banner.png", GUID_ContainerFormatPng, 30, 12);
    WritePicture(folder + L"t_banner@2x.png", GUID_ContainerFormatPng, 60, 24);
    WritePicture(folder + L"t_photo.jpg", GUID_ContainerFormatJpeg, 20, 39);
    const gui::Picture banner = gui::LoadPicture("t_banner.png");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->width(), 30) << "the 1x size, also with an @2x file";
    EXPECT_EQ(banner->height(), 12);
    const gui::Picture photo = gui::LoadPicture("t_photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->width(), 20);
    EXPECT_EQ(photo->height(), 39);
}

TEST(Pictures, OnlyTheExecutablesFolderCounts) {
    const std::wstring folder = PicturesFolder();
    WritePicture(folder + L"t_here.png", GUID_ContainerFormatPng, 4, 4);
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    ::SetCurrentDirectoryW(temp);
    ::CreateDirectoryW(L"pictures", nullptr);
    WritePicture(L"pictures\\t_elsewhere.png", GUID_ContainerFormatPng, 4, 4);
    EXPECT_NE(gui::LoadPicture("t_here.png"), nullptr);
    EXPECT_EQ(gui::LoadPicture("t_elsewhere.png"), nullptr);
}

struct BadFile {
    const char* name;
    const char* file;
    int keep; // bytes of a good PNG kept; -1 for the text below instead
    const char* text;
};

class BadPictures : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadPictures, GiveNoPicture) {
    const std::wstring folder = PicturesFolder();
    const BadFile& c = GetParam();
    WritePicture(folder + L"t_good.png", GUID_ContainerFormatPng, 40, 40);
    const std::string good = ReadBytes(folder + L"t_good.png");
    const std::wstring path = folder + std::wstring(c.file, c.file + std::strlen(c.file));
    if (c.keep >= 0)
        WriteBytes(path, good.substr(0, static_cast<size_t>(c.keep)));
    else if (c.text)
        WriteBytes(path, c.text);
    EXPECT_EQ(gui::LoadPicture(c.file), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Win32, BadPictures,
    ::testing::Values(BadFile{"Missing", "t_missing.png", -1, nullptr},
                      BadFile{"Empty", "t_empty.png", 0, nullptr},
                      BadFile{"HeaderOnly", "t_header.png", 16, nullptr},
                      BadFile{"Truncated", "t_truncated.png", 60, nullptr},
                      BadFile{"NotAPicture", "t_text.png", -1, "plain words, no picture"},
                      BadFile{"PathOutsideTheFolder", "..\\t_good.png", -1, nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
