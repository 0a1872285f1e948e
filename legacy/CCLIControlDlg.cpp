/*
 * Reads and writes a switch's CLI session settings. The frame's ReadOnce fetches nine objects,
 * arcs 2, 3, 4 and 6 to 11 under 10.94.89.89.74, and OnReadReply spreads them over six edit boxes
 * and three checks, setting m_bSettingsRead only when the six values Apply writes back are known.
 * Apply goes through OnOK, which copies the edit texts into the string members with UpdateData.
 * WriteCliSettings then checks the frame's v1 write condition, the completed read and four decimal
 * numbers, and sends six values in one v1 write.
 */
#include "legacy/CCLIControlDlg.h"

#include "common/CModuleBase.h"
#include "common/CReadReport.h"
#include "common/CWriteReport.h"
#include "legacy/LegacyWrite.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageMap.h"
#include "resources/legacy.h"

namespace {

std::string CliOid(const char* arc)
{
    return KorvelOid(std::string("10.94.89.89.74.") + arc + ".0");
}

} // namespace

BEGIN_MESSAGE_MAP(CCLIControlDlg, CLegacyFrame)
    ON_BN_CLICKED(IDC_CLI_APPLY, OnApply)
    ON_BN_CLICKED(IDC_CLI_CLOSE, OnClose)
    ON_EN_CHANGE(IDC_CLI_HISTORY_SIZE, OnEditChange)
    ON_EN_CHANGE(IDC_CLI_TIMEOUT, OnEditChange)
    ON_EN_CHANGE(IDC_CLI_SSH_TIMEOUT, OnEditChange)
END_MESSAGE_MAP()

CCLIControlDlg::CCLIControlDlg(CWnd* pParent) : CLegacyFrame(IDD_CLI_CONTROL, pParent)
{
    m_strCaption = "CLI Configuration";
    m_nRefreshId = IDC_CLI_REFRESH;
    // The frame does not read on init; OnInitDialog starts the read itself after the base set-up.
    m_bReadOnInit = false;
}

// Binding n of the reply is the nth OID here, so binding 0 is arc 2 and binding 8 is arc 11;
// OnReadReply's index tables rely on this order.
std::vector<std::string> CCLIControlDlg::SettingOids()
{
    return {CliOid("2"), CliOid("3"), CliOid("4"),  CliOid("6"), CliOid("7"),
            CliOid("8"), CliOid("9"), CliOid("10"), CliOid("11")};
}

void CCLIControlDlg::DoDataExchange(CDataExchange* pDX)
{
    CLegacyFrame::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CLI_HIDDEN_1302, m_st1302);
    DDX_Control(pDX, IDC_CLI_HISTORY_ENABLE, m_chkHistoryEnable);
    DDX_Control(pDX, IDC_CLI_HIDDEN_1102, m_chk1102);
    DDX_Control(pDX, IDC_CLI_HIDDEN_1099, m_chk1099);
    DDX_Control(pDX, IDC_CLI_SSH_HISTORY_ENABLE, m_chkSshHistoryEnable);
    DDX_Control(pDX, IDC_CLI_TELNET_HISTORY_ENABLE, m_chkTelnetHistoryEnable);
    DDX_Control(pDX, IDC_CLI_SSH_HISTORY_SIZE, m_editSshHistorySize);
    DDX_Control(pDX, IDC_CLI_TELNET_HISTORY_SIZE, m_editTelnetHistorySize);
    DDX_Control(pDX, IDC_CLI_TELNET_TIMEOUT, m_editTelnetTimeout);
    DDX_Control(pDX, IDC_CLI_SSH_TIMEOUT, m_editSshTimeout);
    DDX_Control(pDX, IDC_CLI_TIMEOUT, m_editTimeout);
    DDX_Control(pDX, IDC_CLI_HISTORY_SIZE, m_editHistorySize);
    DDX_Control(pDX, IDC_CLI_APPLY, m_btnApply);
    DDX_Control(pDX, IDC_CLI_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_CLI_HIDDEN_1304, m_st1304);
    DDX_Control(pDX, IDC_CLI_HIDDEN_1303, m_st1303);
    DDX_Text(pDX, IDC_CLI_HISTORY_SIZE, m_strHistorySize);
    // A longer text fails validation, so UpdateData(TRUE) in OnOK returns false and Apply stops
    // before writing.
    DDV_MaxChars(pDX, m_strHistorySize, 32);
    DDX_Text(pDX, IDC_CLI_TIMEOUT, m_strTimeout);
    DDV_MaxChars(pDX, m_strTimeout, 32);
    DDX_Text(pDX, IDC_CLI_SSH_TIMEOUT, m_strSshTimeout);
    DDV_MaxChars(pDX, m_strSshTimeout, 60);
    DDX_Text(pDX, IDC_CLI_TELNET_TIMEOUT, m_strTelnetTimeout);
    DDV_MaxChars(pDX, m_strTelnetTimeout, 60);
}

BOOL CCLIControlDlg::OnInitDialog()
{
    CLegacyFrame::OnInitDialog();
    ReadCliSettings();
    return TRUE;
}

void CCLIControlDlg::RefreshTable()
{
    CWaitCursor wait;
    ReadCliSettings();
}

void CCLIControlDlg::ReadCliSettings()
{
    // Apply waits for this read: the boxes show an earlier one until it
    // lands.
    m_bSettingsRead = false;
    ReadOnce(SettingOids());
}

void CCLIControlDlg::OnReadReply(CSnmp& reply)
{
    // A reply with fewer than nine bindings changes nothing, and m_bSettingsRead stays false from
    // ReadCliSettings.
    if (reply.getVarBindCount() < 9)
        return;
    CEdit* const boxes[] = {&m_editTimeout,       &m_editHistorySize,       &m_editSshTimeout,
                            &m_editTelnetTimeout, &m_editTelnetHistorySize, &m_editSshHistorySize};
    // boxValues[i] is the binding shown in boxes[i], e.g. m_editTelnetHistorySize takes binding 6,
    // which is arc 9.
    const int boxValues[] = {0, 2, 3, 4, 6, 8};
    // The first four boxes and the first two checks are written back as they
    // were read: a value of another type or out of its range is shown
    // unknown and refuses Apply until a read brings it whole. The last two
    // boxes and the last check are shown only. Any unknown value is a failed
    // read, said once: an empty box or an unticked check is never taken for
    // the switch's.
    bool bAllKnown = true;
    bool bShownKnown = true;
    for (int i = 0; i < 6; ++i) {
        // Any number from 0 to 4294967295 is accepted; a value outside that or of another type
        // empties the box.
        const std::string text = CModuleBase::RangeText(&reply, boxValues[i], 0, 4294967295LL);
        boxes[i]->SetWindowText(text);
        (i < 4 ? bAllKnown : bShownKnown) &= !text.empty();
    }
    CButton* const checks[] = {&m_chkHistoryEnable, &m_chkTelnetHistoryEnable, &m_chkSshHistoryEnable};
    const int checkValues[] = {1, 5, 7};
    for (int i = 0; i < 3; ++i) {
        // Only "1" ticks a check; "2" and unknown both untick it, and the unknown case is caught
        // by the flags below.
        const std::string state = CModuleBase::EnumText(&reply, checkValues[i], {1, 2});
        checks[i]->SetCheck(state == "1" ? BST_CHECKED : BST_UNCHECKED);
        (i < 2 ? bAllKnown : bShownKnown) &= !state.empty();
    }
    // Only the written-back values gate Apply; an unknown shown-only value is reported but does
    // not block it.
    m_bSettingsRead = bAllKnown;
    m_bSettingsShown = true;
    if (!bAllKnown || !bShownKnown)
        m_readReport.Fail("the CLI settings");
}

// Enter and Apply both end here; the dialog stays open after writing.
void CCLIControlDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    WriteCliSettings();
}

void CCLIControlDlg::OnCancel()
{
    CLegacyFrame::OnCancel();
}

void CCLIControlDlg::OnApply()
{
    OnOK();
}

void CCLIControlDlg::OnClose()
{
    OnCancel();
}

void CCLIControlDlg::WriteCliSettings()
{
    // The frame's v1 write check comes first; a refusal there ends Apply before the read state is
    // looked at.
    if (!CanWriteV1Only())
        return;
    if (!m_bSettingsRead) {
        CReadReport::RefuseUnread("the CLI settings");
        return;
    }
    const struct
    {
        const char* label;
        const std::string& text;
    } numbers[] = {{"CliTimeout", m_strTimeout},
                   {"CliHistorySize", m_strHistorySize},
                   {"CliSshTimeout", m_strSshTimeout},
                   {"CliTelnetTimeout", m_strTelnetTimeout}};
    for (const auto& number : numbers) {
        // Each of the four texts must be a decimal number no greater than 0xFFFFFFFF; the first
        // failure is named and nothing is sent.
        if (!legacy_write::IsDecimalNumber(number.text, 0xFFFFFFFFULL)) {
            AfxMessageBox(std::string(number.label) + " must be a decimal number.");
            return;
        }
    }
    // Checked sends "1" and unchecked "2", the same values OnReadReply reads as ticked and
    // unticked.
    const auto flag = [](const CButton& check) { return check.GetCheck() == BST_CHECKED ? "1" : "2"; };
    CWriteReport report;
    // One v1 write with arcs 2, 3, 4, 6, 7 and 8; the values at arcs 9, 10 and 11 are shown but
    // never sent.
    legacy_write::SendV1(report, m_szDeviceIP, m_szWriteCommunity,
                         {{CliOid("2"), SnmpValueUnsigned, m_strTimeout},
                          {CliOid("3"), SnmpValueInteger, flag(m_chkHistoryEnable)},
                          {CliOid("4"), SnmpValueUnsigned, m_strHistorySize},
                          {CliOid("6"), SnmpValueUnsigned, m_strSshTimeout},
                          {CliOid("7"), SnmpValueUnsigned, m_strTelnetTimeout},
                          {CliOid("8"), SnmpValueInteger, flag(m_chkTelnetHistoryEnable)}},
                         "the CLI settings");
    report.Report();
}

void CCLIControlDlg::OnReadFailed()
{
    // The boxes keep what the last read showed; Apply waits for a new read.
    m_readReport.Fail("the CLI settings", m_bSettingsShown);
}
