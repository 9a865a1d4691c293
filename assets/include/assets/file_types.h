#pragma once

#include <string>
#include <vector>

namespace vardelume {

struct FileType {
    std::string Name;
    std::string Extensions;
    std::string MacType;
    std::string MacCreator;
    std::string MimeType;
    bool Imported = false;
    std::string ConformsTo;
};

// The program's declared file types. The program reads and writes no files; the set only
// declares plain text.
struct FileTypes {
    static const FileType& Text();
    static const std::vector<const FileType*>& pAllFileTypes();
    // Creates the set's members; once, during early start-up.
    static void Initialize();
};

} // namespace vardelume
