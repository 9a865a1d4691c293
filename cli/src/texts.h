#pragma once

#include <string>

namespace cli {

// The program's own texts, each line ended by kNewline.
std::string UsageText();   // the four command forms
std::string HelpText();    // what --help prints: the usage and what it means
std::string VersionText(); // what --version prints

} // namespace cli
