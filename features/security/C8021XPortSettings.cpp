/*
 * Shows the 802.1X settings of every port in a list and writes one set of parameters to a chosen
 * range of ports. OnInitDialog and Reload reset the controls, then call StartRead (global state
 * GET, then m_Logic's port walk) and start the trunk walk. Walk-end messages reach WindowProc,
 * which refills the list from m_Logic and turns Apply and Refresh on or off by the global state.
 * OnApply checks the parameter edits, then the option texts, then the port range, which also fills
 * m_pPortFlags for the trunk check. SetPortRange then sends three SETs per port and, unless the
 * switch timed out, reloads everything.
 */
#include "features/security/C8021XPortSettings.h"

#include "common/CWriteReport.h"
#include "common/ComboText.h"
#include "common/Globals.h"
#include "common/ListColumn.h"
#include "platform/snmp/SNMP_VARBIND.h"
#include "platform/system/DebugTrace.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/dot1x.h"
#include "resources/main.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

// Each entry is a header text and a width. There are eleven columns, in the order FillPortList
// builds each row's texts, so the two must change together.
constexpr ListColumn kDot1xPortColumns[] = {{" Port", 50},           {" AdmDir ", 70},       {" Port Control", 140},
                                            {" Tx Period", 110},     {" Quiet Period", 110}, {" Supp Timeout", 110},
                                            {" ServerTimeout", 110}, {" Max Req", 80},       {"ReAuth Period", 110},
                                            {" ReAuth", 70},         {" Capability", 120}};

// The option combos sort their items; each starts on the item named last.
struct OptionCombo
{
    int id;
    const char* label;
    std::vector<const char*> items; // in insertion order
    // Item text the combo starts on; it is looked up by exact text because a sorted combo does not
    // keep insertion order.
    const char* selected;
};
// Only these item texts pass CheckOptionTexts, and SetPortRange turns them into switch values by
// text: ReAuth "Disabled" is sent as 2, anything else as 1.
const OptionCombo kReAuth = {IDC_8021X_REAUTH, "ReAuthentication", {"Disabled", "Enabled"}, "Disabled"};
const OptionCombo kCapability = {IDC_8021X_CAPABILITY, "Capability", {"Authenticator", "None"}, "None"};
const OptionCombo kPortControl = {
    IDC_8021X_PORT_CONTROL, "Port Control", {"Force Authorized", "AUTO", "Force UnAuthorized"}, "Force Authorized"};
const OptionCombo kDirection = {IDC_8021X_DIRECTION, "Direction", {"Both", "In"}, "Both"};

// The Port Control combo's sorted items, as the range check reads them.
constexpr int kPortControlAuto = 0;
// Sorted, the items are "AUTO" (0), "Force Authorized" (1) and "Force UnAuthorized" (2), so Force
// Authorized is never refused by CheckPortRange.
constexpr int kPortControlForceUnauthorized = 2;

struct EditDefault
{
    int id;
    int maxChars;
    const char* text;
};
// SetPortRange reads the edits in this order and sends entry i as table column i+2, then 6 and 7
// for the last two. Reordering this array changes which column gets which text.
constexpr EditDefault kEdits[] = {{IDC_8021X_QUIET_PERIOD, 5, "60"},   {IDC_8021X_SUPP_TIMEOUT, 5, "30"},
                                  {IDC_8021X_SERVER_TIMEOUT, 5, "30"}, {IDC_8021X_MAX_REQ, 2, "2"},
                                  {IDC_8021X_TX_PERIOD, 5, "30"},      {IDC_8021X_REAUTH_PERIOD, 5, "3600"}};

// The range each parameter edit's label states.
struct ParameterRange
{
    int id;
    const char* label;
    int low;
    int high;
};
// Checked in this order; the first edit out of range gets the message and the focus, and later
// edits are not looked at.
constexpr ParameterRange kRanges[] = {
    {IDC_8021X_QUIET_PERIOD, "QuietPeriod", 0, 65535},     {IDC_8021X_SUPP_TIMEOUT, "SuppTimeout", 1, 65535},
    {IDC_8021X_SERVER_TIMEOUT, "ServerTimeout", 1, 65535}, {IDC_8021X_MAX_REQ, "MaxReq", 1, 10},
    {IDC_8021X_TX_PERIOD, "TxPeriod", 1, 65535},           {IDC_8021X_REAUTH_PERIOD, "ReAuthPeriod", 1, 65535}};

// Example: column 10 of port 3 is kPortEntry followed by ".10.3".
std::string Dot1xPortColumn(int nColumn, int nPort)
{
    return C8021XSettingLogic::kPortEntry + "." + std::to_string(nColumn) + "." + std::to_string(nPort);
}

bool IsItemOf(const OptionCombo& option, const std::string& text)
{
    // Exact, case-sensitive match: typed "auto" is not the item "AUTO".
    return std::any_of(option.items.begin(), option.items.end(), [&](const char* item) { return text == item; });
}

} // namespace

BEGIN_MESSAGE_MAP(C8021XPortSettings, CDialog)
    ON_BN_CLICKED(IDC_8021X_PORT_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_8021X_PORT_APPLY, OnApply)
    ON_CBN_SELCHANGE(IDC_8021X_FROM_PORT, OnFromPortChange)
    ON_CBN_SELCHANGE(IDC_8021X_TO_PORT, OnToPortChange)
    ON_CBN_SELCHANGE(IDC_8021X_CAPABILITY, OnCapabilityChange)
END_MESSAGE_MAP()

C8021XPortSettings::C8021XPortSettings(CWnd* pParent) : CDialog(IDD_8021X_PORT_SETTINGS, pParent) {}

// Closes every session of m_Logic, including the walk session whose replies send messages to this
// window, before the window goes.
BOOL C8021XPortSettings::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    m_Logic.CloseSessions();
    OutputDebugString("==================m_Logic.CloseSessions===============");
    return CDialog::DestroyWindow();
}

void C8021XPortSettings::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_8021X_FROM_PORT, m_comboFromPort);
    DDX_Control(pDX, IDC_8021X_TO_PORT, m_comboToPort);
    DDX_Control(pDX, IDC_8021X_QUIET_PERIOD, m_editQuietPeriod);
    DDX_Control(pDX, IDC_8021X_SUPP_TIMEOUT, m_editSuppTimeout);
    DDX_Control(pDX, IDC_8021X_SERVER_TIMEOUT, m_editServerTimeout);
    DDX_Control(pDX, IDC_8021X_MAX_REQ, m_editMaxReq);
    DDX_Control(pDX, IDC_8021X_TX_PERIOD, m_editTxPeriod);
    DDX_Control(pDX, IDC_8021X_REAUTH_PERIOD, m_editReAuthPeriod);
    DDX_Control(pDX, IDC_8021X_REAUTH, m_comboReAuth);
    DDX_Control(pDX, IDC_8021X_CAPABILITY, m_comboCapability);
    DDX_Control(pDX, IDC_8021X_PORT_CONTROL, m_comboPortControl);
    DDX_Control(pDX, IDC_8021X_DIRECTION, m_comboDirection);
    DDX_Control(pDX, IDC_8021X_PORT_APPLY, m_btnApply);
    DDX_Control(pDX, IDC_8021X_PORT_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_8021X_PORT_LIST, m_listPorts);
}

BOOL C8021XPortSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    // One flag per port, index port-1. A negative port count gives an empty vector.
    m_pPortFlags.assign(static_cast<std::size_t>(std::max(g_nPortCount, 0)), 0);
    InitControls();
    InsertListColumns(m_listPorts, kDot1xPortColumns, LVCFMT_CENTER);
    m_listPorts.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    // The trunk walk's end comes here: a failed one is said, and Apply is
    // refused until one has read the whole table.
    m_Module.SetHwnd(GetSafeHwnd());
    // StartRead also hands m_Logic this window, so walk ends come back to WindowProc.
    StartRead();
    m_Module.StartTrunkWalk();
    return TRUE;
}

void C8021XPortSettings::EnableButtons(BOOL bEnable)
{
    m_btnApply.EnableWindow(bEnable);
    m_btnRefresh.EnableWindow(bEnable);
}

void C8021XPortSettings::InitControls()
{
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    // The buttons stay off until a finished walk finds 802.1X enabled (FillPortList).
    EnableButtons(FALSE);
    for (int nPort = 1; nPort <= g_nPortCount; ++nPort) {
        m_comboFromPort.AddString(std::to_string(nPort));
        m_comboToPort.AddString(std::to_string(nPort));
    }
    m_comboFromPort.SetCurSel(0);
    // Preselects the whole range, first to last port. With no ports this selects nothing.
    m_comboToPort.SetCurSel(g_nPortCount - 1);
    for (const EditDefault& edit : kEdits) {
        auto* pEdit = static_cast<CEdit*>(GetDlgItem(edit.id));
        pEdit->SetLimitText(static_cast<UINT>(edit.maxChars));
        pEdit->SetWindowText(edit.text);
    }
    for (const OptionCombo* option : {&kReAuth, &kCapability, &kPortControl, &kDirection}) {
        auto* pCombo = static_cast<CComboBox*>(GetDlgItem(option->id));
        for (const char* item : option->items)
            pCombo->AddString(item);
        // After sorting, "Force Authorized" sits at index 1, so the start item is found by text,
        // not by its place in the items vector.
        pCombo->SetCurSel(pCombo->FindStringExact(-1, option->selected));
    }
    // Capability starts on "None", and OnCapabilityChange keeps Port Control disabled while it is
    // None.
    m_comboPortControl.EnableWindow(FALSE);
}

void C8021XPortSettings::StartRead()
{
    // One new user action: opening, Refresh, the read after Apply.
    m_readReport.Begin();
    // Without a window to report to, nothing is read and nothing is said.
    if (!m_Logic.SetHwnd(GetSafeHwnd()))
        return;
    // FALSE both when the switch does not answer and when it gives a state outside 1 and 2. The
    // port walk starts either way.
    if (!m_Logic.GetAuthState())
        m_readReport.Fail("the 802.1X state");
    m_Logic.StartPortWalk();
}

LRESULT C8021XPortSettings::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WALK_FINISHED) {
        // A walk cut short keeps the list of the last complete one.
        if (!m_Logic.LastWalkComplete())
            m_readReport.Fail("the 802.1X port settings", m_bListRead);
        // Once any walk has read the whole table, this stays true until the dialog closes.
        m_bListRead = m_bListRead || m_Logic.LastWalkComplete();
    }
    // A stale reply also refills; the list shows m_Logic's last published table, which only
    // complete walks replace.
    if (message == WM_WALK_FINISHED || message == WM_WALK_STALE)
        FillPortList();
    if (message == WM_TRUNK_WALK_ABORTED && wParam != 0)
        m_readReport.Fail(CModuleBase::kTrunkGroupsWhat);
    return CDialog::WindowProc(message, wParam, lParam);
}

void C8021XPortSettings::FillPortList()
{
    // A copy taken under m_Logic's lock, so the list is filled without holding it while replies
    // arrive.
    const std::vector<X8021_statistics_info> rows = m_Logic.GetPortList();
    m_listPorts.DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const X8021_statistics_info& r = rows[i];
        const int nRow = static_cast<int>(i);
        const std::string texts[] = {std::to_string(r.nPort),
                                     r.strAdmDirection,
                                     r.strPortControl,
                                     C8021XSettingLogic::NumberText(r.nTxPeriod),
                                     C8021XSettingLogic::NumberText(r.nQuietPeriod),
                                     C8021XSettingLogic::NumberText(r.nSuppTimeout),
                                     C8021XSettingLogic::NumberText(r.nServerTimeout),
                                     C8021XSettingLogic::NumberText(r.nMaxReq),
                                     C8021XSettingLogic::NumberText(r.nReAuthPeriod),
                                     r.strReAuth,
                                     r.strCapability};
        for (int col = 0; col < static_cast<int>(std::size(texts)); ++col)
            m_listPorts.SetOrInsertItemText(nRow, col, texts[col].c_str());
    }
    // Only a global state of 1 (enabled) turns the buttons on. With 2 or unknown (0), Refresh
    // stays off too.
    EnableButtons(m_Logic.GetGlobalValue(0) == 1 ? TRUE : FALSE);
}

void C8021XPortSettings::OnRefresh()
{
    Reload();
}

void C8021XPortSettings::Reload()
{
    EnableButtons(FALSE);
    // Clears the range flags, since CheckPortRange sets them again.
    std::fill(m_pPortFlags.begin(), m_pPortFlags.end(), 0);
    for (CComboBox* pCombo :
         {&m_comboFromPort, &m_comboToPort, &m_comboReAuth, &m_comboCapability, &m_comboPortControl, &m_comboDirection})
        pCombo->ResetContent();
    InitControls();
    StartRead();
    m_Module.StartTrunkWalk();
}

void C8021XPortSettings::GetPortRange(int& nFrom, int& nTo)
{
    // Text that is not a number, such as an empty combo, gives port 0.
    nFrom = std::atoi(ComboText(m_comboFromPort).c_str());
    nTo = std::atoi(ComboText(m_comboToPort).c_str());
}

BOOL C8021XPortSettings::CheckOptionTexts()
{
    std::vector<const OptionCombo*> options = {&kReAuth, &kCapability, &kDirection};
    // Port Control is written only with an authenticator.
    if (ComboText(m_comboCapability) == "Authenticator")
        options.push_back(&kPortControl);
    for (const OptionCombo* option : options) {
        // ComboText is used here, so text typed into the combo is what gets checked.
        const std::string strText = ComboText(*static_cast<CComboBox*>(GetDlgItem(option->id)));
        if (!IsItemOf(*option, strText)) {
            AfxMessageBox("\"" + strText + "\" is not a choice of " + option->label + ".");
            return FALSE;
        }
    }
    return TRUE;
}

BOOL C8021XPortSettings::CheckParameterRanges()
{
    for (const ParameterRange& range : kRanges) {
        std::string strText;
        GetDlgItem(range.id)->GetWindowText(strText);
        // At most five digits, so atoi cannot overflow. "-1", "1e3" or "" become -1, which is
        // below every low, since all lows are 0 or 1.
        const bool bDigits =
            !strText.empty() && strText.size() <= 5 && strText.find_first_not_of("0123456789") == std::string::npos;
        const int nValue = bDigits ? std::atoi(strText.c_str()) : -1;
        if (nValue < range.low || nValue > range.high) {
            AfxMessageBox(std::string(range.label) + " must be a number from " + std::to_string(range.low) + " to " +
                          std::to_string(range.high) + ". Nothing was written.");
            auto* pEdit = static_cast<CEdit*>(GetDlgItem(range.id));
            pEdit->SetFocus();
            pEdit->SetSel(0, -1);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL C8021XPortSettings::CheckPortRange()
{
    int nFrom = 0;
    int nTo = 0;
    GetPortRange(nFrom, nTo);
    std::fill(m_pPortFlags.begin(), m_pPortFlags.end(), 0);
    // Example: from 3 to 5 sets flags 2, 3 and 4. The loop is clipped to 1..g_nPortCount.
    for (int nPort = std::max(nFrom, 1); nPort <= std::min(nTo, g_nPortCount); ++nPort)
        m_pPortFlags[static_cast<std::size_t>(nPort - 1)] = 1;
    // Aggregated links are judged only once the trunk table was read.
    if (!m_Module.RequireTrunks())
        return FALSE;
    if (!m_Module.CheckTrunkConsistency(m_pPortFlags)) {
        AfxMessageBox("Cannot add the 802.1X-enabled port to an aggregated link.");
        return FALSE;
    }
    const int nControl = m_comboPortControl.GetCurSel();
    // The difference is g_nPortCount-1 only for the full range. With 24 ports that is 1 to 24,
    // 24-1 = 23.
    if (nTo - nFrom == g_nPortCount - 1 &&
        (nControl == kPortControlAuto || nControl == kPortControlForceUnauthorized)) {
        AfxMessageBox("Could not set all port AUTO or Force Unauthorized to the port access control");
        return FALSE;
    }
    return TRUE;
}

bool C8021XPortSettings::SetPortRange()
{
    // The buttons are turned back on after the writes, whatever their outcome.
    EnableButtons(FALSE);
    int nFrom = 0;
    int nTo = 0;
    GetPortRange(nFrom, nTo);

    const std::string strCapabilityText = ComboText(m_comboCapability);
    const std::string strControlText = ComboText(m_comboPortControl);
    const bool bNone = strCapabilityText == "None";
    // With "None" the capability is sent as 2 and the port control always as 3, whatever the Port
    // Control combo shows. Otherwise AUTO is sent as 2, Force UnAuthorized as 1, and anything else
    // as 3.
    const std::string strCapability = bNone ? "2" : "1";
    std::string strControl = "3";
    if (!bNone)
        strControl = strControlText == "AUTO" ? "2" : strControlText == "Force UnAuthorized" ? "1" : "3";
    std::string strTexts[6];
    // strTexts[i] is the text of kEdits[i].id, in the order the values array below depends on.
    for (int i = 0; i < 6; ++i)
        GetDlgItem(kEdits[i].id)->GetWindowText(strTexts[i]);
    const std::string strReAuth = ComboText(m_comboReAuth) == "Disabled" ? "2" : "1";
    // "Both" is sent as 0 and anything else as 1, the same values the walk reads back as Both and
    // In.
    const std::string strDirection = ComboText(m_comboDirection) == "Both" ? "0" : "1";

    // Ports of an aggregated link inside the range keep their settings; the
    // user is told which.
    const std::vector<int> trunkPorts = m_Module.GetTrunkPorts();
    std::string strSkipped;
    for (int nPort = std::max(nFrom, 1); nPort <= std::min(nTo, g_nPortCount); ++nPort) {
        const auto nIndex = static_cast<std::size_t>(nPort - 1);
        // Ports beyond the trunk vector count as not aggregated.
        if (nIndex < trunkPorts.size() && trunkPorts[nIndex] != 0)
            strSkipped += (strSkipped.empty() ? "" : ",") + std::to_string(nPort);
    }
    if (!strSkipped.empty())
        AfxMessageBox("Ports " + strSkipped +
                          " belong to an aggregated link: their 802.1X settings are left as they "
                          "are.",
                      MB_OK | MB_ICONINFORMATION);

    // The first SET the switch refuses or leaves unanswered ends the range.
    CWriteReport report;
    for (int nPort = std::max(nFrom, 1); nPort <= std::min(nTo, g_nPortCount); ++nPort) {
        const auto nIndex = static_cast<std::size_t>(nPort - 1);
        if (nIndex < trunkPorts.size() && trunkPorts[nIndex] != 0)
            continue;
        const std::string strPort = std::to_string(nPort);
        m_cSnmpSet.Open(SnmpPduSet);
        m_cSnmpSet.AddValue(Dot1xPortColumn(10, nPort), SnmpValueInteger, strCapability);
        // Each SET runs only if the one before it was sent: capability, then port control, then
        // the other eight values together.
        bool bSent = report.Send(m_cSnmpSet, "the 802.1X capability of port " + strPort);
        if (bSent) {
            m_cSnmpSet.Open(SnmpPduSet);
            m_cSnmpSet.AddValue(Dot1xPortColumn(9, nPort), SnmpValueInteger, strControl);
            bSent = report.Send(m_cSnmpSet, "the port control of port " + strPort);
        }
        if (bSent) {
            m_cSnmpSet.Open(SnmpPduSet);
            const std::pair<int, std::string> values[] = {{2, strTexts[0]}, {3, strTexts[1]},  {4, strTexts[2]},
                                                          {5, strTexts[3]}, {6, strTexts[4]},  {7, strTexts[5]},
                                                          {8, strReAuth},   {11, strDirection}};
            for (const auto& [nColumn, strValue] : values)
                m_cSnmpSet.AddValue(Dot1xPortColumn(nColumn, nPort), SnmpValueInteger, strValue);
            bSent = report.Send(m_cSnmpSet, "the 802.1X parameters of port " + strPort);
        }
        if (!bSent) {
            // The progress gives the first port of the range and the port that failed. Example:
            // range 3 to 9, failing at 7, gives ("Ports", 3, 7).
            report.SetProgress(CWriteReport::PortProgress("Ports", std::max(nFrom, 1), nPort));
            break;
        }
    }
    report.Report();
    EnableButtons(TRUE);
    // A refused SET still returns true, so the dialog reloads and shows what the switch holds.
    // Only a time-out skips the reload.
    return !report.TimedOut();
}

void C8021XPortSettings::OnApply()
{
    // Short-circuit order: option texts are checked only once the parameters pass, and the port
    // range last, because it also fills m_pPortFlags and reads the trunks.
    if (!CheckParameterRanges() || !CheckOptionTexts() || !CheckPortRange())
        return;
    // A switch that did not answer is not read again at once: one time-out
    // per Apply.
    if (SetPortRange())
        Reload();
}

void C8021XPortSettings::OnFromPortChange()
{
    // Choosing a From port makes the range that single port.
    m_comboToPort.SetCurSel(m_comboFromPort.GetCurSel());
}

void C8021XPortSettings::OnToPortChange()
{
    int nFrom = 0;
    int nTo = 0;
    GetPortRange(nFrom, nTo);
    // A To port before the From port snaps back to the From port's index, giving a one-port range.
    if (nTo < nFrom) {
        m_comboToPort.SetCurSel(m_comboFromPort.GetCurSel());
        AfxMessageBox("\"to port\" can not be smaller than \"from port\"");
    }
}

void C8021XPortSettings::OnCapabilityChange()
{
    std::string strText;
    const int nSel = m_comboCapability.GetCurSel();
    // With no selected item the text stays empty, so Port Control is enabled.
    if (nSel >= 0)
        m_comboCapability.GetLBText(nSel, strText);
    m_comboPortControl.EnableWindow(strText == "None" ? FALSE : TRUE);
}
