// Solar ephemeris: angle and day-number primitives, the Sun's altitude, and the thresholds and
// result types of the day's events (DayEventSearch.h finds them).
//
// A day number counts days from 1999-12-31 00:00 local time (1.0 is 2000-01-01 00:00);
// its fraction is the local time of day.
#pragma once

namespace daylit {

// Stands in place of an event time when the event does not occur in the searched span.
inline constexpr double NoEvent = -1.0;

// One step of every scan: 30 seconds.
inline constexpr double SampleStepDays = 1.0 / 2880.0;

// Altitude thresholds (degrees) of the day's events.
inline constexpr double SunriseAltitude = -0.833;
inline constexpr double CivilAltitude = -6.0;
inline constexpr double NauticalAltitude = -12.0;
inline constexpr double AstronomicalAltitude = -18.0;
// The same four, falling: the order in which the searches take them.
inline constexpr double FallingThresholds[4] = {SunriseAltitude, CivilAltitude, NauticalAltitude,
                                                AstronomicalAltitude};

// The result of one threshold search, as day numbers (Rise and Set may be NoEvent).
struct TThresholdTimes {
    double Rise;
    double Set;
    double Noon;
};

// The nine event times of one day, as day numbers or NoEvent, in display order.
struct TSunEvents {
    double AstronomicalDawn;
    double NauticalDawn;
    double CivilDawn;
    double Sunrise;
    double Noon;
    double Sunset;
    double CivilDusk;
    double NauticalDusk;
    double AstronomicalDusk;
};

double ToRadians(double x);
double ToDegrees(double x);
// The angle in degrees reduced to one turn, 0 to 360.
double Rev(double x);
// Arcsine in radians, exact at the end points; magnitudes just above 1 clamp to +-pi/2.
double InverseSine(double x);
// Two-argument arctangent in radians, in (-pi, pi].
double QuadrantArcTan(double y, double x);
// A calendar date-time (days since 1899-12-30 00:00) as a day number.
double DayNumber(double dateTime);

// The Sun's altitude in degrees at local day number t, in a zone zoneOffsetDays days east of UTC.
double SunAltitude(double t, double zoneOffsetDays, double lat, double lon);

// The terms of SunAltitude that depend on the place and the zone alone: a search that asks for
// many altitudes of one place works them out once.
struct TSunPlace {
    double ZoneFractionDays; // the zone offset's fraction of a day
    double LongitudeHours;
    double SinLatitude;
    double CosLatitude;
};
TSunPlace SunPlaceAt(double zoneOffsetDays, double lat, double lon);
// The same altitude as SunAltitude(t, zoneOffsetDays, lat, lon), bit for bit.
double SunAltitude(double t, const TSunPlace& place);

// The Sun's altitude (the same value as SunAltitude) and azimuth, both in degrees; the
// azimuth counts from north through east, 0 to 360.
struct TSunPosition {
    double Altitude;
    double Azimuth;
};
TSunPosition SunPosition(double t, double zoneOffsetDays, double lat, double lon);

} // namespace daylit

// The elements of the Sun's apparent orbit that the model takes as linear in the day number t:
// w = PerihelionAtEpoch + PerihelionRate t, and so on (degrees, and degrees per day).
namespace daylit::sun_orbit {

inline constexpr double PerihelionAtEpoch = 282.9404;
inline constexpr double PerihelionRate = 4.70935e-5;
inline constexpr double EccentricityAtEpoch = 0.016709;
inline constexpr double EccentricityDecline = 1.151e-9;
inline constexpr double MeanAnomalyAtEpoch = 356.047;
inline constexpr double MeanAnomalyRate = 0.9856002585;
inline constexpr double ObliquityAtEpoch = 23.4393;
inline constexpr double ObliquityDecline = 3.563e-7;

} // namespace daylit::sun_orbit
