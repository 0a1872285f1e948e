#include "legacy/CLegacyTrunkGroups.h"

#include "common/Globals.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

CLegacyTrunkGroups::CLegacyTrunkGroups()
{
    // The time-out the walk's session took when it was made, and a second
    // more for the call-back that ends the walk.
    std::lock_guard lock(ConnectionValuesLock());
    m_dwWaitMs = static_cast<DWORD>(std::max(std::atoi(g_strTimeout.c_str()), 0)) + 1000;
}

void CLegacyTrunkGroups::Start()
{
    // Closing waits for a call-back that is telling the walk's end; the end
    // it tells is that walk's (its groups, when complete, are published all
    // the same).
    m_bStopping = true;
    Close();
    m_bStopping = false;
    m_bFailureToSay = false;
    StartTrunkWalk();
}

void CLegacyTrunkGroups::WalkEnded(WPARAM wParam, bool bListWalkRunning, CReadReport& report)
{
    if (m_bStopping)
        return;
    // While an action waits for this end, its refusal says a failure.
    m_bFailureToSay = wParam != 0 && !m_bAwaiting;
    if (!bListWalkRunning)
        ListWalkEnded(report);
}

void CLegacyTrunkGroups::ListWalkEnded(CReadReport& report)
{
    if (!m_bFailureToSay)
        return;
    m_bFailureToSay = false;
    report.Fail(kTrunkGroupsWhat, IsTrunkReady() != 0);
}

bool CLegacyTrunkGroups::AwaitGroups(std::vector<int>& groups)
{
    // The walk's end comes to WalkEnded while this waits.
    m_bAwaiting = true;
    const bool bCurrent = AwaitTrunks(m_dwWaitMs);
    m_bAwaiting = false;
    if (!bCurrent)
        return false;
    // No walk runs now, and none starts before this returns: the groups are
    // those of the walk that AwaitTrunks judged.
    groups = GetTrunkPorts();
    return true;
}
