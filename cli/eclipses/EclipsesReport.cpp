/*
 * Writes an eclipse report as text, CSV, JSON or a calendar. The report's Seen flag switches each
 * writer between a plain list of eclipses and the view from a place, with visible shares where a
 * row has them. Instants are rounded to the second and magnitudes to four decimals in the same way
 * throughout, so the formats agree. Contacts and phases keep the order of their row, save in the
 * CSV, whose fixed columns are filled by name.
 */
#include "EclipsesReport.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DecimalText.h"
#include "IcsCalendar.h"
#include "InstantText.h"
#include "PathReport.h"
#include "TextJoin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace daylit {

using namespace std::chrono;

namespace {

// The contacts a row may have, in the order of the CSV's columns: the Moon's, then the Sun's.
constexpr std::array<std::string_view, 12> ContactColumns{
    "penumbral_begins", "partial_begins",   "total_begins",   "greatest",
    "total_ends",       "partial_ends",     "penumbral_ends", "first_contact",
    "second_contact",   "greatest_eclipse", "third_contact",  "fourth_contact"};
// The CSV finds phases by comparing these names with TEclipsePhase::Name, so the spelling must
// match exactly; a phase under another name would get no column. The same holds for the contacts.
constexpr std::array<std::string_view, 3> PhaseColumns{"penumbral", "partial", "total"};

// An instant on the place's clock, to the nearest second, with the offset in force then.
std::string LocalText(const TPlaceZone& zone, TInstant instant) {
    // Rounded before the offset is looked up: an instant 0.4 s ahead of a clock change rounds onto
    // it and takes the new offset, so the time and its offset belong together.
    const sys_seconds second = round<seconds>(instant);
    return InstantText(second, zone.OffsetAt(second));
}

// Rounding comes before the sign is cleared, because rounding is what makes a negative zero:
// -0.00004 becomes -0.0 and then reads "0.0000".
std::string MagnitudeText(double magnitude) {
    return FixedDecimal(WithoutNegativeZero(std::round(magnitude * 1e4) / 1e4), 4);
}

double Thousandths(double fraction) {
    return std::round(fraction * 1e3) / 1e3;
}

// Taken from the dates searched rather than from the rows, so the heading has its offsets even
// when no eclipse is found.
std::vector<int> Offsets(const TEclipseReport& report) {
    return report.Place.Zone.OffsetsBetween(report.First, report.Last);
}

void WriteHeading(const TEclipseReport& report, std::ostream& out) {
    const TPlace& place = report.Place;
    out << "Eclipses   " << DateText(report.First) << " to " << DateText(report.Last) << '\n';
    if (!place.Name.empty()) {
        out << "Place      " << place.Name << '\n';
    }
    out << "Zone       " << ZoneWithOffsets(place.Zone, Offsets(report)) << '\n';
    // Unless the eclipses are seen from the place, it lends only its name and its clock, so the
    // coordinates are left out.
    if (report.Seen) {
        out << "Latitude   " << FormatDegMin(LatitudeKind, place.Latitude) << '\n'
            << "Longitude  " << FormatDegMin(LongitudeKind, place.Longitude) << '\n';
    }
    out << '\n';
}

// The point of greatest eclipse to a thousandth of a degree, some 100 metres: finer than the
// shadow's model.
std::string CoordinateText(double degrees) {
    return FixedDecimal(WithoutNegativeZero(std::round(degrees * 1e3) / 1e3), 3);
}

// Rounds to the nearest whole percentage, so 0.996 reads "100%" and 0.004 reads "0%": neither end
// proves that a phase is seen whole or not at all.
std::string Percent(double fraction) {
    return std::to_string(static_cast<int>(std::lround(fraction * 100.0))) + "%";
}

std::string DegreesText(double degrees) {
    std::string text = FixedDecimal(Hundredths(degrees), 2);
    constexpr std::size_t Width = 7; // "-89.99", "359.99" and room
    // The padding is measured before the degree sign is added, because that sign is two bytes in
    // UTF-8 but one column wide. "-89.99" gets one space; the min keeps the count at zero for a
    // text wider than the column.
    return std::string(Width - std::min(Width, text.size()), ' ') + text + "\xC2\xB0";
}

} // namespace

void WriteEclipsesText(const TEclipseReport& report, std::ostream& out) {
    WriteHeading(report, out);
    const TPlaceZone& zone = report.Place.Zone;
    if (report.Rows.empty()) {
        out << "No eclipses.\n";
        return;
    }
    for (const TEclipseRow& row : report.Rows) {
        // With a place each eclipse takes a block of lines, a blank line between two.
        if (report.Seen && &row != &report.Rows.front()) {
            out << '\n';
        }
        const std::string_view caption = EclipseKindCaption(row.Kind);
        // Captions fill 25 columns: "Penumbral lunar eclipse" has 23 characters and gets two
        // spaces. A caption longer than 25 needs a wider column, as the unsigned subtraction would
        // wrap.
        out << caption << std::string(25 - caption.size(), ' ') << LocalText(zone, row.Peak)
            << "  magnitude " << MagnitudeText(row.Magnitude);
        if (row.PenumbralMagnitude) {
            out << "  penumbral " << MagnitudeText(*row.PenumbralMagnitude);
        }
        if (row.Obscuration) {
            out << "  obscuration " << MagnitudeText(*row.Obscuration);
        }
        if (row.Point) {
            out << "  at " << FormatDegMin(LatitudeKind, (*row.Point)[0]) << ' '
                << FormatDegMin(LongitudeKind, (*row.Point)[1]);
        }
        out << '\n';
        // Without a place an eclipse is this one line, and its contacts are not listed.
        if (!report.Seen) {
            continue;
        }
        for (const TEclipseContact& contact : row.Contacts) {
            // The longest contact names, such as "penumbral_begins", have 16 characters, which
            // leaves two spaces in the 18 columns.
            out << "  " << contact.Name << std::string(18 - contact.Name.size(), ' ')
                << LocalText(zone, contact.At);
            if (contact.Sky) {
                out << "  azimuth " << DegreesText(contact.Sky->Azimuth) << "  altitude "
                    << DegreesText(contact.Sky->Altitude)
                    << (contact.Sky->Visible ? "  up" : "  down");
            }
            out << '\n';
        }
        // A row without phases, as the Sun's are, stops here, so the "seen" label never stands
        // with nothing after it.
        if (row.Phases.empty()) {
            continue;
        }
        out << "  seen      ";
        for (std::size_t i = 0; i < row.Phases.size(); ++i) {
            out << (i == 0 ? "" : ", ") << row.Phases[i].Name << ' '
                << Percent(row.Phases[i].VisibleFraction);
        }
        out << '\n';
    }
}

void WriteEclipsesCsv(const TEclipseReport& report, std::ostream& out) {
    const TPlaceZone& zone = report.Place.Zone;
    out << "kind,peak,magnitude,penumbral_magnitude,obscuration,latitude,longitude";
    for (const std::string_view name : ContactColumns) {
        out << ',' << name;
        // The extra columns depend on Seen alone and not on the rows. The tests on Seen in the row
        // loop must mirror these, or rows and header would differ in width.
        if (report.Seen) {
            out << ',' << name << "_azimuth," << name << "_altitude";
        }
    }
    if (report.Seen) {
        for (const std::string_view name : PhaseColumns) {
            out << ',' << name << "_visible";
        }
    }
    out << '\n';
    for (const TEclipseRow& row : report.Rows) {
        out << EclipseKindName(row.Kind) << ',' << LocalText(zone, row.Peak) << ','
            << MagnitudeText(row.Magnitude) << ','
            << (row.PenumbralMagnitude ? MagnitudeText(*row.PenumbralMagnitude) : "") << ','
            << (row.Obscuration ? MagnitudeText(*row.Obscuration) : "") << ','
            << (row.Point ? CoordinateText((*row.Point)[0]) : "") << ','
            << (row.Point ? CoordinateText((*row.Point)[1]) : "");
        // Walks the columns rather than the row's contacts, so a contact the row lacks still
        // leaves its empty field. A lunar row, for one, has nothing in the five solar columns.
        for (const std::string_view name : ContactColumns) {
            const auto contact = std::find_if(row.Contacts.begin(), row.Contacts.end(),
                                              [&](const auto& c) { return c.Name == name; });
            const bool has = contact != row.Contacts.end();
            out << ',' << (has ? LocalText(zone, contact->At) : "");
            if (report.Seen) {
                // Sky is read without a test, so a report with Seen set must give each contact its
                // sky position.
                out << ',' << (has ? FixedDecimal(Hundredths(contact->Sky->Azimuth), 2) : "") << ','
                    << (has ? FixedDecimal(Hundredths(contact->Sky->Altitude), 2) : "");
            }
        }
        if (report.Seen) {
            for (const std::string_view name : PhaseColumns) {
                const auto phase = std::find_if(row.Phases.begin(), row.Phases.end(),
                                                [&](const auto& p) { return p.Name == name; });
                // An absent phase leaves the field empty, which keeps it apart from "0.000", a
                // phase that takes place but is not seen.
                out << ','
                    << (phase != row.Phases.end()
                            ? FixedDecimal(Thousandths(phase->VisibleFraction), 3)
                            : "");
            }
        }
        out << '\n';
    }
}

void WriteEclipsesJson(const TEclipseReport& report, std::ostream& out) {
    const TPlaceZone& zone = report.Place.Zone;
    // The top level is an array even with no eclipses, when the output is just [].
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const TEclipseRow& row : report.Rows) {
        // The magnitude is turned into its rounded text and parsed back, so JSON holds a number
        // with the same digits as the other formats: 0.95437 becomes 0.9544.
        nlohmann::ordered_json entry = {{"kind", EclipseKindName(row.Kind)},
                                        {"peak", LocalText(zone, row.Peak)},
                                        {"magnitude", std::stod(MagnitudeText(row.Magnitude))}};
        if (row.PenumbralMagnitude) {
            entry["penumbral_magnitude"] = std::stod(MagnitudeText(*row.PenumbralMagnitude));
        }
        if (row.Obscuration) {
            entry["obscuration"] = std::stod(MagnitudeText(*row.Obscuration));
        }
        if (row.Point) {
            entry["latitude"] = std::stod(CoordinateText((*row.Point)[0]));
            entry["longitude"] = std::stod(CoordinateText((*row.Point)[1]));
        }
        nlohmann::ordered_json contacts = nlohmann::ordered_json::array();
        for (const TEclipseContact& contact : row.Contacts) {
            nlohmann::ordered_json item = {{"name", contact.Name},
                                           {"datetime", LocalText(zone, contact.At)}};
            // Both flags come from the same Visible value, so one is the opposite of the other.
            if (contact.Sky) {
                item["altitude"] = Hundredths(contact.Sky->Altitude);
                item["azimuth"] = Hundredths(contact.Sky->Azimuth);
                item["visible"] = contact.Sky->Visible;
                item["below_horizon"] = !contact.Sky->Visible;
            }
            contacts.push_back(std::move(item));
        }
        entry["contacts"] = std::move(contacts);
        // The Sun has no phases of its own to share out: its rows carry the contacts' flags.
        if (report.Seen && !row.Phases.empty()) {
            nlohmann::ordered_json phases = nlohmann::ordered_json::object();
            for (const TEclipsePhase& phase : row.Phases) {
                // Phases become keys of one object, so a name that came twice in a row would keep
                // only its last share.
                phases[std::string(phase.Name)] = Thousandths(phase.VisibleFraction);
            }
            entry["visible_share"] = std::move(phases);
        }
        rows.push_back(std::move(entry));
    }
    // Invalid UTF-8 is replaced rather than thrown on, so a bad byte cannot stop the output.
    out << rows.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void WriteEclipsesIcs(const TEclipseReport& report, std::ostream& out) {
    const TPlace& place = report.Place;
    // Each line goes through the folding that iCalendar asks of long lines. Free text, the summary
    // and the description, is passed through IcsText first, as commas and semicolons have a
    // meaning of their own there.
    const auto property = [&out](std::string_view name, std::string_view value) {
        out << FoldedIcsLine(Joined(name, ":", value));
    };
    // Tells whether the calendar's opening lines are out. They wait for the first event that is
    // kept, so a run without events throws at the end with the stream untouched.
    bool started = false;
    const std::string placeKey = CalendarPlaceKey(place);
    const std::string nameNote = place.Name.empty() ? "" : " (" + place.Name + ")";
    for (const TEclipseRow& row : report.Rows) {
        // Each row needs at least one contact. They stand in time order, so the first and last
        // bound the eclipse; with a single contact both ends are the same instant.
        std::array<TInstant, 2> span{row.Contacts.front().At, row.Contacts.back().At};
        if (report.Seen) {
            // An eclipse the place does not see gets no event, so even a report with rows can end
            // in the exception below.
            if (!row.VisibleSpan) {
                continue;
            }
            span = *row.VisibleSpan;
        }
        const std::string_view caption = EclipseKindCaption(row.Kind);
        // The peak's date in UTC without dashes, "2026-08-12" giving "20260812". With the kind and
        // the place key it forms the UID, which stays the same from run to run, so a calendar can
        // match an event it already holds.
        std::string date = DateText(year_month_day{floor<days>(row.Peak)});
        std::erase(date, '-');
        if (!started) {
            started = true;
            property("BEGIN", "VCALENDAR");
            property("VERSION", "2.0");
            property("PRODID", IcsProductId);
            property("CALSCALE", "GREGORIAN");
            property("METHOD", "PUBLISH");
        }
        property("BEGIN", "VEVENT");
        property("UID", Joined(date, "-", EclipseKindName(row.Kind), "-", placeKey, "@daylit"));
        property("DTSTAMP", IcsStampText(report.Now));
        property("DTSTART", IcsStampText(round<seconds>(span[0])));
        // Over the whole Earth a solar eclipse is known by its greatest instant alone.
        if (span[1] > span[0]) {
            // Left out when both ends are one instant, so the event has a start but no duration.
            property("DTEND", IcsStampText(round<seconds>(span[1])));
        }
        property("SUMMARY", IcsText(Joined(caption, nameNote)));
        std::string description = Joined(caption, ", greatest at ", LocalText(place.Zone, row.Peak),
                                         ", magnitude ", MagnitudeText(row.Magnitude));
        if (row.Obscuration) {
            description += Joined(", obscuration ", MagnitudeText(*row.Obscuration));
        }
        if (row.Point) {
            description += Joined(", greatest at ", FormatDegMin(LatitudeKind, (*row.Point)[0]),
                                  " ", FormatDegMin(LongitudeKind, (*row.Point)[1]));
        }
        // A total phase seen from start to end adds "; total phase 100% seen". Rows without phases
        // add nothing.
        for (const TEclipsePhase& phase : row.Phases) {
            description +=
                Joined("; ", phase.Name, " phase ", Percent(phase.VisibleFraction), " seen");
        }
        property("DESCRIPTION", IcsText(description));
        if (report.Seen) {
            // Latitude comes first, with a semicolon between, as GEO requires. It is written only
            // for eclipses seen from the place, since otherwise the event is not tied to these
            // coordinates.
            property("GEO", Joined(FixedDecimal(place.Latitude, 6), ";",
                                   FixedDecimal(place.Longitude, 6)));
        }
        property("TRANSP", "TRANSPARENT");
        property("END", "VEVENT");
    }
    // Reached without an event either because there were no rows or because none had a visible
    // span; the message follows Seen to say which search came up empty.
    if (!started) {
        throw std::runtime_error(report.Seen ? "the calendar would hold no event: no eclipse in "
                                               "these dates is seen from the place; expected "
                                               "other dates"
                                             : "the calendar would hold no event: no eclipse "
                                               "falls in these dates; expected other dates");
    }
    // Closes the calendar opened at the first event, so it must come after the last one.
    property("END", "VCALENDAR");
}

} // namespace daylit
