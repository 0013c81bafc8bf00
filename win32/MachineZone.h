// The machine's time zone as Windows keeps it: read in one place for the window and the command.
#pragma once

namespace daylit {

// The base bias in minutes (UTC = local time + bias), without the standard or daylight
// adjustment, as the zone's own settings give it. 0 when the system cannot say.
long BaseUtcBiasMinutes();

} // namespace daylit
