#include "EventKinds.h"
#include "FormLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace daylit;

namespace {
bool Contains(const auto& indices, std::size_t index) {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}
} // namespace

// Hints explain what to set and what each time means: the zone list, the date picker and the
// caption of each of the nine events, in the event kinds' order; no other caption has one.
TEST(FormLayout, HintsGoToTheInputsAndTheEventCaptions) {
    std::vector<std::string> expected = {"ZoneList", "DatePicker"};
    for (const std::size_t label : TimeLabels) {
        expected.push_back(std::string(FormControls[label].Role) + "Caption");
    }
    std::vector<std::string> hinted;
    for (const std::size_t index : HintedControls) {
        hinted.emplace_back(FormControls[index].Role);
    }
    EXPECT_EQ(hinted, expected);
}

TEST(FormLayout, TheFourteenResultLabelsStartEmptyAndNothingElseIsOne) {
    EXPECT_EQ(std::set(ResultLabels.begin(), ResultLabels.end()).size(), 14u);
    for (std::size_t i = 0; i < FormControls.size(); ++i) {
        const bool isResult = FormControls[i].Kind == TControlKind::Result;
        EXPECT_EQ(isResult, Contains(ResultLabels, i)) << FormControls[i].Name;
        if (isResult) {
            EXPECT_TRUE(FormControls[i].Caption.empty()) << FormControls[i].Name;
        }
    }
}

TEST(FormLayout, TheZoneListAndDatePickerComeFirstInTabOrder) {
    EXPECT_EQ(FormControls[0].Kind, TControlKind::ZoneList);
    EXPECT_EQ(FormControls[1].Kind, TControlKind::DatePicker);
    std::set<std::string_view> names;
    for (const auto& control : FormControls) {
        EXPECT_TRUE(names.insert(control.Name).second) << control.Name;
    }
}

// The time labels follow the event kinds the window computes, in their order.
TEST(FormLayout, TimeLabelsFollowTheEventKinds) {
    for (std::size_t i = 0; i < TimeLabels.size(); ++i) {
        std::string role;
        bool upper = true;
        for (const char c : EventKinds[i].Name) {
            if (c == '_') {
                upper = true;
                continue;
            }
            role += upper ? static_cast<char>(c - 'a' + 'A') : c;
            upper = false;
        }
        EXPECT_EQ(FormControls[TimeLabels[i]].Role, role);
    }
}
