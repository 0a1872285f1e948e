// The rows of one walk of an agent table, kept until the walk ends: the
// table read to its end replaces the page's list whole, and a failed walk
// leaves the last complete list and is said once. Each row keeps its own
// index from the walk, so that a listed row is deleted by it, never by an
// index rebuilt from the texts shown for it. Used on the UI thread only.
#pragma once

#include "common/CReadReport.h"
#include "common/CWriteReport.h"
#include "platform/ui/CListCtrl.h"

#include <string>
#include <vector>

class CAgentTableRows
{
public:
    // A new walk starts, for a read the user started (the page opening,
    // Refresh, the read after a write): the rows of an earlier one are
    // dropped.
    void Begin();
    // One row of the walk by its row status: an active one ("1") is listed,
    // with its columns in the list's order and its own index (the OID suffix
    // of its cells, from CCommonSNMP::GetIndexSuffix); one of another known
    // status is not listed, but its index is held (HasRow); one whose status
    // the switch cannot mean (empty) leaves the table not read whole, which
    // End says like a failed walk.
    void Add(const std::string& strStatus, std::vector<std::string> row, std::string strIndex);
    // The walk has ended: lParam 0 (its end notification's) when it read the
    // whole table, which then fills the list unless a row's status was
    // unknown; anything else keeps the list and says, through the page's
    // read report, that strWhat was not read.
    void End(CListCtrl& list, LPARAM lParam, const std::string& strWhat);
    // Another read of the same action failed: said unless the action has
    // said a failure already.
    void Fail(const std::string& strWhat) { m_readReport.Fail(strWhat); }
    // Whether the last walk read the whole table: the guards that judge the
    // list (duplicates, the most entries) wait for it. False while a walk
    // runs, after one failed, and after a write the switch may or may not
    // have taken: the list shown is then an earlier read.
    bool HaveList() const { return m_bListCurrent; }
    // The end of the page's Apply or Delete: says a failed write once. After
    // a write the switch left unanswered, or a sequence stopped part-way, the
    // list is no longer the switch's (HaveList) until a walk reads it whole.
    // True when the page should walk again: the switch answered (a silent
    // one is not asked twice).
    bool ReadAfterWrite(CWriteReport& report);
    // Whether the last complete walk met a row, of any status, whose own
    // index is strIndex or begins with its arcs (a group's name and model,
    // whatever its level). The duplicate checks judge the index a new entry
    // would have against the rows' own indexes, never against the texts
    // shown for them (a name that is no text shows empty; a row not in
    // service is not listed). False before a complete walk: guard with
    // HaveList.
    bool HasRow(const std::string& strIndex) const;
    // The row selected in the list (which this object filled) and its own
    // index; -1 when no row is selected.
    int Selected(CListCtrl& list, std::string& strIndex) const;

private:
    std::vector<std::vector<std::string>> m_rows;
    std::vector<std::string> m_rowIndexes;
    // The own indexes of every row of the walk, listed or not.
    std::vector<std::string> m_tableBuilding;
    // The walk met a row whose status the switch cannot mean.
    bool m_bUnknownRow = false;
    // The own indexes of the rows the list shows, in its order.
    std::vector<std::string> m_listIndexes;
    // The own indexes of every row of the last complete walk.
    std::vector<std::string> m_tableIndexes;
    // A walk has read the whole table since the page opened.
    bool m_bHaveList = false;
    // The last walk ended having read the whole table.
    bool m_bListCurrent = false;
    CReadReport m_readReport;
};
