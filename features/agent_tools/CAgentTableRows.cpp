/*
 * Collects one walk's rows in building buffers through Add, and moves them into the list and the
 * table's index set only when End sees a whole read. Begin clears the buffers before a walk, and
 * End clears them however the walk ends. HasRow and Selected read only what the last complete walk
 * left.
 */
#include "features/agent_tools/CAgentTableRows.h"

#include "common/CUtils.h"

#include <algorithm>
#include <utility>

void CAgentTableRows::Begin()
{
    m_rows.clear();
    m_rowIndexes.clear();
    m_tableBuilding.clear();
    m_bUnknownRow = false;
    m_bListCurrent = false;
    m_readReport.Begin();
}

// The index goes into the table set before the status test, so rows that are not listed still
// count for HasRow. An active row with no columns is dropped because End reads row[0].
void CAgentTableRows::Add(const std::string& strStatus, std::vector<std::string> row, std::string strIndex)
{
    if (strStatus.empty())
        m_bUnknownRow = true;
    m_tableBuilding.push_back(strIndex);
    if (strStatus != "1" || row.empty())
        return;
    m_rows.push_back(std::move(row));
    m_rowIndexes.push_back(std::move(strIndex));
}

// Matches by leading arcs. If the wanted index gives arcs 5,1, a row with arcs 5,1,3 matches and
// one with 5,2 does not. A wanted index that IndexArcs rejects gives false, and row indexes it
// rejects are skipped.
bool CAgentTableRows::HasRow(const std::string& strIndex) const
{
    std::vector<unsigned long> wanted;
    std::vector<unsigned long> arcs;
    if (!CUtils::IndexArcs(strIndex, wanted))
        return false;
    return std::any_of(m_tableIndexes.begin(), m_tableIndexes.end(), [&](const std::string& strRow) {
        return CUtils::IndexArcs(strRow, arcs) && arcs.size() >= wanted.size() &&
               std::equal(wanted.begin(), wanted.end(), arcs.begin());
    });
}

bool CAgentTableRows::ReadAfterWrite(CWriteReport& report)
{
    report.Report();
    report.ForgetReads(m_bListCurrent);
    return !report.TimedOut();
}

int CAgentTableRows::Selected(CListCtrl& list, std::string& strIndex) const
{
    strIndex.clear();
    POSITION pos = list.GetFirstSelectedItemPosition();
    const int nItem = pos != nullptr ? list.GetNextSelectedItem(pos) : -1;
    // An item past the stored indexes, in a list this object did not fill, counts as no selection.
    if (nItem < 0 || static_cast<std::size_t>(nItem) >= m_listIndexes.size())
        return -1;
    strIndex = m_listIndexes[static_cast<std::size_t>(nItem)];
    return nItem;
}

void CAgentTableRows::End(CListCtrl& list, LPARAM lParam, const std::string& strWhat)
{
    // m_bListCurrent stays false here because Begin cleared it.
    if (lParam != 0 || m_bUnknownRow) {
        m_readReport.Fail(strWhat, m_bHaveList);
    } else {
        m_bHaveList = true;
        m_bListCurrent = true;
        list.DeleteAllItems();
        for (const auto& row : m_rows) {
            const int nItem = list.InsertItem(list.GetItemCount(), row[0]);
            for (std::size_t nColumn = 1; nColumn < row.size(); ++nColumn)
                list.SetItemText(nItem, static_cast<int>(nColumn), row[nColumn]);
        }
        // Swapping moves the new indexes in without copying; the old ones land in the building
        // buffers, which are cleared below.
        m_listIndexes.swap(m_rowIndexes);
        m_tableIndexes.swap(m_tableBuilding);
    }
    m_rows.clear();
    m_rowIndexes.clear();
    m_tableBuilding.clear();
    m_bUnknownRow = false;
}
