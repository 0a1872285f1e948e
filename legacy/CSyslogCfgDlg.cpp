/*
 * Edits the global syslog settings: a state shown as a check box and three severities shown as
 * list positions. The four values are read with the one-shot read on open and on Refresh, and all
 * four are written with one SNMPv1 set on Apply. m_bSettingsRead is cleared when a read starts and
 * set only when a reply brings every value, so Apply never writes controls that were not filled by
 * a complete read.
 */
#include "legacy/CSyslogCfgDlg.h"

#include "common/CModuleBase.h"
#include "common/CReadReport.h"
#include "common/CWriteReport.h"
#include "legacy/LegacyWrite.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageMap.h"
#include "resources/legacy.h"

namespace {

// No selection (-1) is written as "0".
std::string SelectionCode(const CComboBox& list)
{
    const int sel = list.GetCurSel();
    return std::to_string(sel < 0 ? 0 : sel);
}

} // namespace

BEGIN_MESSAGE_MAP(CSyslogCfgDlg, CLegacyFrame)
    ON_BN_CLICKED(IDC_SYSCFG_APPLY, OnApply)
    ON_BN_CLICKED(IDC_SYSCFG_CLOSE, OnClose)
END_MESSAGE_MAP()

CSyslogCfgDlg::CSyslogCfgDlg(CWnd* pParent) : CLegacyFrame(IDD_SYSLOG_CFG, pParent)
{
    m_strCaption = "Syslog Configuration";
    m_nRefreshId = IDC_SYSCFG_REFRESH;
    m_bReadOnInit = false;
}

std::vector<std::string> CSyslogCfgDlg::SettingOids()
{
    // The order is binding order: 0 is the state, then console, file and cache. OnReadReply and
    // WriteSettings both depend on it.
    return {KorvelOid("10.94.89.89.82.2.1.0"), KorvelOid("10.94.89.89.82.2.2.0"), KorvelOid("10.94.89.89.82.2.3.0"),
            KorvelOid("10.94.89.89.82.2.4.0")};
}

void CSyslogCfgDlg::DoDataExchange(CDataExchange* pDX)
{
    CLegacyFrame::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYSCFG_CACHE, m_cbCache);
    DDX_Control(pDX, IDC_SYSCFG_FILE, m_cbFile);
    DDX_Control(pDX, IDC_SYSCFG_CONSOLE, m_cbConsole);
    DDX_Control(pDX, IDC_SYSCFG_ENABLE, m_chkEnable);
    DDX_Control(pDX, IDC_SYSCFG_CLEAR_CACHE, m_chkClearCache);
    DDX_Control(pDX, IDC_SYSCFG_CLEAR_LOGFILE, m_chkClearLogfile);
    DDX_Control(pDX, IDC_SYSCFG_APPLY, m_btnApply);
    DDX_Control(pDX, IDC_SYSCFG_CLOSE, m_btnClose);
}

BOOL CSyslogCfgDlg::OnInitDialog()
{
    CLegacyFrame::OnInitDialog();
    // The read happens here because m_bReadOnInit is off.
    ReadSettings();
    return TRUE;
}

void CSyslogCfgDlg::RefreshTable()
{
    CWaitCursor wait;
    ReadSettings();
}

void CSyslogCfgDlg::ReadSettings()
{
    // Until this read is answered whole, the controls are not what Apply may
    // write back.
    m_bSettingsRead = false;
    ReadOnce(SettingOids());
}

void CSyslogCfgDlg::OnReadReply(CSnmp& reply)
{
    // A reply with fewer than four values counts as a failed read.
    if (reply.getVarBindCount() < 4) {
        OnReadFailed();
        return;
    }
    // Severity codes 0 to 8 (an enumeration) are list positions; a state or
    // code outside its set, or of another type, is unknown: no entry, no
    // check, said as a failed read, and Apply refuses until a read brings
    // every value.
    bool bAllKnown = true;
    // Bindings 1, 2 and 3 fill console, file and cache, in that order.
    CComboBox* const lists[] = {&m_cbConsole, &m_cbFile, &m_cbCache};
    for (int i = 0; i < 3; ++i) {
        const std::string code = CModuleBase::EnumText(&reply, i + 1, {0, 1, 2, 3, 4, 5, 6, 7, 8});
        // For example, code "3" selects position 3, and an unknown code leaves nothing selected.
        lists[i]->SetCurSel(code.empty() ? -1 : std::stoi(code));
        bAllKnown = bAllKnown && !code.empty();
    }
    const std::string state = CModuleBase::EnumText(&reply, 0, {1, 2});
    // State "1" checks the box. Both "2" and an unknown state leave it unchecked.
    m_chkEnable.SetCheck(state == "1" ? BST_CHECKED : BST_UNCHECKED);
    m_bSettingsRead = bAllKnown && !state.empty();
    m_bSettingsShown = m_bSettingsRead;
    if (!m_bSettingsRead)
        m_readReport.Fail("the syslog settings");
}

void CSyslogCfgDlg::OnOK()
{
    // Takes the controls' values in before they are written.
    UpdateData(TRUE);
    WriteSettings();
}

void CSyslogCfgDlg::OnCancel()
{
    CLegacyFrame::OnCancel();
}

void CSyslogCfgDlg::OnApply()
{
    // Apply and Close go through the OK and Cancel paths, so Enter and Escape do the same.
    OnOK();
}

void CSyslogCfgDlg::OnClose()
{
    OnCancel();
}

void CSyslogCfgDlg::WriteSettings()
{
    if (!CanWriteV1Only())
        return;
    if (!m_bSettingsRead) {
        CReadReport::RefuseUnread("the syslog settings");
        return;
    }
    const std::vector<std::string> oids = SettingOids();
    CWriteReport report;
    // Writes state "1" when checked and "2" otherwise, and each severity as its list position.
    legacy_write::SendV1(report, m_szDeviceIP, m_szWriteCommunity,
                         {{oids[0], SnmpValueInteger, m_chkEnable.GetCheck() == BST_CHECKED ? "1" : "2"},
                          {oids[1], SnmpValueInteger, SelectionCode(m_cbConsole)},
                          {oids[2], SnmpValueInteger, SelectionCode(m_cbFile)},
                          {oids[3], SnmpValueInteger, SelectionCode(m_cbCache)}},
                         "the syslog settings");
    report.Report();
}

void CSyslogCfgDlg::OnReadFailed()
{
    // The settings keep what the last read showed; Apply waits for a read.
    m_bSettingsRead = false;
    // Tells the report whether the controls still show an earlier complete read.
    m_readReport.Fail("the syslog settings", m_bSettingsShown);
}
