#include "features/agent_tools/CAgentTableRows.h"

#include <utility>

void CAgentTableRows::Begin()
{
    m_rows.clear();
    m_rowIndexes.clear();
    m_bUnknownRow = false;
    m_readReport.Begin();
}

void CAgentTableRows::Add(const std::string& strStatus, std::vector<std::string> row, std::string strIndex)
{
    if (strStatus.empty())
        m_bUnknownRow = true;
    if (strStatus != "1" || row.empty())
        return;
    m_rows.push_back(std::move(row));
    m_rowIndexes.push_back(std::move(strIndex));
}

int CAgentTableRows::Selected(CListCtrl& list, std::string& strIndex) const
{
    strIndex.clear();
    POSITION pos = list.GetFirstSelectedItemPosition();
    const int nItem = pos != nullptr ? list.GetNextSelectedItem(pos) : -1;
    if (nItem < 0 || static_cast<std::size_t>(nItem) >= m_listIndexes.size())
        return -1;
    strIndex = m_listIndexes[static_cast<std::size_t>(nItem)];
    return nItem;
}

void CAgentTableRows::End(CListCtrl& list, LPARAM lParam, const std::string& strWhat)
{
    if (lParam != 0 || m_bUnknownRow) {
        m_readReport.Fail(strWhat, m_bHaveList);
    } else {
        m_bHaveList = true;
        list.DeleteAllItems();
        for (const auto& row : m_rows) {
            const int nItem = list.InsertItem(list.GetItemCount(), row[0]);
            for (std::size_t nColumn = 1; nColumn < row.size(); ++nColumn)
                list.SetItemText(nItem, static_cast<int>(nColumn), row[nColumn]);
        }
        m_listIndexes.swap(m_rowIndexes);
    }
    m_rows.clear();
    m_rowIndexes.clear();
    m_bUnknownRow = false;
}
