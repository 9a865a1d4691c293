#include "main_window/shell_links.h"

#include <stdexcept>

namespace vardelume {

namespace {
ShellLinks& Links() {
    static ShellLinks links;
    return links;
}
} // namespace

void SetShellLinks(ShellLinks links) { Links() = std::move(links); }

const ShellLinks& Shell() {
    if (!Links().aboutWnd || !Links().aboutMenuItem)
        throw std::logic_error("the application shell has not been linked to the main window");
    return Links();
}

} // namespace vardelume
