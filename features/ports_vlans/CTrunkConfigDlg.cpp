#include "features/ports_vlans/CTrunkConfigDlg.h"

#include "common/CModuleBase.h"
#include "common/CReadReport.h"
#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "features/ports_vlans/CKSXTrunkPort.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "resources/main.h"
#include "resources/ports_vlans.h"

#include <cstdlib>
#include <memory>

namespace {

const std::string kTrunkStateOid = KorvelOid("10.76.19.1.8.1.2.0");
const std::string kTrunkMembersColumn = KorvelOid("10.76.19.1.8.1.3.1.2");
const std::string kTrunkModeColumn = KorvelOid("10.76.19.1.8.1.3.1.3");

// Mode texts of the list and the combo, in the combo's order.
const char* const kModeLacp = "LACP";
const char* const kModeStatic = "Static";
const char* const kModeDisable = "Disable";

const char* const kStateWhat = "the link aggregation state";

const char* const kChooseLacpOrStatic = "Please select the Channel Mode (LACP or Static) first.";
const char* const kChooseMode = "Please select the Channel Mode first.";

// The walk's end, sent by its call-back to the dialog: wParam 0 when it read
// the whole table, 1 when it failed or could not go on.
constexpr UINT WM_TRUNK_TABLE_END = WM_APP + 1487;

// Refuses an action on a value of the trunk's row that was not read.
void SayTrunkUnread(const char* pszWhat, const std::string& strTrunkId)
{
    AfxMessageBox(std::string("The ") + pszWhat + " of trunk " + strTrunkId + " could not be read. Please refresh.",
                  MB_OK);
}

} // namespace

BEGIN_MESSAGE_MAP(CTrunkConfigDlg, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TRUNK_LIST, OnListItemChanged)
    ON_BN_CLICKED(IDC_TRUNK_REFRESH, OnRefresh)
    ON_NOTIFY(NM_CLICK, IDC_TRUNK_LIST, OnListClick)
    ON_BN_CLICKED(IDC_TRUNK_APPLY_MODE, OnApplyChannelMode)
    ON_BN_CLICKED(IDC_TRUNK_PORT_MEMBER, OnPortMember)
    ON_BN_CLICKED(IDC_TRUNK_APPLY_STATE, OnApplyTrunkState)
    ON_NOTIFY(LVN_KEYDOWN, IDC_TRUNK_LIST, OnListKeyDown)
    ON_MESSAGE(WM_TRUNK_TABLE_END, OnTrunkTableEnd)
END_MESSAGE_MAP()

CTrunkConfigDlg::CTrunkConfigDlg(CWnd* pParent) : CDialog(IDD_TRUNK_CONFIG, pParent) {}

// The sessions stop with the members: a running walk ends before the list goes.
CTrunkConfigDlg::~CTrunkConfigDlg() = default;

void CTrunkConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TRUNK_ID, m_editTrunkId);
    DDX_Control(pDX, IDC_TRUNK_LIST, m_listTrunk);
    DDX_Control(pDX, IDC_TRUNK_MODE, m_comboMode);
    DDX_Control(pDX, IDC_TRUNK_ENABLE, m_checkEnable);
}

BOOL CTrunkConfigDlg::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);

    const UINT nMask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    m_listTrunk.InsertAutoWidthColumn("TrunkID    ", 0, -1, nMask, LVCFMT_LEFT);
    m_listTrunk.InsertAutoWidthColumn("PortChannelMode    ", 1, -1, nMask, LVCFMT_LEFT);
    m_listTrunk.InsertAutoWidthColumn("PortMember                            ", 2, -1, nMask, LVCFMT_LEFT);
    m_listTrunk.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);

    GetDlgItem(IDC_TRUNK_PORT_MEMBER)->EnableWindow(FALSE);
    // Nothing to apply until the state has been read.
    GetDlgItem(IDC_TRUNK_APPLY_STATE)->EnableWindow(FALSE);

    OnRefresh();
    return TRUE;
}

void CTrunkConfigDlg::OnListItemChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
}

void CTrunkConfigDlg::OnRefresh()
{
    m_readReport.Begin();
    // The list of an earlier refresh is judged by nothing from here on.
    m_bListCurrent = false;
    // A switch that did not answer the state is not asked for the table now:
    // the window waits at most one time-out. Refresh asks again.
    if (!ReadTrunkState())
        return;
    StartTrunkTableWalk();
}

bool CTrunkConfigDlg::ReadTrunkState()
{
    // Until the state is read again, the box shows no state of the switch
    // and nothing is applied over it.
    m_bStateRead = false;
    GetDlgItem(IDC_TRUNK_APPLY_STATE)->EnableWindow(FALSE);
    std::unique_ptr<CSnmp> response;
    CCommonSNMP::SendResult result = CCommonSNMP::SendResult::Silent;
    if (m_cStateSNMP.Open(SnmpPduGet) && m_cStateSNMP.AddValue(kTrunkStateOid, SnmpValueNull) == 0)
        result = m_cStateSNMP.SendFor(response);
    // A state outside 1 and 2, or of another type, is unknown: the box would
    // write a guess, and the read counts as failed.
    const std::string strState = response ? CModuleBase::EnumText(response.get(), 0, {1, 2}) : std::string();
    m_bStateEnabled = strState == "1";
    m_checkEnable.SetCheck(m_bStateEnabled ? BST_CHECKED : BST_UNCHECKED);
    m_bStateRead = !strState.empty();
    EnableStateButtons();
    if (!m_bStateRead)
        m_readReport.Fail(kStateWhat);
    return result != CCommonSNMP::SendResult::Silent;
}

void CTrunkConfigDlg::EnableStateButtons()
{
    GetDlgItem(IDC_TRUNK_APPLY_STATE)->EnableWindow(m_bStateRead ? TRUE : FALSE);
    GetDlgItem(IDC_TRUNK_PORT_MEMBER)->EnableWindow(m_bStateRead && m_bStateEnabled ? TRUE : FALSE);
}

void CTrunkConfigDlg::StartTrunkTableWalk()
{
    // Opening stops a walk that still runs, so none of its rows lands in the
    // emptied list.
    const bool bReady = m_cTableSNMP.Open(SnmpPduGetNext);
    {
        std::lock_guard lock(m_csRows);
        m_rowsBuilding.clear();
    }
    m_bListCurrent = false;
    if (!bReady || m_cTableSNMP.AddValue(kTrunkMembersColumn, SnmpValueNull) != 0 ||
        m_cTableSNMP.AddValue(kTrunkModeColumn, SnmpValueNull) != 0) {
        OnTrunkTableEnd(1, 0);
        return;
    }
    // Refresh comes back when the walk's call-back sees its end.
    GetDlgItem(IDC_TRUNK_REFRESH)->EnableWindow(FALSE);
    // A walk that cannot start ends as a failed one.
    if (!m_cTableSNMP.StartAsync(&CTrunkConfigDlg::OnTrunkRowReply, this))
        OnTrunkTableEnd(1, 0);
}

int CTrunkConfigDlg::OnTrunkRowReply(CSnmp* pResponse, int nRequestId, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> response(pResponse);
    auto* pDlg = static_cast<CTrunkConfigDlg*>(pUserData);
    if (!pDlg->m_cTableSNMP.FindRequestID(nRequestId))
        return 0;
    if (nStatus != SnmpStatusOk || !response) {
        {
            // A walk stopped for a new one ends unheard.
            std::lock_guard lock(pDlg->m_csRows);
            if (!pDlg->m_cTableSNMP.IsCurrent(nRequestId))
                return 0;
        }
        // The end of the table shows its rows whole; a failure keeps the list.
        pDlg->SendMessage(WM_TRUNK_TABLE_END, nStatus == SnmpStatusEndOfWalk ? 0 : 1, 0);
        return 0;
    }

    // Binding 0 is the member column, whose row index is the trunk id;
    // binding 1 the mode column (1 LACP, 2 Static, 3 Disable).
    TrunkRow row;
    const int nCount = response->getVarBindCount();
    if (nCount > 0) {
        std::string strSuffix;
        pDlg->m_cTableSNMP.GetIndexSuffix(0, response.get(), strSuffix);
        const int nTrunkId = CUtils::RowTrunkId(strSuffix);
        row.strTrunkId = nTrunkId != 0 ? std::to_string(nTrunkId) : std::string();
        // Members that are no port bitmap with a bit for every port are
        // unknown: shown empty, and the picker is not opened on them.
        std::string bitmap;
        row.bMembersRead = CModuleBase::PortBitmapValue(response.get(), 0, bitmap);
        int nPorts = 0;
        row.strMembers = row.bMembersRead ? CUtils::PortBitmapToList(bitmap, nPorts) : std::string();
    }
    if (nCount > 1) {
        // A mode outside the set, or of another type, is unknown: empty.
        const std::string value = CModuleBase::EnumText(response.get(), 1, {1, 2, 3});
        row.strMode = value == "1" ? kModeLacp : value == "2" ? kModeStatic : value == "3" ? kModeDisable : "";
    }
    // A row whose index no trunk can have is skipped.
    if (!row.strTrunkId.empty()) {
        std::lock_guard lock(pDlg->m_csRows);
        if (!pDlg->m_cTableSNMP.IsCurrent(nRequestId))
            return 0; // stopped for a new walk, whose rows these are not
        pDlg->m_rowsBuilding.push_back(row);
    }
    response.reset();
    // A next step that cannot start ends the walk as a failed one.
    if (!pDlg->m_cTableSNMP.StartAsync(&CTrunkConfigDlg::OnTrunkRowReply, pDlg))
        pDlg->SendMessage(WM_TRUNK_TABLE_END, 1, 0);
    return 0;
}

LRESULT CTrunkConfigDlg::OnTrunkTableEnd(WPARAM wParam, LPARAM /*lParam*/)
{
    GetDlgItem(IDC_TRUNK_REFRESH)->EnableWindow(TRUE);
    if (wParam == 0) {
        ShowBuiltRows();
        m_bListRead = true;
        m_bListCurrent = true;
    } else {
        // The list keeps the last complete walk.
        m_readReport.Fail(CModuleBase::kTrunkGroupsWhat, m_bListRead);
    }
    return 0;
}

void CTrunkConfigDlg::ShowBuiltRows()
{
    std::vector<TrunkRow> rows;
    {
        std::lock_guard lock(m_csRows);
        rows = m_rowsBuilding;
    }
    m_listTrunk.DeleteAllItems();
    m_rowsShown = rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int nRow = static_cast<int>(i);
        m_listTrunk.SetOrInsertItemText(nRow, 0, rows[i].strTrunkId.c_str(), -1);
        m_listTrunk.SetOrInsertItemText(nRow, 1, rows[i].strMode.c_str(), -1);
        m_listTrunk.SetOrInsertItemText(nRow, 2, rows[i].strMembers.c_str(), -1);
    }
}

void CTrunkConfigDlg::CopyRowToFields(int nRow)
{
    m_editTrunkId.SetWindowText(m_listTrunk.GetItemText(nRow, 0));
    const std::string strMode = m_listTrunk.GetItemText(nRow, 1);
    int nItem = -1;
    for (int i = 0; i < m_comboMode.GetCount() && nItem < 0; ++i) {
        std::string strItem;
        m_comboMode.GetLBText(i, strItem);
        if (strItem == strMode)
            nItem = i;
    }
    m_comboMode.SetCurSel(nItem);
    m_strMemberList = m_listTrunk.GetItemText(nRow, 2);
}

std::string CTrunkConfigDlg::GetModeText() const
{
    const int nSelected = m_comboMode.GetCurSel();
    std::string strMode;
    if (nSelected >= 0)
        m_comboMode.GetLBText(nSelected, strMode);
    return strMode;
}

void CTrunkConfigDlg::OnListClick(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    m_strMemberList.clear();
    const int nRow = m_listTrunk.GetNextItem(-1, LVNI_SELECTED);
    if (nRow >= 0)
        CopyRowToFields(nRow);
    *pResult = 0;
}

void CTrunkConfigDlg::OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pKey = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
    if (pKey->wVKey != VK_UP && pKey->wVKey != VK_DOWN)
        return;
    const int nSelected = m_listTrunk.GetNextItem(-1, LVNI_SELECTED);
    if (nSelected < 0)
        return;
    const int nTarget = pKey->wVKey == VK_UP ? nSelected - 1 : nSelected + 1;
    if (nTarget >= 0 && nTarget < m_listTrunk.GetItemCount())
        CopyRowToFields(nTarget);
}

void CTrunkConfigDlg::OnApplyTrunkState()
{
    if (!m_bStateRead)
        return;
    const bool bEnable = m_checkEnable.GetCheck() == BST_CHECKED;
    m_cStateSNMP.Open(SnmpPduSet);
    m_cStateSNMP.AddValue(kTrunkStateOid, SnmpValueInteger, bEnable ? "1" : "2");
    CWriteReport report;
    if (report.Send(m_cStateSNMP, "the link aggregation state"))
        Sleep(10);
    report.Report();
    // After a write the switch may or may not have taken, the state read is
    // no longer its: the channel mode and the picker wait for a read.
    if (report.ForgetReads(m_bStateRead))
        EnableStateButtons();
    // The box goes back to what the switch has; a switch that did not answer
    // is not asked again now.
    if (!report.TimedOut())
        OnRefresh();
}

int CTrunkConfigDlg::FindTrunkRow(const std::string& strTrunkId) const
{
    const int nRows = m_listTrunk.GetItemCount();
    for (int nRow = 0; nRow < nRows; ++nRow)
        if (m_listTrunk.GetItemText(nRow, 0) == strTrunkId)
            return nRow;
    return -1;
}

const char* CTrunkConfigDlg::Remedy() const
{
    // Refresh is off exactly while a walk of the table runs.
    return CReadReport::RefreshRemedy(GetDlgItem(IDC_TRUNK_REFRESH)->IsWindowEnabled() != FALSE);
}

bool CTrunkConfigDlg::RequireCurrentList() const
{
    return CReadReport::Require(m_bListCurrent, CModuleBase::kTrunkGroupsWhat, Remedy());
}

bool CTrunkConfigDlg::RequireMembers(int nRow, const std::string& strTrunkId) const
{
    if (nRow < 0 || static_cast<size_t>(nRow) >= m_rowsShown.size() || m_rowsShown[nRow].bMembersRead)
        return true;
    SayTrunkUnread("member ports", strTrunkId);
    return false;
}

void CTrunkConfigDlg::OnApplyChannelMode()
{
    // An unread state is no disabled one; the state judged is the one read,
    // not the box, which the user may have changed without applying it. A
    // refresh whose state read failed still walks the table, with Refresh off.
    if (!CReadReport::Require(m_bStateRead, kStateWhat, Remedy()))
        return;
    if (!m_bStateEnabled) {
        AfxMessageBox("Link Aggregation State is disable.", MB_OK);
        return;
    }
    const std::string strTrunkId = m_editTrunkId.GetWindowText();
    const std::string strMode = GetModeText();
    if (strTrunkId.empty())
        return;
    // No mode chosen is no choice of "Disable".
    if (strMode.empty()) {
        AfxMessageBox(kChooseMode, MB_OK);
        return;
    }
    // The mode and members judged are those of the last refresh's walk, not
    // of an earlier one that a running or failed walk left in the list.
    if (!RequireCurrentList())
        return;
    // The row that shows this trunk; a trunk no longer listed reads as empty.
    const int nRow = FindTrunkRow(strTrunkId);
    const std::string strListedMode = nRow >= 0 ? m_listTrunk.GetItemText(nRow, 1) : std::string();
    const std::string strListedMembers = nRow >= 0 ? m_listTrunk.GetItemText(nRow, 2) : std::string();
    if (strMode == strListedMode)
        return;
    if (nRow >= 0 && strListedMode.empty()) {
        SayTrunkUnread("channel mode", strTrunkId);
        return;
    }
    if (!RequireMembers(nRow, strTrunkId))
        return;
    if (strListedMembers.empty()) {
        AfxMessageBox("The minimum port numbers for an aggregated link is 2.", MB_OK);
        return;
    }
    SetChannelMode(std::atoi(strTrunkId.c_str()));
}

void CTrunkConfigDlg::SetChannelMode(int nTrunkId)
{
    // The value of the chosen item; without a choice nothing is written.
    const int nSelected = m_comboMode.GetCurSel();
    const char* pszValue = nSelected == 0 ? "1" : nSelected == 1 ? "2" : nSelected == 2 ? "3" : nullptr;
    if (pszValue == nullptr)
        return;
    m_cStateSNMP.Open(SnmpPduSet);
    m_cStateSNMP.AddValue(kTrunkModeColumn + "." + std::to_string(nTrunkId), SnmpValueInteger, pszValue);
    CWriteReport report;
    if (report.Send(m_cStateSNMP, "the channel mode of trunk " + std::to_string(nTrunkId)))
        Sleep(50);
    report.Report();
    // After a write the switch may or may not have taken, the modes listed
    // are no longer its: Apply would judge the mode it may now have as one to
    // change, or write nothing for a change back.
    report.ForgetReads(m_bListCurrent);
    if (!report.TimedOut())
        OnRefresh();
}

void CTrunkConfigDlg::OnPortMember()
{
    const std::string strMode = GetModeText();
    if (strMode == kModeDisable) {
        AfxMessageBox(kChooseLacpOrStatic, MB_OK);
        return;
    }
    const std::string strTrunkId = m_editTrunkId.GetWindowText();
    if (strTrunkId.empty()) {
        AfxMessageBox("Please select the Trunk !", MB_OK);
        return;
    }
    // The picker writes the mode with the members: no choice is no mode.
    if (strMode.empty()) {
        AfxMessageBox(kChooseLacpOrStatic, MB_OK);
        return;
    }
    if (!RequireCurrentList())
        return;
    const int nRow = FindTrunkRow(strTrunkId);
    // The picker writes the members it is given back with the ones picked,
    // and admits the trunk's own members: only a listed trunk's, never read
    // ones of another row or none, are given.
    if (nRow < 0) {
        AfxMessageBox("Please select the Trunk !", MB_OK);
        return;
    }
    if (!RequireMembers(nRow, strTrunkId))
        return;
    m_strMemberList = m_listTrunk.GetItemText(nRow, 2);

    CKSXTrunkPort picker;
    picker.m_strTrunkID = strTrunkId;
    picker.m_strChannelMode = strMode;
    picker.m_strPortMember = m_strMemberList;
    const INT_PTR nResult = picker.DoModal();
    // A write of the picker the switch left unanswered may have changed the
    // trunk: its members and mode listed wait for a read, also after Cancel.
    if (!picker.m_bListedTrunkCurrent)
        m_bListCurrent = false;
    if (nResult == IDOK)
        OnRefresh();
}
