#include "assets/file_types.h"

#include <memory>
#include <stdexcept>

namespace vardelume {

namespace {
std::unique_ptr<FileType>& TextSlot() {
    static std::unique_ptr<FileType> text;
    return text;
}
std::vector<const FileType*>& AllSlot() {
    static std::vector<const FileType*> all;
    return all;
}
} // namespace

const FileType& FileTypes::Text() {
    if (!TextSlot())
        throw std::logic_error("the file types have not been initialised");
    return *TextSlot();
}

const std::vector<const FileType*>& FileTypes::pAllFileTypes() { return AllSlot(); }

// Runs once; a second call would declare the type twice, so it is ignored.
void FileTypes::Initialize() {
    if (TextSlot())
        return;
    auto text = std::make_unique<FileType>();
    text->Name = "text";
    text->Extensions = "";
    text->MacType = "TEXT";
    text->MacCreator = "R*ch";
    text->MimeType = "";
    text->Imported = true;
    text->ConformsTo = "";
    TextSlot() = std::move(text);
    AllSlot().push_back(TextSlot().get());
}

} // namespace vardelume
