/*
 * Turns the computed lunar eclipses of a span into output rows, one for each eclipse, in the order
 * the computation returns them. With an observer, the eclipse is also evaluated from that place,
 * which adds the Moon at each contact, the phase shares and the visible span. NaN in the computed
 * arrays marks an absent contact, phase or span, which is left out of the row.
 */
#include "LunarEclipseRows.h"

#include "DateSpan.h"
#include "LunarEclipse.h"
#include "LunarEclipseSky.h"

#include <cmath>
#include <cstddef>

namespace daylit {

namespace {

using eclipse::TLunarContact;
using eclipse::TLunarEclipseKind;

TEclipseKind RowKind(TLunarEclipseKind kind) {
    switch (kind) {
    case TLunarEclipseKind::Penumbral:
        return TEclipseKind::LunarPenumbral;
    case TLunarEclipseKind::Partial:
        return TEclipseKind::LunarPartial;
    // Total leaves the switch for the return below it, as would a value outside the enum, so the
    // function returns on every path.
    case TLunarEclipseKind::Total:
        break;
    }
    return TEclipseKind::LunarTotal;
}

TEclipseRow Row(const eclipse::TLunarEclipse& eclipse,
                const std::optional<sky::TObserver>& observer) {
    TEclipseRow row;
    row.Kind = RowKind(eclipse.Kind);
    row.Peak = InstantOfUtDays(eclipse.Greatest());
    row.Magnitude = eclipse.UmbralMagnitude;
    row.PenumbralMagnitude = eclipse.PenumbralMagnitude;
    const std::optional<eclipse::TLunarEclipseSeen> seen =
        observer ? std::optional{eclipse::LunarEclipseSeen(eclipse, *observer)} : std::nullopt;
    // One index serves the contact times, their names and the observer's arrays, so all of them
    // must keep the order of TLunarContact.
    for (std::size_t i = 0; i < eclipse::LunarContactCount; ++i) {
        if (std::isnan(eclipse.Contacts[i])) {
            continue;
        }
        TEclipseContact contact{eclipse::LunarContactName(static_cast<TLunarContact>(i)),
                                InstantOfUtDays(eclipse.Contacts[i]), std::nullopt};
        if (seen) {
            contact.Sky =
                TContactSky{seen->Moon[i].Altitude, seen->Moon[i].Azimuth, seen->MoonUp[i]};
        }
        row.Contacts.push_back(contact);
    }
    if (seen) {
        // The phase index is cast to the eclipse kind, so VisibleFraction must be ordered as that
        // enum is.
        for (std::size_t phase = 0; phase < eclipse::LunarPhaseCount; ++phase) {
            if (!std::isnan(seen->VisibleFraction[phase])) {
                row.Phases.push_back(
                    {eclipse::LunarEclipseKindName(static_cast<TLunarEclipseKind>(phase)),
                     seen->VisibleFraction[phase]});
            }
        }
        // The start alone is tested for both ends of the span.
        if (!std::isnan(seen->VisibleSpan[0])) {
            row.VisibleSpan = std::array<TInstant, 2>{InstantOfUtDays(seen->VisibleSpan[0]),
                                                      InstantOfUtDays(seen->VisibleSpan[1])};
        }
    }
    return row;
}

} // namespace

std::vector<TEclipseRow> LunarEclipseRows(double from, double to,
                                          const std::optional<sky::TObserver>& observer) {
    std::vector<TEclipseRow> rows;
    for (const eclipse::TLunarEclipse& eclipse : eclipse::LunarEclipses(from, to)) {
        rows.push_back(Row(eclipse, observer));
    }
    return rows;
}

} // namespace daylit
