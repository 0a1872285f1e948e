/*
 * Shows and sets, for each port, whether unregistered multicast groups are forwarded or filtered.
 * Opening and Refresh start a trunk walk and a GETNEXT walk of the mode table through
 * CLegacyPortWalk. The walk's end arrives as WM_WALK_FINISHED or WM_WALK_FAILED, and EndWalk then
 * lets a held trunk failure be said through the shared m_readReport before Apply and Refresh are
 * enabled again. Apply needs one complete read and checks the typed range and its trunk members.
 * It then writes the chosen mode to every port of the range in one SET and, unless the switch
 * timed out, reads the table again.
 */
#include "legacy/CMultiFilterModePerPortConfig.h"

#include "common/CModuleBase.h"
#include "common/CReadReport.h"
#include "common/CWriteReport.h"
#include "common/Globals.h"
#include "features/ports_vlans/WalkMessages.h"
#include "legacy/CLegacyText.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/legacy_config.h"
#include "resources/main.h"

#include <memory>

namespace {

// The trailing dot lets a column number be appended: the walk reads columns 1 and 2, and the mode
// is column 2.
const std::string kModeTable = KorvelOid("10.76.19.1.7.8.1.");
// Index 0 stands for value 1 and index 1 for value 2, both in the list's texts and in the Mode
// box, whose selection Apply turns back into the value.
const char* const kModes[] = {"Forward Unregistered Groups", "Filtering Unregistered Groups"};

// The port of the row's own index; mode 1 forwards, 2 filters unregistered
// groups; a value outside the two, or of another type, shows empty.
std::vector<std::string> ModeRowTexts(CSnmp* pResponse, int nPort)
{
    // Binding 1 is column 2 of the walk, the mode itself.
    const std::string strMode = CModuleBase::EnumText(pResponse, 1, {1, 2});
    return {std::to_string(nPort), strMode == "1" ? kModes[0] : strMode == "2" ? kModes[1] : ""};
}

} // namespace

const std::string CMultiFilterModePerPortConfig::kModeColumn = kModeTable + "2";

BEGIN_MESSAGE_MAP(CMultiFilterModePerPortConfig, CDialog)
    ON_CBN_SELCHANGE(IDC_LMF_FROM_PORT, OnFromPortChange)
    ON_CBN_SELCHANGE(IDC_LMF_TO_PORT, OnToPortChange)
    ON_BN_CLICKED(IDC_LMF_APPLY, OnApply)
    ON_BN_CLICKED(IDC_LMF_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_LMF_CLOSE, OnClose)
    ON_MESSAGE(WM_WALK_FINISHED, OnWalkFinished)
    ON_MESSAGE(WM_WALK_FAILED, OnWalkFailed)
    ON_MESSAGE(WM_TRUNK_WALK_ABORTED, OnTrunkWalkEnded)
END_MESSAGE_MAP()

CMultiFilterModePerPortConfig::CMultiFilterModePerPortConfig(CWnd* pParent)
    : CDialog(IDD_LEGACY_MULTI_FILTER_MODE, pParent), m_modeWalk(*this, m_list, ModeRowTexts)
{
    // Column 0, the port, is never reported as unknown; an empty mode cell is said under the
    // second name.
    m_modeWalk.NameColumns({"", "the multicast filtering mode"});
}

CMultiFilterModePerPortConfig::~CMultiFilterModePerPortConfig()
{
    // Once m_trunkGroups.Close returns, no trunk call-back runs while this dialog's members are
    // being destroyed.
    m_modeWalk.Close();
    m_trunkGroups.Close();
}

BOOL CMultiFilterModePerPortConfig::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    // The write session and both walks are closed while the window still exists, so their late
    // replies are dropped rather than sent to a destroyed window.
    m_cCommonSNMP.Close();
    OutputDebugString("==================m_cCommonSNMP.Close===============");
    m_modeWalk.Close();
    OutputDebugString("==================m_cCommonSNMPTable.Close===============");
    m_trunkGroups.Close();
    OutputDebugString("==================m_cCommonSNMPTableGetTrunk.Close===============");
    return CDialog::DestroyWindow();
}

void CMultiFilterModePerPortConfig::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LMF_APPLY, m_btnApply);
    DDX_Control(pDX, IDC_LMF_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_LMF_LIST, m_list);
    DDX_Control(pDX, IDC_LMF_MODE, m_comboMode);
    DDX_Control(pDX, IDC_LMF_TO_PORT, m_comboToPort);
    DDX_Control(pDX, IDC_LMF_FROM_PORT, m_comboFromPort);
}

BOOL CMultiFilterModePerPortConfig::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    CLegacyPortRange::FillPortBoxes(m_comboFromPort, m_comboToPort);
    m_list.InsertColumn(0, "Port", LVCFMT_CENTER, 150);
    m_list.InsertColumn(1, "Multicast Filtering Mode", LVCFMT_CENTER, 320);
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    for (const char* mode : kModes)
        m_comboMode.AddString(mode);
    m_comboMode.SetCurSel(0);
    // Trunk walk ends come to this window (OnTrunkWalkEnded). The report begins before either walk
    // starts, so failures of both belong to the opening read.
    m_trunkGroups.SetHwnd(GetSafeHwnd());
    m_readReport.Begin();
    m_trunkGroups.Start();
    StartModeWalk();
    return TRUE;
}

LRESULT CMultiFilterModePerPortConfig::OnTrunkWalkEnded(WPARAM wParam, LPARAM /*lParam*/)
{
    // m_bWalkRunning decides whether a trunk failure is said now or held until EndWalk, so a
    // failed list read is said first.
    m_trunkGroups.WalkEnded(wParam, m_bWalkRunning, m_readReport);
    return 0;
}

void CMultiFilterModePerPortConfig::StartModeWalk()
{
    // Apply and Refresh stay disabled until EndWalk, so no SET and no second walk starts while
    // rows are being gathered.
    m_bWalkRunning = true;
    m_btnApply.EnableWindow(FALSE);
    m_btnRefresh.EnableWindow(FALSE);
    m_modeWalk.Start({kModeTable + "1", kModeTable + "2"});
}

LRESULT CMultiFilterModePerPortConfig::OnWalkFinished(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Values shown as unknown are a failed read of them, said once.
    if (const std::vector<std::string> unknown = m_modeWalk.ShowRows(); !unknown.empty())
        m_readReport.Fail(CLegacyText::JoinNames(unknown));
    // This is set only on a whole read and never cleared, so a later failed walk leaves Apply
    // working on the rows still shown.
    m_bRead = true;
    EndWalk();
    return 0;
}

LRESULT CMultiFilterModePerPortConfig::OnWalkFailed(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The list keeps its last complete read.
    m_readReport.Fail("the multicast filtering modes", m_list.GetItemCount() > 0);
    EndWalk();
    return 0;
}

void CMultiFilterModePerPortConfig::EndWalk()
{
    // This is cleared before ListWalkEnded, which is where a held trunk failure is reported.
    m_bWalkRunning = false;
    // A failed trunk walk of the action is said once the list's read is.
    m_trunkGroups.ListWalkEnded(m_readReport);
    m_btnApply.EnableWindow(TRUE);
    m_btnRefresh.EnableWindow(TRUE);
}

void CMultiFilterModePerPortConfig::OnFromPortChange()
{
    // To Port takes the same entry as From Port, so choosing a start picks a range of that one
    // port.
    m_comboToPort.SetCurSel(m_comboFromPort.GetCurSel());
}

void CMultiFilterModePerPortConfig::OnToPortChange()
{
    CLegacyPortRange::CheckToPort(m_comboFromPort, m_comboToPort);
}

void CMultiFilterModePerPortConfig::OnRefresh()
{
    m_readReport.Begin();
    // Unless the last trunk walk read the whole table, it is tried again.
    if (!m_trunkGroups.AreTrunksCurrent())
        m_trunkGroups.Start();
    StartModeWalk();
}

void CMultiFilterModePerPortConfig::OnClose()
{
    OnCancel();
}

int CMultiFilterModePerPortConfig::TypedPort(CComboBox& box)
{
    std::string strText = box.GetWindowText();
    const std::size_t first = strText.find_first_not_of(' ');
    const std::size_t last = strText.find_last_not_of(' ');
    // Only spaces are trimmed, and a text of spaces alone becomes empty.
    strText = first == std::string::npos ? std::string() : strText.substr(first, last - first + 1);
    // A limit of nine digits keeps Number below INT_MAX, so no clamping changes the port. For
    // example " 07" gives 7, while "7a", "-3" or a blank box give 0 and the message.
    const bool bDigits =
        !strText.empty() && strText.size() <= 9 && strText.find_first_not_of("0123456789") == std::string::npos;
    const int nPort = bDigits ? CLegacyText::Number(strText) : 0;
    if (nPort < 1 || nPort > g_nPortCount) {
        AfxMessageBox("Invalid port: a port is a number from 1 to " + std::to_string(g_nPortCount) + ".");
        return 0;
    }
    return nPort;
}

void CMultiFilterModePerPortConfig::OnApply()
{
    // Without a complete mode read, the action is refused before any port is checked.
    if (!m_bRead) {
        CReadReport::RefuseUnread("the multicast filtering modes");
        return;
    }
    const int nFirst = TypedPort(m_comboFromPort);
    if (nFirst == 0)
        return;
    const int nLast = TypedPort(m_comboToPort);
    if (nLast == 0)
        return;
    if (nLast < nFirst) {
        AfxMessageBox("'To Port' can not be smaller than 'From Port'");
        return;
    }
    // Entry 0 of the Mode box is forwarding and is written as 1; any other selection writes 2.
    const std::string strMode = m_comboMode.GetCurSel() == 0 ? "1" : "2";
    // This can wait for a running trunk walk. A result of -1 means the refusal has already been
    // shown, so nothing more is said here.
    const int nTrunkPort = CLegacyPortRange::FirstTrunkPort(m_trunkGroups, nFirst, nLast);
    if (nTrunkPort < 0)
        return;
    // For example, a range of 3 to 5 with port 4 in a trunk returns 4, and the whole range is
    // refused.
    if (nTrunkPort > 0) {
        AfxMessageBox("Ports with different Multicast Filtering Mode in an aggregated link is invalid.");
        return;
    }
    // One SET carries a binding per port: ports 3 to 5 give kModeColumn.3, .4 and .5, each set to
    // the same mode.
    m_cCommonSNMP.Open(SnmpPduSet);
    for (int nPort = nFirst; nPort <= nLast; ++nPort)
        m_cCommonSNMP.AddValue(kModeColumn + "." + std::to_string(nPort), SnmpValueInteger, strMode);
    CWriteReport report;
    // The phrase names either the one port or the range, as in "ports 3-5".
    report.Send(m_cCommonSNMP, nFirst == nLast ? "the multicast filtering mode of port " + std::to_string(nFirst)
                                               : "the multicast filtering mode of ports " + std::to_string(nFirst) +
                                                     "-" + std::to_string(nLast));
    report.Report();
    // What the switch holds now; a switch that has just been silent is not
    // asked again at once.
    if (report.TimedOut())
        return;
    Sleep(50);
    // A new read action begins, so a failure of this read-back is said even if the opening's
    // failure was.
    m_readReport.Begin();
    StartModeWalk();
}
