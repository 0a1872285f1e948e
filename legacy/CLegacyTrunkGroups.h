// The link aggregation groups of the ports, as the legacy per-port dialogs
// judge them: the trunk member walk of CModuleBase on a session of its own,
// whose groups are published whole when the walk reaches the end of the table
// (a failed walk keeps the groups of the last complete one).
#pragma once

#include "common/CModuleBase.h"
#include "common/CReadReport.h"

#include <vector>

class CLegacyTrunkGroups : public CModuleBase
{
public:
    CLegacyTrunkGroups();

    // Starts a walk of the trunk member table. A walk an earlier action
    // started that still runs is stopped first: its end, heard while it
    // stops, is no end of this action's walk and is not said for it.
    void Start();
    // The guard of an action that judges ports by their trunk groups
    // (CModuleBase::AwaitTrunks): waits for a running walk to end, bounded by
    // the session's time-out, and is true when it ended having read the whole
    // table, with its groups (index port - 1, 0 for none) in groups. A walk
    // still running then, or one that failed, refuses the action with
    // CReadReport::RefuseUnread(kTrunkGroupsWhat), and it returns false: the
    // groups of an earlier walk are never judged. A walk that fails while it
    // waits is said by that refusal alone, not also as a failed read of the
    // action that started the walk: one click, one message.
    bool AwaitGroups(std::vector<int>& groups);
    // Drops a running walk's late replies; no call-back runs once it returns.
    void Close() { m_cSnmpTrunkWalk.Close(); }

    // The walk's end (WM_TRUNK_WALK_ABORTED, its wParam) as a read of the
    // owner's action: a failed walk is said through `report`, naming the
    // trunk groups; while the action's own list walk runs, only once that
    // has ended (ListWalkEnded), so that a failure of the list is what the
    // action says; while AwaitGroups waits, not at all (its refusal says it).
    void WalkEnded(WPARAM wParam, bool bListWalkRunning, CReadReport& report);
    void ListWalkEnded(CReadReport& report);

private:
    bool m_bFailureToSay = false;
    bool m_bAwaiting = false; // AwaitGroups waits for the walk's end
    bool m_bStopping = false; // Start stops the walk before (its end counts for nothing)
    DWORD m_dwWaitMs = 0; // how long AwaitGroups waits for a running walk
};
