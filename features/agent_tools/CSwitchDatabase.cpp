#include "features/agent_tools/CSwitchDatabase.h"

#include "common/CModuleBase.h"
#include "common/CUtils.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/SnmpValueType.h"
#include "platform/system/DebugTrace.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "resources/fdb.h"
#include "resources/main.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char* const kFdbStatus = "1.3.6.1.2.1.17.7.1.2.2.1.3";
const char* const kFdbPort = "1.3.6.1.2.1.17.7.1.2.2.1.2";
const char* const kAgingTime = "1.3.6.1.2.1.17.4.2.0";
constexpr int kPageSize = 100;
// The walk's end for the UI thread: wParam 1 when it read the whole table.
constexpr UINT WM_FDB_WALK_END = WM_USER + 278;

} // namespace

BEGIN_MESSAGE_MAP(CSwitchDatabase, CDialog)
    ON_BN_CLICKED(IDC_FDB_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_FDB_NEXT, OnNext)
    ON_BN_CLICKED(IDC_FDB_BACK, OnBack)
    ON_BN_CLICKED(IDC_FDB_CLOSE, OnClose)
    ON_MESSAGE(WM_FDB_WALK_END, OnWalkEnd)
END_MESSAGE_MAP()

CSwitchDatabase::CSwitchDatabase(CWnd* pParent) : CDialog(IDD_FORWARDING_TABLE, pParent) {}

CSwitchDatabase::~CSwitchDatabase()
{
    m_cCommonSNMP.Close();
}

std::string CSwitchDatabase::MacFromIndex(const std::string& strIndex)
{
    // The filtering database id, then the six octets of the address: an index
    // of any other length, or with an arc that is no octet, names no entry.
    std::vector<unsigned long> arcs;
    if (!CUtils::IndexArcs(strIndex, arcs) || arcs.size() != 7)
        return std::string();
    std::string strMac;
    for (std::size_t i = 1; i <= 6; ++i) {
        if (arcs[i] > 255)
            return std::string();
        char sz[4];
        std::snprintf(sz, sizeof sz, "%02lX", arcs[i]);
        if (i > 1)
            strMac += '-';
        strMac += sz;
    }
    return strMac;
}

std::string CSwitchDatabase::StatusText(const std::string& strStatus)
{
    static const char* const kNames[] = {"Other", "Invalid", "Learn", "Own", "Static"};
    if (strStatus.size() == 1 && strStatus[0] >= '1' && strStatus[0] <= '5')
        return kNames[strStatus[0] - '1'];
    // A status outside the five is none the switch can mean: unknown.
    return std::string();
}

BOOL CSwitchDatabase::DestroyWindow()
{
    m_bClosing = true;
    OutputDebugString("==================DestroyWindow===============");
    m_cCommonSNMP.Close();
    OutputDebugString("==================m_cCommonSNMP.Close===============");
    m_cCommonSNMPGetTime.Close();
    OutputDebugString("==================m_cCommonSNMPGetTime.Close===============");
    return CDialog::DestroyWindow();
}

void CSwitchDatabase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FDB_LIST, m_list);
}

BOOL CSwitchDatabase::OnInitDialog()
{
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetWindowText("Forwarding Table");
    m_list.InsertColumn(0, "ID ", LVCFMT_CENTER, 80);
    m_list.InsertColumn(1, "Port", LVCFMT_CENTER, 100);
    m_list.InsertColumn(2, " MAC Address ", LVCFMT_CENTER, 210);
    m_list.InsertColumn(3, " Status ", LVCFMT_CENTER, 117);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    GetDlgItem(IDC_FDB_REFRESH)->EnableWindow(FALSE);
    GetDlgItem(IDC_FDB_REFRESH)->SetFocus();
    m_readReport.Begin();
    StartWalk();
    ReadAgingTime();
    return TRUE;
}

void CSwitchDatabase::StartWalk()
{
    // The previous walk stops first, so no late entry of it is gathered.
    m_cCommonSNMP.Open(1);
    {
        std::lock_guard lock(m_csEntries);
        m_arrBuilding.clear();
        m_strUnknownBuilding.clear();
    }
    GetDlgItem(IDC_FDB_REFRESH)->EnableWindow(FALSE);
    GetDlgItem(IDC_FDB_NEXT)->EnableWindow(FALSE);
    GetDlgItem(IDC_FDB_BACK)->EnableWindow(FALSE);
    m_cCommonSNMP.AddValue(kFdbStatus, SnmpValueNull);
    m_cCommonSNMP.AddValue(kFdbPort, SnmpValueNull);
    if (!m_cCommonSNMP.StartAsync(&CSwitchDatabase::OnFdbRow, this))
        OnWalkEnd(0, 0);
}

void CSwitchDatabase::AppendRow(const FWD_TABLE& entry)
{
    const int nRow = m_list.GetItemCount();
    m_list.SetOrInsertItemText(nRow, 0, std::to_string(entry.nEntry).c_str());
    m_list.SetOrInsertItemText(nRow, 1, entry.strPort.c_str());
    m_list.SetOrInsertItemText(nRow, 2, entry.strMac.c_str());
    m_list.SetOrInsertItemText(nRow, 3, entry.strStatus.c_str());
}

int CSwitchDatabase::FirstShown()
{
    if (m_list.GetItemCount() == 0)
        return 0;
    return std::atoi(m_list.GetItemText(0, 0).c_str());
}

int CSwitchDatabase::OnFdbRow(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CSwitchDatabase*>(pUserData);
    CCommonSNMP& session = pThis->m_cCommonSNMP;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != 0 || !pResponse) {
        // A walk stopped for a new one (its id no longer current) reports
        // nothing: the entries the window would take are the new walk's.
        {
            std::lock_guard lock(pThis->m_csEntries);
            if (!session.IsCurrent(nRequestID))
                return 0;
        }
        session.SignalDone();
        pThis->SendMessage(WM_FDB_WALK_END, nStatus == -2 ? 1 : 0, 0);
        return 0;
    }
    FWD_TABLE entry;
    std::string strIndex;
    session.GetIndexSuffix(0, pResponse.get(), strIndex);
    entry.strMac = MacFromIndex(strIndex);
    // A status outside the five, or of another type than INTEGER, and a port
    // outside 0..65535 are unknown: shown empty.
    entry.strStatus = StatusText(CModuleBase::EnumText(pResponse.get(), 0, {1, 2, 3, 4, 5}));
    entry.strPort = CModuleBase::RangeText(pResponse.get(), 1, 0, 65535);
    // A row whose index names no address is no entry: skipped. What the
    // walk could not read is said at its end (the first such cell).
    {
        std::lock_guard lock(pThis->m_csEntries);
        if (!session.IsCurrent(nRequestID))
            return 0;
        std::string& strUnknown = pThis->m_strUnknownBuilding;
        if (strUnknown.empty()) {
            if (entry.strMac.empty())
                strUnknown = "the MAC address of a forwarding entry";
            else if (entry.strPort.empty())
                strUnknown = "the port of a forwarding entry";
            else if (entry.strStatus.empty())
                strUnknown = "the status of a forwarding entry";
        }
        if (!entry.strMac.empty()) {
            entry.nEntry = static_cast<int>(pThis->m_arrBuilding.size()) + 1;
            pThis->m_arrBuilding.push_back(entry);
        }
    }
    if (!session.StartAsync(&CSwitchDatabase::OnFdbRow, pThis))
        pThis->SendMessage(WM_FDB_WALK_END, 0, 0);
    return 0;
}

LRESULT CSwitchDatabase::OnWalkEnd(WPARAM wParam, LPARAM /*lParam*/)
{
    if (m_bClosing)
        return 0;
    GetDlgItem(IDC_FDB_REFRESH)->EnableWindow(TRUE);
    if (wParam == 0) {
        // The table shown stays, with its paging.
        m_readReport.Fail("the forwarding table", m_bHaveTable);
        const int nFirst = FirstShown();
        GetDlgItem(IDC_FDB_NEXT)
            ->EnableWindow(nFirst > 0 && static_cast<int>(m_arrEntries.size()) > nFirst + kPageSize - 1);
        GetDlgItem(IDC_FDB_BACK)->EnableWindow(nFirst > 1);
        return 0;
    }
    std::string strUnknown;
    {
        std::lock_guard lock(m_csEntries);
        m_arrEntries.swap(m_arrBuilding);
        m_arrBuilding.clear();
        strUnknown.swap(m_strUnknownBuilding);
    }
    m_bHaveTable = true;
    m_list.DeleteAllItems();
    ShowEntries(1, kPageSize);
    GetDlgItem(IDC_FDB_NEXT)->EnableWindow(static_cast<int>(m_arrEntries.size()) > kPageSize);
    GetDlgItem(IDC_FDB_BACK)->EnableWindow(FALSE);
    // The table is whole, but a cell it shows empty, or an entry it could
    // not show, was not read: said once for this opening or Refresh.
    if (!strUnknown.empty())
        m_readReport.Fail(strUnknown);
    return 0;
}

void CSwitchDatabase::ReadAgingTime()
{
    m_cCommonSNMPGetTime.Open(0);
    m_cCommonSNMPGetTime.AddValue(kAgingTime, SnmpValueNull);
    std::unique_ptr<CSnmp> pResponse;
    // A silent or refusing switch, or a time that is no number, is said; the
    // time shown stays only as the last one read.
    std::string strTime;
    if (m_cCommonSNMPGetTime.SendFor(pResponse) == CCommonSNMP::SendResult::Answered)
        strTime = CModuleBase::IntegerText(pResponse.get(), 0);
    if (strTime.empty()) {
        m_readReport.Fail("the ageing time", m_bHaveAgingTime);
        return;
    }
    GetDlgItem(IDC_FDB_AGE_TIME)->SetWindowText(strTime);
    m_bHaveAgingTime = true;
}

void CSwitchDatabase::ShowPage(int nDirection)
{
    const int nCount = static_cast<int>(m_arrEntries.size());
    const int nFirst = FirstShown();
    int nNewFirst = 0;
    int nNewLast = 0;
    if (nDirection == 3) {
        nNewFirst = nFirst + kPageSize;
        nNewLast = nFirst + 2 * kPageSize - 1 < nCount ? nFirst + 2 * kPageSize - 1 : nCount;
        ShowEntries(nNewFirst, nNewLast);
        GetDlgItem(IDC_FDB_BACK)->EnableWindow(TRUE);
    } else {
        nNewFirst = nFirst - kPageSize;
        nNewLast = nFirst - 1;
        ShowEntries(nNewFirst, nNewLast);
    }
    GetDlgItem(IDC_FDB_NEXT)->EnableWindow(nCount > nNewLast);
    GetDlgItem(IDC_FDB_BACK)->EnableWindow(nNewFirst > 1);
}

void CSwitchDatabase::ShowEntries(int nFirst, int nLast)
{
    const int nCount = static_cast<int>(m_arrEntries.size());
    if (nCount < nFirst || nFirst < 1)
        return;
    m_list.DeleteAllItems();
    for (int n = nFirst; n <= nLast && n <= nCount; ++n)
        AppendRow(m_arrEntries[static_cast<std::size_t>(n - 1)]);
}

void CSwitchDatabase::OnRefresh()
{
    m_readReport.Begin();
    StartWalk();
    ReadAgingTime();
}

void CSwitchDatabase::OnNext()
{
    ShowPage(3);
}

void CSwitchDatabase::OnBack()
{
    ShowPage(2);
}

void CSwitchDatabase::OnClose()
{
    EndDialog(IDCANCEL);
}
