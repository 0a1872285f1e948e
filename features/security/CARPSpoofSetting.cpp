#include "features/security/CARPSpoofSetting.h"

#include "common/CModuleBase.h"
#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "common/Globals.h"
#include "common/ListColumn.h"
#include "features/ports_vlans/WalkMessages.h"
#include "features/security/CAddARPEntry.h"
#include "platform/snmp/CSnmp.h"
#include "platform/system/DebugTrace.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/arp.h"
#include "resources/main.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kArpPortsMaxOctets = 8;
constexpr ListColumn kArpSpoofColumns[] = {
    {"Index", 50}, {"Router/Gateway IP Address", 190}, {"Router/Gateway MAC Address", 195}, {"Ports", 150}};

// The gateway address of a row index ".a.b.c.d"; empty for any other index.
std::string AddressOfIndex(const std::string& strSuffix)
{
    std::vector<unsigned long> arcs;
    if (!CUtils::IndexArcs(strSuffix, arcs) || arcs.size() != 4 ||
        std::any_of(arcs.begin(), arcs.end(), [](unsigned long arc) { return arc > 255; }))
        return std::string();
    return std::to_string(arcs[0]) + "." + std::to_string(arcs[1]) + "." + std::to_string(arcs[2]) + "." +
           std::to_string(arcs[3]);
}

// The MAC column as "%02X-%02X-%02X-%02X-%02X-%02X": only an octet string of
// six bytes; empty (unknown) for any other value.
std::string ArpMacText(CSnmp* pResponse, int nIndex)
{
    std::string bytes;
    if (!CModuleBase::FixedOctets(pResponse, nIndex, 6, bytes))
        return std::string();
    auto b = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
    char szMac[18];
    std::snprintf(szMac, sizeof szMac, "%02X-%02X-%02X-%02X-%02X-%02X", b(0), b(1), b(2), b(3), b(4), b(5));
    return szMac;
}

} // namespace

BEGIN_MESSAGE_MAP(CARPSpoofSetting, CDialog)
    ON_BN_CLICKED(IDC_ARP_REFRESH, OnRefresh)
    ON_MESSAGE(WM_WALK_FINISHED, OnWalkEnded)
    ON_BN_CLICKED(IDC_ARP_ADD, OnAdd)
    ON_BN_CLICKED(IDC_ARP_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_ARP_CLOSE, OnCloseClicked)
END_MESSAGE_MAP()

CARPSpoofSetting::CARPSpoofSetting(CWnd* pParent) : CDialog(IDD_ARP_SPOOF_SETTING, pParent) {}

CARPSpoofSetting::~CARPSpoofSetting()
{
    // The walk's call-back touches this object: it has ended once the
    // session is closed.
    m_cCommonSNMPTable.Close();
}

BOOL CARPSpoofSetting::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    m_cCommonSNMP.Close();
    OutputDebugString("==================m_cCommonSNMP.Close===============");
    m_cCommonSNMPTable.Close();
    OutputDebugString("==================m_cCommonSNMPTable.Close===============");
    return CDialog::DestroyWindow();
}

void CARPSpoofSetting::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ARP_LIST, m_listEntries);
    DDX_Control(pDX, IDC_ARP_TOTAL, m_editTotal);
    DDX_Control(pDX, IDC_ARP_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_ARP_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_ARP_REFRESH, m_btnRefresh);
}

BOOL CARPSpoofSetting::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    m_hSelf = GetSafeHwnd();
    InsertListColumns(m_listEntries, kArpSpoofColumns, LVCFMT_CENTER);
    m_listEntries.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    m_editTotal.SetWindowText("0");
    OnRefresh();
    return TRUE;
}

void CARPSpoofSetting::EnableButtons(BOOL bEnable)
{
    m_btnAdd.EnableWindow(bEnable);
    m_btnDelete.EnableWindow(bEnable);
    m_btnRefresh.EnableWindow(bEnable);
}

void CARPSpoofSetting::OnRefresh()
{
    StartTableWalk();
}

void CARPSpoofSetting::StartTableWalk()
{
    EnableButtons(FALSE);
    m_bListRead = false;
    // Opening stops a walk that still runs, so none of its rows lands here.
    m_cCommonSNMPTable.Open(SnmpPduGetNext);
    {
        std::lock_guard lock(m_csRows);
        m_Building.clear();
    }
    for (int nColumn = 1; nColumn <= 4; ++nColumn)
        m_cCommonSNMPTable.AddValue(CAddARPEntry::kTable + "." + std::to_string(nColumn), SnmpValueNull);
    // One new user action (opening, Refresh, the read after Add or Delete).
    m_readReport.Begin();
    // A walk that cannot start ends here, failed: the buttons come back.
    if (!m_cCommonSNMPTable.StartAsync(&CARPSpoofSetting::OnArpTableReply, this, 0))
        OnWalkEnded(1, 0);
}

int CARPSpoofSetting::OnArpTableReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CARPSpoofSetting*>(pUserData);
    CCommonSNMP& session = pThis->m_cCommonSNMPTable;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != 0) {
        {
            std::lock_guard lock(pThis->m_csRows);
            // A walk stopped for a new one publishes nothing and ends unheard.
            if (!session.IsCurrent(nRequestID))
                return 0;
            // The table is complete: its rows replace the last ones whole.
            if (nStatus == -2)
                pThis->m_Entries = pThis->m_Building;
        }
        ::SendMessage(pThis->m_hSelf.load(), WM_WALK_FINISHED, nStatus == -2 ? 0 : 1, 0);
        session.SignalDone();
        return 0;
    }
    // Each row is placed by the index of its row status, which every row has.
    std::string strSuffix;
    session.GetIndexSuffix(3, pResponse.get(), strSuffix);
    ARP_entry_info row;
    row.strAddress = AddressOfIndex(strSuffix);
    if (!row.strAddress.empty()) {
        // A MAC, a port bitmap or a row status that is none is unknown: empty.
        row.strMac = ArpMacText(pResponse.get(), 1);
        std::string strBitmap;
        if (CModuleBase::PortBitmapValue(pResponse.get(), 2, strBitmap)) {
            if (strBitmap.size() > kArpPortsMaxOctets)
                strBitmap.resize(kArpPortsMaxOctets);
            CUtils::PortBitmapToRangeText(strBitmap, static_cast<int>(strBitmap.size()), 1, g_nPortCount, row.strPorts);
        }
        // A row status as a read gives it: active, not in service, not ready.
        row.strRowStatus = CModuleBase::EnumText(pResponse.get(), 3, {1, 2, 3});
        std::lock_guard lock(pThis->m_csRows);
        if (!session.IsCurrent(nRequestID))
            return 0; // stopped for a new walk, whose rows these are not
        pThis->m_Building.push_back(row);
    }
    pResponse.reset();
    // A next step that cannot start ends the walk as a failed one.
    if (!session.StartAsync(&CARPSpoofSetting::OnArpTableReply, pThis, 0)) {
        ::SendMessage(pThis->m_hSelf.load(), WM_WALK_FINISHED, 1, 0);
        session.SignalDone();
    }
    return 0;
}

LRESULT CARPSpoofSetting::OnWalkEnded(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam == 0) {
        std::vector<ARP_entry_info> entries;
        {
            std::lock_guard lock(m_csRows);
            entries = m_Entries;
        }
        m_listEntries.DeleteAllItems();
        m_listedAddresses.clear();
        int nListed = 0;
        for (const ARP_entry_info& entry : entries) {
            // Every row is listed, active or not, and one whose status is
            // unknown too: Add replaces an inactive row of its address and
            // the limit counts every row, so each is one the user has seen,
            // and each can be deleted.
            m_listedAddresses.push_back(entry.strAddress);
            m_listEntries.SetOrInsertItemText(nListed, 0, std::to_string(nListed + 1).c_str());
            m_listEntries.SetOrInsertItemText(nListed, 1, entry.strAddress.c_str());
            m_listEntries.SetOrInsertItemText(nListed, 2, entry.strMac.c_str());
            m_listEntries.SetOrInsertItemText(nListed, 3, entry.strPorts.c_str());
            ++nListed;
        }
        m_editTotal.SetWindowText(std::to_string(nListed));
        m_bListShown = true;
        m_bListRead = true;
    } else {
        // The list keeps its last complete table on show; Add judges only a
        // table this action's walk read whole.
        m_readReport.Fail("the ARP spoofing prevention list", m_bListShown);
        m_bListRead = false;
    }
    EnableButtons(TRUE);
    return 0;
}

void CARPSpoofSetting::OnAdd()
{
    // The limit and the entry's duplicates are judged by a whole read only.
    if (!CReadReport::Require(m_bListRead, "the ARP spoofing prevention list"))
        return;
    if (m_listEntries.GetItemCount() >= kMaxEntries) {
        AfxMessageBox("The Maximum of Entry is 64, can not add any more");
        return;
    }
    CAddARPEntry dialog(this);
    {
        std::lock_guard lock(m_csRows);
        dialog.SetExistingEntries(m_Entries);
    }
    dialog.DoModal();
    StartTableWalk();
}

void CARPSpoofSetting::OnDelete()
{
    const int nRow = m_listEntries.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0 || static_cast<std::size_t>(nRow) >= m_listedAddresses.size()) {
        AfxMessageBox("Please select the entry you would be delete!");
        return;
    }
    // The row is named by its own index as walked.
    const std::string strAddress = m_listedAddresses[static_cast<std::size_t>(nRow)];
    m_cCommonSNMP.Open(SnmpPduSet);
    m_cCommonSNMP.AddValue(CAddARPEntry::ColumnOid(4, strAddress), SnmpValueInteger, "6");
    CWriteReport report;
    if (!report.Send(m_cCommonSNMP, "the deletion of the entry " + strAddress)) {
        report.Report();
        // Whether the entry is gone is not known: Add waits for a read
        // before it counts the entries or judges duplicates.
        report.ForgetReads(m_bListRead);
        return;
    }
    Sleep(50);
    StartTableWalk();
}

void CARPSpoofSetting::OnCloseClicked()
{
    OnCancel();
}
