#include "legacy/CLegacyPortRange.h"

#include "common/CUtils.h"
#include "common/Globals.h"
#include "features/ports_vlans/WalkMessages.h"
#include "legacy/CLegacyText.h"
#include "platform/snmp/CSnmp.h"
#include "platform/ui/MessageBox.h"

#include <memory>

void CLegacyPortRange::FillPortBoxes(CComboBox& from, CComboBox& to)
{
    for (int nPort = 1; nPort <= g_nPortCount; ++nPort) {
        from.AddString(std::to_string(nPort));
        to.AddString(std::to_string(nPort));
    }
    from.SetCurSel(0);
    to.SetCurSel(g_nPortCount - 1);
}

void CLegacyPortRange::CheckToPort(CComboBox& from, CComboBox& to)
{
    if (CLegacyText::Number(to.GetWindowText()) < CLegacyText::Number(from.GetWindowText())) {
        if (AfxMessageBox("'To Port' can not be smaller than 'From Port'") == IDOK)
            to.SetCurSel(from.GetCurSel());
    }
}

int CLegacyPortRange::FirstTrunkPort(CLegacyTrunkGroups& trunks, int nFirst, int nLast)
{
    std::vector<int> groups;
    if (!trunks.AwaitGroups(groups))
        return -1;
    for (int nPort = nFirst; nPort <= nLast; ++nPort) {
        if (nPort >= 1 && nPort <= static_cast<int>(groups.size()) && groups[nPort - 1] != 0)
            return nPort;
    }
    return 0;
}

CLegacyPortWalk::CLegacyPortWalk(CWnd& owner, CListCtrlEx& list, RowTexts texts)
    : m_owner(owner), m_list(list), m_texts(std::move(texts))
{
}

CLegacyPortWalk::~CLegacyPortWalk()
{
    m_cCommonSNMPTable.Close();
}

void CLegacyPortWalk::Start(const std::vector<std::string>& columns)
{
    m_cCommonSNMPTable.Open(SnmpPduGetNext);
    m_nColumns = static_cast<int>(columns.size());
    {
        std::lock_guard lock(m_csRows);
        m_RowsBuilding.clear();
    }
    for (const std::string& strColumn : columns)
        m_cCommonSNMPTable.AddValue(strColumn, SnmpValueNull);
    // A walk that cannot start ends as a failed one: the owner's controls
    // come back.
    if (!m_cCommonSNMPTable.StartAsync(&CLegacyPortWalk::OnRow, this))
        ::SendMessage(m_owner.GetSafeHwnd(), WM_WALK_FAILED, 0, 0);
}

int CLegacyPortWalk::OnRow(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CLegacyPortWalk*>(pUserData);
    CCommonSNMP& session = pThis->m_cCommonSNMPTable;
    if (!session.FindRequestID(nRequestID))
        return 0;
    // A reply short of the columns asked ends the walk as a failed one.
    if (nStatus != 0 || !pResponse || pResponse->getVarBindCount() < pThis->m_nColumns) {
        {
            // A walk stopped for a new one ends unheard.
            std::lock_guard lock(pThis->m_csRows);
            if (!session.IsCurrent(nRequestID))
                return 0;
        }
        session.SignalDone();
        ::SendMessage(pThis->m_owner.GetSafeHwnd(), nStatus == SnmpStatusEndOfWalk ? WM_WALK_FINISHED : WM_WALK_FAILED,
                      0, 0);
        return 0;
    }
    // Each cell goes to the row of its own index: a row that lacks a column
    // leaves that cell empty (unknown), and the column's walk, gone on to a
    // later row, gives that row its cell.
    for (int nBinding = 0; nBinding < pThis->m_nColumns; ++nBinding) {
        std::string strSuffix;
        session.GetIndexSuffix(nBinding, pResponse.get(), strSuffix);
        const int nPort = CUtils::RowPort(strSuffix);
        if (nPort == 0)
            continue;
        std::vector<std::string> texts = pThis->m_texts(pResponse.get(), nPort);
        if (texts.empty())
            continue;
        std::lock_guard lock(pThis->m_csRows);
        if (!session.IsCurrent(nRequestID))
            return 0; // stopped for a new walk, whose rows these are not
        std::vector<std::string>& row = pThis->m_RowsBuilding[nPort];
        if (row.empty()) {
            row.assign(texts.size(), std::string());
            row[0] = texts[0];
        }
        if (nBinding < static_cast<int>(texts.size()) && nBinding < static_cast<int>(row.size()))
            row[static_cast<std::size_t>(nBinding)] = texts[static_cast<std::size_t>(nBinding)];
    }
    pResponse.reset();
    // A next step that cannot start ends the walk as a failed one.
    if (!session.StartAsync(&CLegacyPortWalk::OnRow, pThis)) {
        session.SignalDone();
        ::SendMessage(pThis->m_owner.GetSafeHwnd(), WM_WALK_FAILED, 0, 0);
    }
    return 0;
}

std::vector<std::string> CLegacyPortWalk::ShowRows()
{
    std::map<int, std::vector<std::string>> rows;
    {
        std::lock_guard lock(m_csRows);
        rows.swap(m_RowsBuilding);
    }
    m_list.DeleteAllItems();
    std::vector<std::vector<int>> unknownPorts(m_columnNames.size());
    int nItem = 0;
    for (const auto& [nPort, texts] : rows) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            m_list.SetOrInsertItemText(nItem, static_cast<int>(i), texts[i].c_str());
            if (texts[i].empty() && i < m_columnNames.size() && !m_columnNames[i].empty())
                unknownPorts[i].push_back(nPort);
        }
        ++nItem;
    }
    std::vector<std::string> unknown;
    for (std::size_t i = 0; i < unknownPorts.size(); ++i) {
        if (unknownPorts[i].empty())
            continue;
        std::string ports;
        for (int nPort : unknownPorts[i])
            ports += (ports.empty() ? "" : ", ") + std::to_string(nPort);
        unknown.push_back(m_columnNames[i] + (unknownPorts[i].size() == 1 ? " of port " : " of ports ") + ports);
    }
    return unknown;
}
