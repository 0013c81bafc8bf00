/*
 * Turns the solar eclipses of a span into output rows by one of two routes. Without an observer
 * each row describes the eclipse for the whole Earth, with its greatest instant as the one
 * contact. With an observer the rows come from a separate search for that place and carry the
 * local contacts, with the visible span trimmed to the time the Sun is above the horizon.
 */
#include "SolarEclipseRows.h"

#include "DateSpan.h"
#include "SolarEclipse.h"
#include "SolarEclipseSeen.h"
#include "SolarEclipseSky.h"

namespace daylit {

namespace {

using eclipse::TSolarEclipseKind;

TEclipseKind RowKind(TSolarEclipseKind kind) {
    switch (kind) {
    case TSolarEclipseKind::Partial:
        return TEclipseKind::SolarPartial;
    case TSolarEclipseKind::Annular:
        return TEclipseKind::SolarAnnular;
    case TSolarEclipseKind::Total:
        break;
    }
    return TEclipseKind::SolarTotal;
}

TEclipseRow GlobalRow(const eclipse::TSolarEclipse& eclipse) {
    TEclipseRow row;
    row.Kind = RowKind(eclipse.Kind);
    row.Peak = InstantOfUtDays(eclipse.Greatest);
    row.Magnitude = eclipse.Magnitude;
    if (eclipse.Point) {
        row.Point = std::array<double, 2>{eclipse.Point->Latitude, eclipse.Point->Longitude};
    }
    // The contact reuses row.Peak, so it has to follow the line that sets it, and it has no sky
    // position because there is no place to see it from.
    row.Contacts.push_back({"greatest_eclipse", row.Peak, std::nullopt});
    return row;
}

double SunAltitude(double t, const sky::TObserver& observer) {
    return eclipse::DiscsSeen(eclipse::SunAndMoon(t), observer).Sun.Altitude;
}

// Where the Sun's centre crosses the horizon between a contact below it and one above, to
// well under a second.
double HorizonCrossing(double below, double above, const sky::TObserver& observer) {
    // Forty halvings shrink a bracket of six hours, 21600 seconds, to about 0.00000002 seconds.
    for (int step = 0; step < 40; ++step) {
        const double middle = 0.5 * (below + above);
        (SunAltitude(middle, observer) < 0.0 ? below : above) = middle;
    }
    return 0.5 * (below + above);
}

TEclipseRow SeenRow(const eclipse::TSolarEclipseSeen& seen, const sky::TObserver& observer) {
    TEclipseRow row;
    row.Kind = RowKind(seen.Kind);
    row.Peak = InstantOfUtDays(seen.Greatest.Time);
    row.Magnitude = seen.Magnitude;
    row.Obscuration = seen.Obscuration;
    const auto add = [&row](std::string_view name, const eclipse::TEclipseContact& contact) {
        row.Contacts.push_back(
            {name, InstantOfUtDays(contact.Time),
             TContactSky{contact.Altitude, contact.Azimuth, !contact.BelowHorizon}});
    };
    // The contacts are added in time order; second and third are left out when the eclipse has
    // none at this place.
    add("first_contact", seen.First);
    if (seen.Second) {
        add("second_contact", *seen.Second);
    }
    add("greatest_eclipse", seen.Greatest);
    if (seen.Third) {
        add("third_contact", *seen.Third);
    }
    add("fourth_contact", seen.Fourth);
    // A listed eclipse has the Sun up at some instant between its outer contacts, and the Sun
    // crosses the horizon at most once each way in those few hours.
    double begins = seen.First.Time;
    double ends = seen.Fourth.Time;
    // An instant with the Sun up closes the bracket for either crossing. The greatest instant
    // serves if the Sun is up then; otherwise it is an outer contact: with the first one down, the
    // fourth is taken, as for a Sun that rises late in the eclipse. It is fixed before `begins`
    // and `ends` are moved.
    const double up =
        seen.Greatest.BelowHorizon ? (seen.First.BelowHorizon ? ends : begins) : seen.Greatest.Time;
    if (seen.First.BelowHorizon) {
        begins = HorizonCrossing(begins, up, observer);
    }
    if (seen.Fourth.BelowHorizon) {
        ends = HorizonCrossing(ends, up, observer);
    }
    row.VisibleSpan = std::array<TInstant, 2>{InstantOfUtDays(begins), InstantOfUtDays(ends)};
    return row;
}

} // namespace

std::vector<TEclipseRow> SolarEclipseRows(double from, double to,
                                          const std::optional<sky::TObserver>& observer) {
    std::vector<TEclipseRow> rows;
    if (observer) {
        for (const eclipse::TSolarEclipseSeen& seen :
             eclipse::SolarEclipsesSeen(from, to, *observer)) {
            rows.push_back(SeenRow(seen, *observer));
        }
        return rows;
    }
    for (const eclipse::TSolarEclipse& eclipse : eclipse::SolarEclipses(from, to)) {
        rows.push_back(GlobalRow(eclipse));
    }
    return rows;
}

} // namespace daylit
