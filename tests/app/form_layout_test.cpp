#include "EventKinds.h"
#include "FormLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace daylit;

namespace {
bool Contains(const auto& indices, std::size_t index) {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}
} // namespace

TEST(FormLayout, ExactlyTheElevenHintedControlsCarryATooltip) {
    for (std::size_t i = 0; i < FormControls.size(); ++i) {
        EXPECT_EQ(!FormControls[i].Tooltip.empty(), Contains(HintedControls, i))
            << FormControls[i].Name;
    }
    for (const char* caption : {"Label1", "Label2", "Label3", "Label25", "Label28"}) {
        const auto* control =
            std::find_if(FormControls.begin(), FormControls.end(),
                         [&](const TControlLayout& c) { return c.Name == caption; });
        ASSERT_NE(control, FormControls.end());
        EXPECT_TRUE(control->Tooltip.empty()) << caption;
    }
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
