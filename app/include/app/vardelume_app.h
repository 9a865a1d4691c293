#pragma once

#include "gui/application.h"

namespace vardelume {

// The application object. It handles no application event of its own.
class Vardelume : public gui::Application {};

// The registered application object.
Vardelume& App();

} // namespace vardelume
