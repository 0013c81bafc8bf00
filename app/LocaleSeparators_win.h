// The user's decimal and time separators, as the Windows locale settings give them now.
#pragma once

#include "PositionDisplay.h"

namespace daylit {

// The first character of each setting (a full stop and a colon when a setting cannot be
// read), read afresh on every call so that a change in the settings shows at once.
TLocaleSeparators UserLocaleSeparators();

} // namespace daylit
