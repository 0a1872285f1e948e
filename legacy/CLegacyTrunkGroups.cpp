#include "legacy/CLegacyTrunkGroups.h"

void CLegacyTrunkGroups::WalkEnded(WPARAM wParam, bool bListWalkRunning, CReadReport& report)
{
    m_bFailureToSay = wParam != 0;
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

bool CLegacyTrunkGroups::WaitComplete(std::vector<int>& groups)
{
    m_cSnmpTrunkWalk.WaitDone();
    groups = GetTrunkPorts();
    return AreTrunksCurrent();
}
