#include "ZoneHistory.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace daylit {

using namespace std::chrono;

namespace {

// Most offsets stay within a day of UTC; a local reading lies within a day of its instant.
constexpr seconds ReadingMargin = days{1};

// The offset of a local reading from the spans around it: the first span whose clocks show
// the reading, which for a reading shown twice is the one before the change; for a reading the
// clocks skip, the span that ends before it.
int OffsetOfReading(const TNamedZone& zone, seconds local) {
    TOffsetSpan span = zone.SpanAt(TUtcSeconds{local - ReadingMargin});
    std::optional<int> skipped;
    for (int guard = 0; guard < 64; ++guard) {
        const TUtcSeconds instant{local - seconds{span.OffsetSeconds}};
        if (span.Begin <= instant && instant < span.End) {
            return span.OffsetSeconds;
        }
        if (instant >= span.End) {
            skipped = span.OffsetSeconds;
        }
        if (span.End == TUtcSeconds::max() || span.Begin > TUtcSeconds{local + ReadingMargin}) {
            break;
        }
        span = zone.SpanAt(span.End);
    }
    if (!skipped) {
        throw std::logic_error("no offset found for a local reading in " + zone.Name());
    }
    return *skipped;
}

class TRuleZone final : public TNamedZone {
  public:
    TRuleZone(std::string text, const TPosixRule& rule) : Text(std::move(text)), Rule(rule) {}

    const std::string& Name() const override { return Text; }
    TOffsetSpan SpanAt(TUtcSeconds instant) const override { return RuleSpanAt(Rule, instant); }
    int OffsetOfLocalTime(seconds local) const override { return OffsetOfReading(*this, local); }

  private:
    std::string Text;
    TPosixRule Rule;
};

class THistoryZone final : public TNamedZone {
  public:
    THistoryZone(std::string name, const TZoneHistory& history)
        : ZoneName(std::move(name)), FirstOffsetSeconds(history.FirstOffsetSeconds) {
        int previous = FirstOffsetSeconds;
        for (const auto& change : history.Changes) {
            if (change.OffsetSeconds != previous) {
                Changes.push_back({TUtcSeconds{seconds{change.At}}, change.OffsetSeconds});
                previous = change.OffsetSeconds;
            }
        }
        if (!history.RuleText.empty()) {
            Rule = ParsePosixRule(history.RuleText);
            if (!Rule) {
                throw std::runtime_error("the time zone database's rule for " + ZoneName + ", \"" +
                                         history.RuleText + "\", cannot be read");
            }
        }
    }

    const std::string& Name() const override { return ZoneName; }

    TOffsetSpan SpanAt(TUtcSeconds instant) const override {
        const auto after =
            std::upper_bound(Changes.begin(), Changes.end(), instant,
                             [](TUtcSeconds at, const TChange& change) { return at < change.At; });
        if (after != Changes.end()) {
            return {after == Changes.begin() ? TUtcSeconds::min() : std::prev(after)->At, after->At,
                    after == Changes.begin() ? FirstOffsetSeconds
                                             : std::prev(after)->OffsetSeconds};
        }
        const TUtcSeconds last = Changes.empty() ? TUtcSeconds::min() : Changes.back().At;
        const int lastOffset = Changes.empty() ? FirstOffsetSeconds : Changes.back().OffsetSeconds;
        if (!Rule) {
            return {last, TUtcSeconds::max(), lastOffset};
        }
        // The rule takes over after the last change; the span in force then runs on until the
        // rule's first change of offset.
        TOffsetSpan span = RuleSpanAt(*Rule, instant);
        if (span.Begin <= last) {
            span.Begin = last;
            if (span.OffsetSeconds != lastOffset) {
                // The rule and the record disagree on the offset at the last change: the
                // record holds until the rule's change.
                return {last, std::max(span.End, last), lastOffset};
            }
        }
        return span;
    }

    int OffsetOfLocalTime(seconds local) const override { return OffsetOfReading(*this, local); }

  private:
    struct TChange {
        TUtcSeconds At;
        int OffsetSeconds = 0;
    };
    std::string ZoneName;
    int FirstOffsetSeconds = 0;
    std::vector<TChange> Changes;
    std::optional<TPosixRule> Rule;
};

} // namespace

std::unique_ptr<TNamedZone> ZoneFromHistory(std::string name, const TZoneHistory& history) {
    return std::make_unique<THistoryZone>(std::move(name), history);
}

std::unique_ptr<TNamedZone> ZoneFromRule(std::string_view text) {
    const auto rule = ParsePosixRule(text);
    if (!rule) {
        return nullptr;
    }
    return std::make_unique<TRuleZone>(std::string(text), *rule);
}

} // namespace daylit
