#include "JsonReport.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DayTime.h"
#include "DecimalText.h"
#include "TextJoin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace daylit {

namespace {

// A value as JSON text. A place name that is not valid UTF-8 gets replacement characters rather
// than failing. Used once per place: the daily values are plain ASCII and are written directly.
template <class Value> std::string JsonText(const Value& value) {
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendQuoted(std::string& text, std::string_view ascii) {
    Append(text, "\"", ascii, "\"");
}

// A number of units of 10^-decimals (up to 3), as nlohmann writes that double: the same digits,
// less the trailing zeros of the fraction.
void AppendJsonDecimal(std::string& text, long long units, int decimals, bool negative) {
    if (negative) {
        text += '-';
    }
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    text += std::to_string(units / scale);
    text += '.';
    long long fraction = units % scale;
    if (fraction == 0) {
        text += '0';
        return;
    }
    int digits = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    AppendPadded(text, static_cast<long>(fraction), digits);
}

} // namespace

// Degrees rounded to thousandths, as nlohmann writes such a double ("12.5", "-0.5", "3.0"):
// the shortest digits that read back the same, which for a number of thousandths are its own
// (a test holds every thousandth of a degree up to 180 to nlohmann's). Every record has two:
// this spares each a JSON value of its own. Whatever rounds to zero is "0.0", never "-0.0".
void AppendJsonDegrees(std::string& text, double degrees) {
    const long long thousandths = std::llround(std::abs(degrees) * 1000.0);
    AppendJsonDecimal(text, thousandths, 3, std::signbit(degrees) && thousandths != 0);
}

// Hundredths of a degree as nlohmann writes them divided by 100: "112.34", "112.3", "0.0".
void AppendJsonHundredths(std::string& text, long hundredths) {
    AppendJsonDecimal(text, std::abs(hundredths), 2, hundredths < 0);
}

std::string JsonString(const std::string& text) {
    return JsonText(text);
}

namespace {

// A clock of five or eight characters copied over its place in a text: sizes known here, so
// copied without a call.
void PutClock(char* at, std::string_view clock) {
    if (clock.size() == 8) {
        std::memcpy(at, clock.data(), 8);
    } else {
        std::memcpy(at, clock.data(), 5);
    }
}

} // namespace

struct TJsonReport::TRecordTexts {
    const TDayRecord& Day;
    std::string Date;
    int OffsetSeconds = 0;
    std::string Offset;
    // At each depth, the whole object of an event on the record's date in the record's offset,
    // with its two clocks left to fill in at Clock and DateTimeClock: most events write it.
    std::array<std::string, 5> SameDayForm{};
    std::size_t ClockSize = 0;
    std::array<std::size_t, 5> Clock{};
    std::array<std::size_t, 5> DateTimeClock{};
};

TJsonReport::TJsonReport(std::ostream& out, const TReportShape& shape)
    : TRecordWriter(out), Shape(shape), Indent(shape.List ? -1 : 2) {
    for (std::size_t depth = 1; depth < EventKeys.size(); ++depth) {
        TEventKeys& keys = EventKeys[depth];
        const int level = static_cast<int>(depth);
        keys.Time += '{';
        AppendKey(keys.Time, level, true, "time");
        keys.Time += '"';
        keys.DayOffset += '"';
        AppendKey(keys.DayOffset, level, false, "day_offset");
        AppendKey(keys.DateTime, level, false, "datetime");
        keys.DateTime += '"';
        AppendKey(keys.Also, level, false, "also");
        AppendClose(keys.Close, level);
        for (const TEventAngle angle : {TEventAngle::Azimuth, TEventAngle::Altitude}) {
            AppendKey(keys.Angle[static_cast<std::size_t>(angle)], level, false, AngleName(angle));
        }
    }
    // The record's date-time fields and second events go inside their events' objects, the
    // model after the Sun's members.
    for (const TDayField& field : DayFields(*shape.Model, shape.Altitudes, shape.Values)) {
        TMember member{Key(1, false, field.Name), field.Source, field.Index};
        switch (field.Source) {
        case TFieldSource::EventClock:
        case TFieldSource::PolarDay:
        case TFieldSource::PolarNight:
        case TFieldSource::UtcOffset:
        case TFieldSource::DayLength:
        case TFieldSource::NoonAltitude:
        case TFieldSource::LowestAltitude:
        case TFieldSource::Period:
        case TFieldSource::CrossingClock:
            SunMembers.push_back(std::move(member));
            break;
        case TFieldSource::Value:
        case TFieldSource::ValueClock:
            ValueMembers.push_back(std::move(member));
            break;
        // An angle goes inside its event's object, and the second event's inside its own.
        case TFieldSource::EventAngle:
            SunAngles.at(field.Index) = field.Angle;
            break;
        case TFieldSource::CrossingAngle:
            CrossingAngle = field.Angle;
            break;
        case TFieldSource::ValueAngle:
            ValueAngles.resize(std::max(ValueAngles.size(), field.Index + 1), TEventAngle::None);
            ValueAngles[field.Index] = field.Angle;
            break;
        case TFieldSource::EventDateTime:
        case TFieldSource::AlsoDateTime:
        case TFieldSource::ModelName:
        case TFieldSource::ValueDateTime:
        case TFieldSource::ValueAlsoDateTime:
        case TFieldSource::AlsoAngle:
        case TFieldSource::ValueAlsoAngle:
        case TFieldSource::ValueStart:
        case TFieldSource::ValueEnd:
            break;
        }
    }
    PeriodStart = Key(2, true, "start");
    PeriodEnd = Key(2, false, "end");
}

std::string TJsonReport::Key(int depth, bool first, std::string_view key) const {
    std::string text;
    AppendKey(text, depth, first, key);
    return text;
}

void TJsonReport::AppendKey(std::string& text, int depth, bool first, std::string_view key) const {
    if (!first) {
        text += ',';
    }
    if (Indent >= 0) {
        text += '\n';
        text.append(static_cast<std::size_t>(Indent) * static_cast<std::size_t>(depth), ' ');
    }
    AppendQuoted(text, key);
    text += Indent >= 0 ? ": " : ":";
}

void TJsonReport::AppendClose(std::string& text, int depth) const {
    if (Indent >= 0) {
        text += '\n';
        text.append(static_cast<std::size_t>(Indent) * static_cast<std::size_t>(depth - 1), ' ');
    }
    text += '}';
}

TPlaceTexts TJsonReport::PlaceTexts(const TPlace& place) const {
    TPlaceTexts texts;
    if (Shape.Named) {
        AppendKey(texts.BeforeDate, 1, true, "name");
        texts.BeforeDate += JsonText(place.Name);
    }
    const auto member = [this, &texts](std::string_view key, const std::string& value) {
        AppendKey(texts.AfterDate, 1, false, key);
        texts.AfterDate += value;
    };
    member("zone", JsonText(ZoneText(place.Zone)));
    member("latitude", JsonText(WithoutNegativeZero(place.Latitude)));
    member("longitude", JsonText(WithoutNegativeZero(place.Longitude)));
    member("latitude_text", JsonText(FormatDegMin(LatitudeKind, place.Latitude)));
    member("longitude_text", JsonText(FormatDegMin(LongitudeKind, place.Longitude)));
    return texts;
}

void TJsonReport::AppendRecord(std::string& text, const TPlaceTexts& place,
                               const TDayRecord& day) const {
    TRecordTexts record{day, DateText(day.Date), day.Zone.SearchOffsetSeconds,
                        OffsetText(day.Zone.SearchOffsetSeconds)};
    record.ClockSize = day.Model->SearchesWholeDate ? 8 : 5;
    for (const std::size_t depth : {2, 3}) {
        const TEventKeys& keys = EventKeys[depth];
        std::string& form = record.SameDayForm[depth];
        form = keys.Time;
        record.Clock[depth] = form.size();
        form.append(record.ClockSize, '0');
        Append(form, keys.DayOffset, "0", keys.DateTime, record.Date, "T");
        record.DateTimeClock[depth] = form.size();
        Append(form, "00:00:00", record.Offset, "\"", keys.Close);
    }
    text += Shape.List ? ",\n{" : "{";
    text += place.BeforeDate;
    AppendKey(text, 1, !Shape.Named, "date");
    AppendQuoted(text, record.Date);
    text += place.AfterDate;
    if (day.Skipped) {
        // Every other date has no "skipped", and its members all null.
        AppendKey(text, 1, false, "skipped");
        text += "true";
        for (const TMember& member : SunMembers) {
            Append(text, member.Key, "null");
        }
    } else {
        for (const TMember& member : SunMembers) {
            AppendSunMember(text, member, record);
        }
    }
    if (day.Model->SearchesWholeDate) {
        AppendKey(text, 1, false, "model");
        AppendQuoted(text, day.Model->Name);
    }
    for (const TMember& member : ValueMembers) {
        if (day.Skipped) {
            Append(text, member.Key, "null");
        } else if (member.Index < day.Values.size()) {
            text += member.Key;
            AppendValue(text, Shape.Values[member.Index], day.Values[member.Index], record,
                        member.Index < ValueAngles.size() ? ValueAngles[member.Index]
                                                          : TEventAngle::None);
        }
    }
    AppendClose(text, 1);
    if (!Shape.List) {
        text += '\n';
    }
}

// A list's records each begin with the comma after the one before; the first opens the list.
TRecordWriter::TFirstRecordStart TJsonReport::FirstRecordStart() const {
    if (!Shape.List) {
        return {};
    }
    return {"[\n", 2};
}

void TJsonReport::AppendSunMember(std::string& text, const TMember& member,
                                  const TRecordTexts& record) const {
    const TDayRecord& day = record.Day;
    switch (member.Source) {
    case TFieldSource::EventClock:
        text += member.Key;
        AppendEvent(text, 2, day.Events[member.Index], record, SunAngles[member.Index],
                    day.Details ? &day.Details->Also[member.Index] : nullptr);
        return;
    case TFieldSource::PolarDay:
        Append(text, member.Key, day.PolarDay ? "true" : "false");
        return;
    case TFieldSource::PolarNight:
        Append(text, member.Key, day.PolarNight ? "true" : "false");
        return;
    case TFieldSource::UtcOffset:
        Append(text, member.Key, "\"", record.Offset, "\"");
        return;
    default:
        break;
    }
    // The rest only a model that searches the whole date has.
    if (!day.Details) {
        return;
    }
    const TSunDetails& extras = *day.Details;
    switch (member.Source) {
    case TFieldSource::NoonAltitude:
    case TFieldSource::LowestAltitude: {
        const double degrees = member.Source == TFieldSource::NoonAltitude ? extras.NoonAltitude
                                                                           : extras.LowestAltitude;
        text += member.Key;
        if (std::isnan(degrees)) {
            text += "null";
        } else {
            AppendJsonDegrees(text, std::round(degrees * 1000.0) / 1000.0);
        }
        return;
    }
    case TFieldSource::DayLength:
        Append(text, member.Key, "\"", DurationClockText(extras.DayLength), "\"");
        return;
    case TFieldSource::Period: {
        text += member.Key;
        AppendPeriod(text, extras.*PeriodKinds[member.Index].Field, record);
        return;
    }
    case TFieldSource::CrossingClock:
        if (const TEventSlot* crossing = CrossingOf(day, member.Index)) {
            text += member.Key;
            AppendEvent(text, 2, *crossing, record, CrossingAngle);
        }
        return;
    default:
        throw std::logic_error("JSON has no member of the Sun's for " + member.Key);
    }
}

void TJsonReport::AppendEvent(std::string& text, int depth, const TEventSlot& event,
                              const TRecordTexts& record, TEventAngle angle,
                              const TEventSlot* also) const {
    const auto time = EventTimeOf(event, record.Day);
    if (!time) {
        text += "null";
        return;
    }
    const auto level = static_cast<std::size_t>(depth);
    const TEventKeys& keys = EventKeys.at(level);
    const bool withAlso = also && *also;
    const std::optional<long> hundredths =
        angle == TEventAngle::None ? std::nullopt : AngleHundredths(event);
    // Whether members follow the date-time, so that the object closes after them.
    const bool open = withAlso || hundredths;
    std::string secondClock;
    AppendSecondClock(secondClock, *time);
    const std::string& form = record.SameDayForm.at(level);
    // Each event in the offset in force at its instant, which a change of the clocks on this
    // date may make another than the zone's at noon.
    if (time->DayOffset == 0 && time->UtcOffsetSeconds == record.OffsetSeconds && !form.empty() &&
        time->Clock.size() == record.ClockSize && secondClock.size() == 8) {
        const std::size_t at = text.size();
        text.append(form, 0, open ? form.size() - keys.Close.size() : form.size());
        PutClock(text.data() + at + record.Clock[level], time->Clock);
        PutClock(text.data() + at + record.DateTimeClock[level], secondClock);
    } else {
        Append(text, keys.Time, time->Clock, keys.DayOffset, std::to_string(time->DayOffset),
               keys.DateTime);
        AppendLocalDateTime(text, *time,
                            time->DayOffset == 0 ? record.Date : DateText(time->LocalDate),
                            OffsetText(time->UtcOffsetSeconds));
        Append(text, "\"", open ? std::string_view() : std::string_view(keys.Close));
    }
    if (hundredths) {
        text += keys.Angle[static_cast<std::size_t>(angle)];
        AppendJsonHundredths(text, *hundredths);
    }
    if (withAlso) {
        text += keys.Also;
        AppendEvent(text, depth + 1, *also, record, angle);
    }
    if (open) {
        text += keys.Close;
    }
}

void TJsonReport::AppendPeriod(std::string& text, const TDayPeriod& period,
                               const TRecordTexts& record) const {
    text += '{';
    text += PeriodStart;
    AppendEvent(text, 3, period.Start, record, TEventAngle::None);
    text += PeriodEnd;
    AppendEvent(text, 3, period.End, record, TEventAngle::None);
    text += EventKeys[2].Close;
}

void TJsonReport::AppendValue(std::string& text, const TValueColumn& column, const TDayValue& value,
                              const TRecordTexts& record, TEventAngle angle) const {
    if (const auto* events = std::get_if<TEventPair>(&value)) {
        AppendEvent(text, 2, events->First, record, angle, &events->Second);
    } else if (const auto* number = std::get_if<double>(&value)) {
        const double scale = std::pow(10.0, column.Decimals);
        text += std::isnan(*number)
                    ? "null"
                    : JsonText(WithoutNegativeZero(std::round(*number * scale) / scale));
    } else if (const auto* words = std::get_if<std::string>(&value)) {
        text += JsonText(*words);
    } else if (const auto* period = std::get_if<TDayPeriod>(&value)) {
        // A window absent from the date is no object at all.
        if (period->Start || period->End) {
            AppendPeriod(text, *period, record);
        } else {
            text += "null";
        }
    } else {
        text += std::get<bool>(value) ? "true" : "false";
    }
}

void TJsonReport::Finish() {
    if (Shape.List) {
        Output() << (AnyRecordWritten() ? "\n]\n" : "[]\n");
    }
}

} // namespace daylit
