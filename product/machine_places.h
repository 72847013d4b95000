// Where this machine keeps what an install of the product makes, for the layout checks
// (layout_check.h): the system folders the saver may be in and the Start menu's
// Programs folders (the common one and the user's).
#pragma once

#include <string>

#include "layout_check.h"

namespace product {

// The places of an install into `installDir` (ending with "\") on this machine.
ProductPlaces PlacesOnThisMachine(const std::string& installDir);

}  // namespace product
