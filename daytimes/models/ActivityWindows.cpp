// The windows known by name, the user's own read from their text, and a date's window found from
// the date's crossings of the Sun.
#include "ActivityWindows.h"

#include "BodyModel.h"
#include "DateSpan.h"

#include "AlmanacSunPath.h"
#include "DecimalText.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace daylit {

using namespace std::chrono;

namespace {

TWindowEnd EventEnd(std::size_t event, int minutes = 0) {
    return {event, 0.0, true, minutes};
}

TWindowEnd AltitudeEnd(double altitude, bool rising) {
    return {std::nullopt, altitude, rising, 0};
}

// The star sights: the horizon still clear while the brighter stars show.
constexpr double StarSightsLow = -9.0;
constexpr double StarSightsHigh = -3.0;
// Night currency counts from an hour after sunset to an hour before sunrise.
constexpr int NightCurrencyMinutes = 60;

TEventSlot Moved(TEventSlot event, int minutes) {
    if (event) {
        event->At += std::chrono::minutes{minutes};
        event->SearchDayNumber += minutes / 1440.0;
        event->Angle = std::numeric_limits<double>::quiet_NaN();
    }
    return event;
}

bool After(const TEventSlot& event, const TEventSlot& start) {
    return event && start && event->At > start->At;
}

// "sunrise-60": the event and its minutes.
TWindowEnd ParsedEnd(std::string_view text) {
    const std::size_t sign = text.find_first_of("+-");
    const std::string_view name = text.substr(0, sign);
    TWindowEnd end;
    for (std::size_t i = 0; i < EventKinds.size(); ++i) {
        if (EventKinds[i].Name == name) {
            end.Event = i;
        }
    }
    if (!end.Event) {
        std::string names;
        for (const auto& kind : EventKinds) {
            names += names.empty() ? "" : ", ";
            names += kind.Name;
        }
        throw std::invalid_argument("\"" + std::string(name) +
                                    "\" is not an event; expected one of " + names);
    }
    if (sign == std::string_view::npos) {
        return end;
    }
    const auto minutes = ParseCount(text.substr(sign + 1));
    if (!minutes || *minutes > MostWindowMinutes) {
        throw std::invalid_argument("\"" + std::string(text.substr(sign)) +
                                    "\" is not minutes; expected a sign and whole minutes up to " +
                                    std::to_string(MostWindowMinutes) + ", such as -60");
    }
    end.Minutes = text[sign] == '-' ? -*minutes : *minutes;
    return end;
}

bool IsWindowName(std::string_view name) {
    if (name.empty() || !(name.front() >= 'a' && name.front() <= 'z')) {
        return false;
    }
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<TWindowDefinition> BuiltInWindows(int shootingStartMinutes, int shootingEndMinutes) {
    return {
        {"shooting_hours", "Shooting hours", EventEnd(SunriseKind, shootingStartMinutes),
         EventEnd(SunsetKind, shootingEndMinutes)},
        {"civil_night", "Civil night", EventEnd(CivilDuskKind), EventEnd(CivilDawnKind)},
        {"night_currency", "Night currency", EventEnd(SunsetKind, NightCurrencyMinutes),
         EventEnd(SunriseKind, -NightCurrencyMinutes)},
        {"lights_on", "Lights on", EventEnd(SunsetKind), EventEnd(SunriseKind)},
        {"morning_star_sights", "Morning sights", AltitudeEnd(StarSightsLow, true),
         AltitudeEnd(StarSightsHigh, true)},
        {"evening_star_sights", "Evening sights", AltitudeEnd(StarSightsHigh, false),
         AltitudeEnd(StarSightsLow, false)},
    };
}

TWindowDefinition ParsedWindow(std::string_view text) {
    const std::size_t equals = text.find('=');
    const std::size_t dots = text.find("..");
    if (equals == std::string_view::npos || dots == std::string_view::npos || dots < equals) {
        throw std::invalid_argument(
            "expected NAME=EVENT+MINUTES..EVENT+MINUTES, such as fishing=sunrise-60..sunrise+90");
    }
    const std::string name(text.substr(0, equals));
    if (!IsWindowName(name)) {
        throw std::invalid_argument("\"" + name +
                                    "\" is not a window name; expected lower-case letters, digits "
                                    "and underscores, beginning with a letter");
    }
    for (const TWindowDefinition& known : BuiltInWindows()) {
        if (known.Name == name) {
            throw std::invalid_argument("\"" + name +
                                        "\" is a built-in window; expected a name of its own");
        }
    }
    return {name, name, ParsedEnd(text.substr(equals + 1, dots - equals - 1)),
            ParsedEnd(text.substr(dots + 2))};
}

TDayPeriod WindowPeriod(const TEventPair& starts, const TEventPair& ends, int startMinutes,
                        int endMinutes) {
    const TEventSlot start = Moved(starts.First, startMinutes);
    const TEventSlot firstEnd = Moved(ends.First, endMinutes);
    const TEventSlot secondEnd = Moved(ends.Second, endMinutes);
    if (!start) {
        return {start, firstEnd, firstEnd};
    }
    const bool sameEvent = ends.First && ends.First->At == starts.First->At;
    if (sameEvent) {
        // A window from one event to the same one, as sunrise-60..sunrise+90, is ordered as
        // moved: it ends at its own event's crossing.
        if (After(firstEnd, start)) {
            return {start, firstEnd, {}};
        }
        return {start, After(secondEnd, start) ? secondEnd : TEventSlot{}, firstEnd};
    }
    // Otherwise the start's crossing is closed by the first crossing of the end after it, and
    // only then are both moved: a night shorter than its offsets holds no window, rather than
    // one closed by the next night's end.
    const bool firstCloses = After(ends.First, starts.First);
    const TEventSlot closing =
        firstCloses ? firstEnd : (After(ends.Second, starts.First) ? secondEnd : TEventSlot{});
    const TEventSlot earlier = firstCloses ? TEventSlot{} : firstEnd;
    if (closing && !After(closing, start)) {
        return {{}, {}, earlier};
    }
    return {start, closing, earlier};
}

namespace {

// The window begun in the date and left open, or none where the next date's end, moved, comes
// before its start.
TDayPeriod WithoutBackwardOpening(TDayPeriod period, const TEventSlot& nextEnd) {
    if (period.Start && !period.End && nextEnd && !After(nextEnd, period.Start)) {
        period.Start.reset();
    }
    return period;
}

class TWindowsBody final : public TDayBody {
  public:
    TWindowsBody(std::shared_ptr<const TDayModel> model, std::vector<TWindowDefinition> windows)
        : Model(std::move(model)), Windows(std::move(windows)) {
        for (const TWindowDefinition& window : Windows) {
            TValueColumn column;
            column.Kind = TValueKind::Period;
            column.Name = window.Name;
            column.Caption = window.Caption;
            WindowColumns.push_back(column);
            NeedsPath = NeedsPath || !window.Start.Event || !window.End.Event;
        }
    }

    std::string_view Description() const override { return "activity windows"; }
    const std::vector<TValueColumn>& Columns() const override { return WindowColumns; }

    void AppendValues(const TPlace& place, const TDayRecord& day, const TDateSpan& span,
                      std::vector<TDayValue>& values) const override {
        // Altitudes that no event marks are searched on a path of their own, only when asked for.
        std::optional<almanac::TSunPath> path;
        if (NeedsPath) {
            path.emplace(span.From, span.To, place.Latitude, place.Longitude);
        }
        const auto crossings = [&](const TWindowEnd& end) -> TEventPair {
            if (end.Event) {
                return {day.Events[*end.Event],
                        day.Details ? day.Details->Also[*end.Event] : TEventSlot{}};
            }
            const sky::TSpanTimes times = path->Crossings(
                end.Altitude, end.Rising ? sky::TDirection::Rising : sky::TDirection::Setting);
            return {SpanEvent(day, span, times.First), SpanEvent(day, span, times.Second)};
        };
        const TEventSlot dateEnd = SpanEvent(day, span, span.To);
        std::optional<TDayRecord> nextDay;
        for (const TWindowDefinition& window : Windows) {
            TDayPeriod period = WindowPeriod(crossings(window.Start), crossings(window.End),
                                             window.Start.Minutes, window.End.Minutes);
            // A start left open is closed by the next date's first end, which, moved back,
            // may come before it: only then is that date searched.
            if (period.Start && !period.End && window.End.Event &&
                !After(Moved(dateEnd, window.End.Minutes), period.Start)) {
                if (!nextDay) {
                    nextDay = Model->Day(place, year_month_day{sys_days{day.Date} + days{1}});
                }
                period = WithoutBackwardOpening(
                    period, Moved(nextDay->Events[*window.End.Event], window.End.Minutes));
            }
            values.push_back(period);
        }
    }

  private:
    std::shared_ptr<const TDayModel> Model;
    std::vector<TWindowDefinition> Windows;
    std::vector<TValueColumn> WindowColumns;
    bool NeedsPath = false;
};

} // namespace

std::shared_ptr<const TDayModel> WithWindows(std::shared_ptr<const TDayModel> model,
                                             std::vector<TWindowDefinition> windows) {
    auto body = std::make_shared<const TWindowsBody>(model, std::move(windows));
    return WithBody(std::move(model), std::move(body));
}

} // namespace daylit
