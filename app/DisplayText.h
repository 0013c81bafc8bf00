// How the window writes computed values into its result labels: event times as every front end
// shows them, and grid numbers.
#pragma once

#include "EventTime.h"

#include <string>

namespace daylit {

// A grid easting or northing rounded half to even to a whole number ("0", never "-0").
// A value that is not finite gives its printf text.
std::string WholeNumberText(double value);

} // namespace daylit
