// An action that judges ports by their trunk groups, tried while the walk of
// the groups runs and again once that walk has failed: what each try says.
#pragma once

#include "support/FeatureDialogTest.h"

#include "common/CModuleBase.h"
#include "common/CReadReport.h"

#include <string>
#include <vector>

// Clicks the button while the trunk walk runs, waits for the walk's failure
// to be said, and clicks it again.
inline void ClickWhileAndAfterTheTrunkWalk(CWnd& dialog, int buttonId, const BoxRecorder& boxes)
{
    ClickButton(dialog, buttonId);
    const std::size_t said = boxes.Calls().size();
    ASSERT_TRUE(Pump([&] { return boxes.Calls().size() > said; }, 20000));
    ClickButton(dialog, buttonId);
}

// The boxes of those clicks: the refusal while the walk runs asks to try
// again in a moment, the failed walk is said, and the refusal after it names
// strRemedy, what the dialog offers then.
inline std::vector<std::string> TrunkRefusals(const std::string& strRemedy)
{
    const std::string what = CModuleBase::kTrunkGroupsWhat;
    return {CReadReport::UnreadText(what, CReadReport::kTryAgain), CReadReport::Text(what, false),
            CReadReport::UnreadText(what, strRemedy)};
}
