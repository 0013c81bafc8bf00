// The window's layout: its frame, and every control with its place, caption and tooltip.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace daylit {

inline constexpr std::string_view FormCaption = "Rise/Set Calculator (v2.2)";
inline constexpr int FormLeft = 539;
inline constexpr int FormTop = 36;
// The tabled controls reach right to 240 (the date picker, 143 + 97) and down to 306 (the last
// row, 290 + 16). The outer size must leave that much room inside the frame and below the menu, or
// the scroll area shows its bars.
inline constexpr int FormWidth = 255; // outer size, frame included
inline constexpr int FormHeight = 353;

// One face serves every TControlFont; the values differ in size and weight, which FontPixels and
// FontIsBold give.
inline constexpr std::string_view FontFace = "MS Sans Serif";
// Points become pixels as points * 96 / 72: 8 gives 10.67, rounded to 11, and 10 gives 13.33,
// rounded to 13.
inline constexpr int FormFontPixels = 11;  // 8 points at 96 dots per inch
inline constexpr int LabelFontPixels = 13; // 10 points

// Which sort of control a row describes. In the table a Caption row has fixed text, while a Result
// row starts with an empty caption and is filled at run time; ZoneList and DatePicker stand for
// one control each.
enum class TControlKind { Caption, Result, ZoneList, DatePicker };

// Besides choosing a look, the value is the key of the window's font map, so controls with the
// same value can share one font handle. A value added here gets 11 pixels and bold from the two
// functions below unless they are extended too.
enum class TControlFont {
    Regular8, // the window's font
    Bold8,
    Bold10, // every label's unless the table says otherwise
};

// How a label behaves when its text changes. This matters beyond the label itself: an AutoSize
// label can grow past its tabled width and so change what the scroll area has to cover, while the
// two fixed kinds keep the rectangle from the table.
enum class TSizing {
    AutoSize,          // the width follows the text
    FixedBox,          // keeps its size, text at the left
    // Latitude and Longitude use this, so their texts end at the same edge, 105 + 113 = 218,
    // however many characters they have.
    FixedBoxAlignRight // keeps its size, text at the right
};

// One row of FormControls. The rows fill the members by position, so the member order is part of
// the table's format; the four measures are all int, and the compiler would not notice two of them
// swapped. The text members are views that own nothing, which works because the table gives them
// string literals that live as long as the program.
struct TControlLayout {
    // The serial name the window has always given the control: other programs and the
    // end-to-end tests know the controls by it.
    std::string_view Name;
    // What the control is, for the code that fills it.
    std::string_view Role;
    TControlKind Kind;
    int Left;
    int Top;
    // For an AutoSize row this is a starting width: the result labels of that kind have 5 here and
    // widen with their text.
    int Width;
    int Height;
    // Empty for the Result rows and for the two input controls, whose contents come at run time.
    std::string_view Caption;
    // Empty means no tooltip. HintedControlCount and HintedControlIndexes choose by this member
    // alone, so giving a row some text here is enough to add it to the hinted controls.
    std::string_view Tooltip;
    TControlFont Font;
    TSizing Sizing;
};

// Weight plays no part here: Regular8 and Bold8 both give 11, and Bold10 gives 13.
constexpr int FontPixels(TControlFont font) {
    return font == TControlFont::Bold10 ? LabelFontPixels : FormFontPixels;
}
constexpr bool FontIsBold(TControlFont font) {
    return font != TControlFont::Regular8;
}

// In creation order, which is also the tab order: the zone list first, the date picker
// second. Labels take no focus.
// clang-format off
inline constexpr std::array FormControls = {
    // Name, role, kind, left, top, width, height, caption, tooltip, font, sizing
    TControlLayout{"ComboBox1",       "ZoneList",               TControlKind::ZoneList,   142,   1,  85, 21, "",                  "The TimeZone in which to display the times",      TControlFont::Regular8, TSizing::FixedBox},
    TControlLayout{"DateTimePicker1", "DatePicker",             TControlKind::DatePicker, 143,  26,  97, 21, "",                  "The date on which to calculate the solar data",   TControlFont::Regular8, TSizing::FixedBox},
    TControlLayout{"Label25",         "ZoneCaption",            TControlKind::Caption,     10,   7,  57, 13, "TimeZone",          "",                                                TControlFont::Bold8,    TSizing::AutoSize},
    TControlLayout{"Label28",         "DateCaption",            TControlKind::Caption,     10,  30, 100, 16, "Date to check ",    "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label1",          "LatitudeCaption",        TControlKind::Caption,      9,  54,  56, 16, "Latitude",          "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label4",          "Latitude",               TControlKind::Result,     105,  54, 113, 14, "",                  "",                                                TControlFont::Bold10,   TSizing::FixedBoxAlignRight},
    TControlLayout{"Label2",          "LongitudeCaption",       TControlKind::Caption,     10,  74,  69, 16, "Longitude",         "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label5",          "Longitude",              TControlKind::Result,     105,  73, 113, 14, "",                  "",                                                TControlFont::Bold10,   TSizing::FixedBoxAlignRight},
    TControlLayout{"Label3",          "GridCaption",            TControlKind::Caption,      9,  95,  67, 16, "User Grid",         "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label6",          "GridZone",               TControlKind::Result,     124,  94,  23, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::FixedBox},
    TControlLayout{"Label26",         "Easting",                TControlKind::Result,     167,  93,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label27",         "Northing",               TControlKind::Result,     159, 112,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label7",          "AstronomicalDawnCaption", TControlKind::Caption,     10, 131, 133, 16, "Astronomical Dawn", "Too light to use a telescope for astronomy",      TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label8",          "AstronomicalDawn",       TControlKind::Result,     158, 131,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label10",         "NauticalDawnCaption",    TControlKind::Caption,     10, 149, 100, 16, "Nautical Dawn",     "Light enough to use the horizon for navigation",  TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label9",          "NauticalDawn",           TControlKind::Result,     158, 149,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label13",         "CivilDawnCaption",       TControlKind::Caption,     10, 168,  73, 16, "Civil Dawn",        "Light enough to read without supplemental light", TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label11",         "CivilDawn",              TControlKind::Result,     158, 168,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label16",         "SunriseCaption",         TControlKind::Caption,     10, 185,  59, 16, "SunRise",           "When the sun starts to appear above the horizon", TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label12",         "Sunrise",                TControlKind::Result,     158, 185,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label23",         "NoonCaption",            TControlKind::Caption,      9, 212,  80, 16, "Local Noon",        "When the sun is at its highest point",            TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label24",         "Noon",                   TControlKind::Result,     158, 212,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label19",         "SunsetCaption",          TControlKind::Caption,     10, 235,  50, 16, "SunSet",            "When the sun disappears below the horizon",       TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label14",         "Sunset",                 TControlKind::Result,     158, 235,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label20",         "CivilDuskCaption",       TControlKind::Caption,     10, 253,  70, 16, "Civil Dusk",        "Too dark to read without supplemental light",     TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label15",         "CivilDusk",              TControlKind::Result,     158, 253,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label21",         "NauticalDuskCaption",    TControlKind::Caption,     10, 272,  97, 16, "Nautical Dusk",     "Too dark to use the horizon for navigation",      TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label17",         "NauticalDusk",           TControlKind::Result,     158, 272,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label22",         "AstronomicalDuskCaption", TControlKind::Caption,     10, 290, 130, 16, "Astronomical Dusk", "Dark enough to use a telescope for astronomy",    TControlFont::Bold10,   TSizing::AutoSize},
    TControlLayout{"Label18",         "AstronomicalDusk",       TControlKind::Result,     158, 290,   5, 16, "",                  "",                                                TControlFont::Bold10,   TSizing::AutoSize},
};
// clang-format on

inline constexpr int FirstControlId = 100;

// The position of a control in FormControls, by its serial name or its role; a name that is
// not there does not compile.
consteval std::size_t ControlIndex(std::string_view name) {
    // Serial names and roles share one search and the first match wins, so no row's role may equal
    // another row's name or role. "Label4" and "Latitude" both give 5, while "LatitudeCaption" is
    // a different string and gives 4. Callers that go through a name keep working when rows are
    // inserted or moved.
    for (std::size_t i = 0; i < FormControls.size(); ++i) {
        if (FormControls[i].Name == name || FormControls[i].Role == name) {
            return i;
        }
    }
    // Reached only when no row matched. A throw cannot be part of a constant expression, so the
    // compiler rejects the call instead of producing an index.
    throw "no control of that name";
}

// Its Win32 child-window identifier.
constexpr int ControlIdOf(std::size_t index) {
    // Identifiers follow the table order: the 30 rows get 100 to 129. Menu commands arrive through
    // the same window message as control notifications, so the table must stay short enough not to
    // reach IDM_HINTS1, 201, which row 101 would get.
    return FirstControlId + static_cast<int>(index);
}

// The fourteen labels that show a position report's results.
inline constexpr std::array<std::size_t, 14> ResultLabels = {
    ControlIndex("Latitude"),     ControlIndex("Longitude"),       ControlIndex("GridZone"),
    ControlIndex("Easting"),      ControlIndex("Northing"),        ControlIndex("AstronomicalDawn"),
    ControlIndex("NauticalDawn"), ControlIndex("CivilDawn"),       ControlIndex("Sunrise"),
    ControlIndex("Noon"),         ControlIndex("Sunset"),          ControlIndex("CivilDusk"),
    ControlIndex("NauticalDusk"), ControlIndex("AstronomicalDusk")};

// The nine labels of the day's event times, in TSunEvents order: the last nine of
// ResultLabels.
inline constexpr std::array<std::size_t, 9> TimeLabels = {ControlIndex("AstronomicalDawn"),
                                                          ControlIndex("NauticalDawn"),
                                                          ControlIndex("CivilDawn"),
                                                          ControlIndex("Sunrise"),
                                                          ControlIndex("Noon"),
                                                          ControlIndex("Sunset"),
                                                          ControlIndex("CivilDusk"),
                                                          ControlIndex("NauticalDusk"),
                                                          ControlIndex("AstronomicalDusk")};

// The controls whose tooltips "Show &Hints" turns on and off: those the table gives one, in
// its order.
consteval std::size_t HintedControlCount() {
    // std::array needs its length as a constant before it can be filled, so the tooltips are
    // counted in a pass of their own.
    std::size_t count = 0;
    for (const auto& control : FormControls) {
        count += control.Tooltip.empty() ? 0 : 1;
    }
    return count;
}
// Eleven with the present table: the zone list, the date picker and the nine event captions.
inline constexpr std::size_t HintedControlTotal = HintedControlCount();
consteval std::array<std::size_t, HintedControlTotal> HintedControlIndexes() {
    // The test below must match the one in HintedControlCount. If it accepted fewer rows, the
    // unused slots would stay 0 and name the zone list again; if it accepted more, the write past
    // the end would stop the compilation.
    std::array<std::size_t, HintedControlTotal> hinted{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < FormControls.size(); ++i) {
        if (!FormControls[i].Tooltip.empty()) {
            // The slot number moves on only after a hit, so the result has no gaps: rows 0, 1, 12
            // and 14 land in slots 0 to 3.
            hinted[next++] = i;
        }
    }
    return hinted;
}
// The entries are positions in FormControls, not window identifiers. ControlIdOf turns one into
// the other: position 12, the astronomical dawn caption, has identifier 112.
inline constexpr std::array<std::size_t, HintedControlTotal> HintedControls =
    HintedControlIndexes();

// The zone list's open list shows this many entries at a time.
inline constexpr int ZoneListVisibleEntries = 8;

} // namespace daylit
