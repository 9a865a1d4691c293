// The manifest: the program's identity, the systems it declares, its execution level,
// the common controls version 6 and its DPI awareness. A wrong value here does not stop
// the build; it changes how Windows runs and draws the program.

#include <array>
#include <string>
#include <string_view>

#include "check_report.h"
#include "resource_checks.h"
#include "vardelume/version.h"

namespace {

constexpr WORD kManifestId = 1; // the manifest Windows reads when it creates the process

struct Attributes {
    std::string_view element;
    int occurrence; // counted from 0 among the elements of that name
    std::array<std::string_view, 6> attributes;
};

constexpr std::array kElements{
    Attributes{"assemblyIdentity",
               0,
               {R"(type="win32")", R"(name="Vardelume.exe")",
                R"(version=")" VARDELUME_FILE_VERSION R"(")", R"(processorArchitecture="*")"}},
    Attributes{"requestedExecutionLevel", 0, {R"(level="asInvoker")", R"(uiAccess="False")"}},
    Attributes{"assemblyIdentity",
               1,
               {R"(type="win32")", R"(name="Microsoft.Windows.Common-Controls")",
                R"(version="6.0.0.0")", R"(processorArchitecture="*")",
                R"(publicKeyToken="6595b64144ccf1df")", R"(language="*")"}},
};

// Windows 7, 8, 8.1 and 10 by their compatibility identifiers.
constexpr std::array kSupportedSystems{
    R"(<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>)",
    R"(<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>)",
    R"(<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>)",
    R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",
};

constexpr std::array kSettings{
    R"(>True/pm</dpiAware>)",
    R"(>permonitorv2,permonitor</dpiAwareness>)",
};

// The start tag of the nth element of that name, or empty when there is none.
std::string_view start_tag(std::string_view text, std::string_view element, int occurrence) {
    const std::string opening = "<" + std::string(element);
    std::size_t at = std::string_view::npos;
    std::size_t from = 0;
    for (int i = 0; i <= occurrence; ++i) {
        at = text.find(opening, from);
        if (at == std::string_view::npos) {
            return {};
        }
        from = at + opening.size();
    }
    const std::size_t end = text.find('>', at);
    return end == std::string_view::npos ? std::string_view{} : text.substr(at, end - at + 1);
}

} // namespace

void check_manifest(HMODULE module, CheckReport& report) {
    const std::span<const std::byte> data =
        load_resource(module, kManifestType, kManifestId, "manifest 1", report);
    if (data.empty()) {
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    report.expect(text.starts_with("<?xml"), "manifest does not start with an XML declaration");

    for (const Attributes& expected : kElements) {
        const std::string_view tag = start_tag(text, expected.element, expected.occurrence);
        const std::string where = "manifest: <" + std::string(expected.element) + "> number " +
                                  std::to_string(expected.occurrence + 1);
        if (tag.empty()) {
            report.fail(where + " is missing");
            continue;
        }
        for (std::string_view attribute : expected.attributes) {
            if (!attribute.empty()) {
                report.expect(tag.find(attribute) != std::string_view::npos,
                              where + " lacks " + std::string(attribute));
            }
        }
    }
    // The second identity must be the dependency's, not a stray copy of the program's.
    report.expect(text.find("<dependency>") < text.find("Microsoft.Windows.Common-Controls"),
                  "manifest: the common controls are not declared as a dependency");
    for (std::string_view system : kSupportedSystems) {
        report.expect(text.find(system) != std::string_view::npos,
                      "manifest lacks " + std::string(system));
    }
    for (std::string_view setting : kSettings) {
        report.expect(text.find(setting) != std::string_view::npos,
                      "manifest lacks " + std::string(setting));
    }
}
