// The actions of the daylit command, which options and formats belong to.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

namespace daylit {

// The sun times of dates (the default), the Sun now, a wait for the next event, the Moon's
// principal phases over dates, the Sun's path across the sky through a date, when the Sun or
// the Moon lines up with a landmark or a direction, the skyline of elevation data round a
// place, or the eclipses over dates.
enum class TCommandAction { Times, Now, Wait, Phases, Path, Align, Horizon, Eclipses };

inline constexpr std::array<TCommandAction, 8> CommandActions = {
    TCommandAction::Times,   TCommandAction::Now,     TCommandAction::Wait,
    TCommandAction::Phases,  TCommandAction::Path,    TCommandAction::Align,
    TCommandAction::Horizon, TCommandAction::Eclipses};

// The word that names the action on the command line, empty for the sun times: "now".
constexpr std::string_view ActionWord(TCommandAction action) {
    switch (action) {
    case TCommandAction::Now:
        return "now";
    case TCommandAction::Wait:
        return "wait";
    case TCommandAction::Phases:
        return "phases";
    case TCommandAction::Path:
        return "path";
    case TCommandAction::Align:
        return "align";
    case TCommandAction::Horizon:
        return "horizon";
    case TCommandAction::Eclipses:
        return "eclipses";
    case TCommandAction::Times:
        break;
    }
    return "";
}

// Some of the actions.
class TActionSet {
  public:
    constexpr TActionSet(std::initializer_list<TCommandAction> actions) {
        for (const TCommandAction action : actions) {
            Bits |= Bit(action);
        }
    }
    constexpr bool Has(TCommandAction action) const { return (Bits & Bit(action)) != 0; }

  private:
    static constexpr unsigned Bit(TCommandAction action) {
        return 1U << static_cast<unsigned>(action);
    }
    unsigned Bits = 0;
};

} // namespace daylit
