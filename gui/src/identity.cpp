#include "gui/identity.h"

#include <utility>

namespace gui {

namespace {
Identity& Stored() {
    static Identity identity;
    return identity;
}
} // namespace

void SetIdentity(Identity identity) {
    Stored() = std::move(identity);
}

const Identity& CurrentIdentity() {
    return Stored();
}

} // namespace gui
