/*
 * Reads the DHCP/BOOTP relay's global settings through a CDHCPBootpLogic and writes them back.
 * OnRefresh asks the logic for the globals. The values reach the dialog as a relay notify message,
 * and OnRelayNotify fills the boxes, records which values were read and says the unknown ones once
 * per read. OnApply requires a successful read and no unknown value left as shown, range-checks
 * hops and threshold, and turns the selections into codes. It then hands the whole set to
 * SetGlobals and reads again if the write did not fail.
 */
#include "legacy/CDHCPBOOTPRelayGlobalDlg.h"

#include "legacy/CLegacyText.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/legacy.h"
#include "resources/main.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Takes a leading decimal number ("12abc" gives 12, text with no digits gives 0) and clamps it
// into int, so a long value beyond int's range cannot wrap.
int RelayNumber(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

} // namespace

BEGIN_MESSAGE_MAP(CDHCPBOOTPRelayGlobalDlg, CDialog)
    ON_BN_CLICKED(IDC_DHCPR_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_DHCPR_APPLY, OnApply)
    ON_CBN_SELCHANGE(IDC_DHCPR_REMOTE_ID_TYPE, OnRemoteIdTypeChange)
    ON_MESSAGE(WM_DHCP_RELAY_NOTIFY, OnRelayNotify)
END_MESSAGE_MAP()

CDHCPBOOTPRelayGlobalDlg::CDHCPBOOTPRelayGlobalDlg(CWnd* pParent) : CDialog(IDD_DHCP_RELAY_GLOBAL, pParent) {}

CDHCPBOOTPRelayGlobalDlg::~CDHCPBOOTPRelayGlobalDlg() = default;

void CDHCPBOOTPRelayGlobalDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DHCPR_HOPS, m_editHops);
    DDX_Control(pDX, IDC_DHCPR_THRESHOLD, m_editThreshold);
    DDX_Control(pDX, IDC_DHCPR_REMOTE_ID, m_editRemoteID);
    DDX_Control(pDX, IDC_DHCPR_OPTION82_STATE, m_cbOption82State);
    DDX_Control(pDX, IDC_DHCPR_REMOTE_ID_TYPE, m_cbRemoteIDType);
    DDX_Control(pDX, IDC_DHCPR_RELAY_STATE, m_cbRelayState);
    DDX_Control(pDX, IDC_DHCPR_POLICY, m_cbPolicy);
    DDX_Control(pDX, IDC_DHCPR_CHECK, m_cbCheck);
}

BOOL CDHCPBOOTPRelayGlobalDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    // In these three boxes item 0 is Disabled and item 1 is Enabled; Apply writes item 1 as "1"
    // and anything else as "2".
    for (CComboBox* box : {&m_cbRelayState, &m_cbOption82State, &m_cbCheck}) {
        box->AddString("Disabled");
        box->AddString("Enabled");
    }
    // Policy items 0-2 stand for codes 1-3, both on read and on write.
    for (const char* entry : {"Replace", "Drop", "Keep"})
        m_cbPolicy.AddString(entry);
    // Remote ID type item 0 is code 1 and item 1 is code 2.
    m_cbRemoteIDType.AddString("Default");
    m_cbRemoteIDType.AddString("User Define");
    for (CComboBox* box : {&m_cbRelayState, &m_cbOption82State, &m_cbCheck, &m_cbPolicy, &m_cbRemoteIDType})
        box->SetCurSel(0);
    // Limits the remote ID edit to 32 characters.
    m_editRemoteID.SetLimitText(32);
    // The logic's notifications go to this window, so the handle is set before the first read.
    m_cLogic.m_hOwnerWnd = GetSafeHwnd();
    OnRefresh();
    return TRUE;
}

void CDHCPBOOTPRelayGlobalDlg::OnRefresh()
{
    m_readReport.Begin();
    // m_bRead is set only by a successful read.
    if (m_cLogic.GetGlobals()) {
        m_bRead = true;
    } else {
        // The fields keep the last read, but Apply waits for a new one: what
        // the switch holds now was not read.
        m_readReport.Fail("the DHCP/BOOTP relay settings", m_bRead);
        m_bRead = false;
    }
}

LRESULT CDHCPBOOTPRelayGlobalDlg::OnRelayNotify(WPARAM wParam, LPARAM lParam)
{
    // Handles only the globals notification with a payload; any other notification is ignored.
    if (wParam != CDHCPBootpLogic::kNotifyGlobals || lParam == 0)
        return 0;
    const auto& info = *reinterpret_cast<const DHCP_relay_global_info*>(lParam);
    // An unknown state (empty: outside its set) leaves no selection.
    const auto enabledItem = [](const std::string& state) { return state.empty() ? -1 : state == "1" ? 1 : 0; };
    m_cbRelayState.SetCurSel(enabledItem(info.strRelayState));
    m_editHops.SetWindowText(info.strHops);
    m_editThreshold.SetWindowText(info.strThreshold);
    m_cbOption82State.SetCurSel(enabledItem(info.strOption82State));
    // Apply never sets the option 82 state, so its box only shows the value read.
    m_cbOption82State.EnableWindow(FALSE);
    m_cbCheck.SetCurSel(enabledItem(info.strOption82Check));
    // Policy code 2 selects item 1 (Drop); an empty code or one outside 1-3 gives -1, which shows
    // no selection.
    const int nPolicy = info.strOption82Policy.empty() ? 0 : RelayNumber(info.strOption82Policy);
    m_cbPolicy.SetCurSel(nPolicy >= 1 && nPolicy <= 3 ? nPolicy - 1 : -1);
    // Code 1 is Default (item 0); any other non-empty code is User Define.
    m_cbRemoteIDType.SetCurSel(info.strRemoteIdType.empty() ? -1 : info.strRemoteIdType == "1" ? 0 : 1);
    // The edit is enabled for User Define and also when nothing is selected, since only item 0
    // disables it.
    m_editRemoteID.EnableWindow(m_cbRemoteIDType.GetCurSel() != 0);
    m_editRemoteID.SetWindowText(info.strRemoteId);
    m_strRemoteIdRead = info.strRemoteId;
    m_bHopsRead = !info.strHops.empty();
    m_bThresholdRead = !info.strThreshold.empty();
    m_bRemoteIdRead = info.bRemoteIdRead;
    // Keeps the edit's text as well as the bytes read, because the edit may show them differently;
    // Apply detects an unedited ID by comparing against this text.
    m_editRemoteID.GetWindowText(m_strRemoteIdShown);
    // Each value shown empty, or as no selection, was not read: said once.
    std::vector<std::string> unknown;
    const std::pair<bool, const char*> values[] = {{info.strRelayState.empty(), "the BOOTP relay state"},
                                                   {info.strHops.empty(), "the BOOTP relay hops count limit"},
                                                   {info.strThreshold.empty(), "the BOOTP relay time threshold"},
                                                   {info.strOption82State.empty(), "the option 82 state"},
                                                   {info.strOption82Check.empty(), "the option 82 check"},
                                                   {info.strOption82Policy.empty(), "the option 82 policy"},
                                                   {info.strRemoteIdType.empty(), "the option 82 remote ID type"},
                                                   {!info.bRemoteIdRead, "the option 82 remote ID"}};
    for (const auto& [bUnknown, what] : values)
        if (bUnknown)
            unknown.push_back(what);
    if (!unknown.empty())
        m_readReport.Fail(CLegacyText::JoinNames(unknown));
    return 0;
}

void CDHCPBOOTPRelayGlobalDlg::OnRemoteIdTypeChange()
{
    m_editRemoteID.EnableWindow(m_cbRemoteIDType.GetCurSel() != 0);
}

void CDHCPBOOTPRelayGlobalDlg::OnApply()
{
    // A state the switch gave outside its set was never read.
    if (!CReadReport::Require(m_bRead && m_cbRelayState.GetCurSel() >= 0 && m_cbCheck.GetCurSel() >= 0 &&
                                  m_cbRemoteIDType.GetCurSel() >= 0,
                              "the settings"))
        return;
    DHCP_relay_global_info info;
    // Item 1 is written as "1", and item 0 as "2".
    info.strRelayState = m_cbRelayState.GetCurSel() == 1 ? "1" : "2";
    m_editHops.GetWindowText(info.strHops);
    m_editThreshold.GetWindowText(info.strThreshold);
    m_editRemoteID.GetWindowText(info.strRemoteId);
    // A value the switch gave of another type or out of range shows empty:
    // left empty, it is unknown, never written as 0 or as an empty ID.
    if ((!m_bHopsRead && info.strHops.empty()) || (!m_bThresholdRead && info.strThreshold.empty()) ||
        (!m_bRemoteIdRead && info.strRemoteId == m_strRemoteIdShown)) {
        CReadReport::RefuseUnread("the DHCP/BOOTP relay settings");
        return;
    }
    // Text with no digits reads as 0 and is refused here; "5x" passes and is written as "5".
    const int nHops = RelayNumber(info.strHops);
    if (nHops < 1 || nHops > 16) {
        AfxMessageBox("BOOTP Relay Hops Count Limit rang is 1-16", MB_OK);
        return;
    }
    info.strHops = std::to_string(nHops);
    const int nThreshold = RelayNumber(info.strThreshold);
    if (nThreshold < 0 || nThreshold > 65535) {
        AfxMessageBox("BOOTP Relay Time Threshold is 0-65535 ", MB_OK);
        return;
    }
    // The switch gets the numbers checked (an empty threshold is 0).
    info.strThreshold = std::to_string(nThreshold);
    info.strOption82Check = m_cbCheck.GetCurSel() == 1 ? "1" : "2";
    // A policy box with no selection, which a read outside 1-3 leaves, must be chosen before
    // anything is written.
    const int nPolicy = m_cbPolicy.GetCurSel();
    if (nPolicy < 0) {
        AfxMessageBox("Please select the DHCP Relay Agent Information Option 82 Policy.", MB_OK);
        return;
    }
    // Item 0 (Replace) is written as code 1, and item 2 (Keep) as code 3.
    info.strOption82Policy = std::to_string(nPolicy + 1);
    info.strRemoteIdType = m_cbRemoteIDType.GetCurSel() == 0 ? "1" : "2";
    // An unedited remote ID goes back as the bytes it was read as, not as
    // the edit's version of them.
    if (info.strRemoteId == m_strRemoteIdShown)
        info.strRemoteId = m_strRemoteIdRead;
    CWriteReport report;
    m_cLogic.SetGlobals(info, report);
    // Report returns true for a failed write, so only a write that went through is read back.
    if (!report.Report())
        OnRefresh();
}
