#include "features/ports_vlans/CCameraVlanSetting.h"

#include "common/CCodeConvert.h"
#include "common/CReadReport.h"
#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "common/Globals.h"
#include "common/ListColumn.h"
#include "common/VlanTableOids.h"
#include "features/ports_vlans/CSurveillanceOui.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "resources/main.h"
#include "resources/ports_vlans.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

const std::string kStateOid = KorvelOid("10.76.19.1.26.1.1.0");
const std::string kVlanIdOid = KorvelOid("10.76.19.1.26.1.2.0");
const std::string kPriorityOid = KorvelOid("10.76.19.1.26.1.3.0");
const std::string kPortsOid = KorvelOid("10.76.19.1.26.1.4.0");
const std::string kAsymmetricOid = KorvelOid("10.76.19.1.7.5.0");
const std::string kVoiceStateOid = KorvelOid("10.76.19.1.21.1.2.0");
const std::string kVoiceVlanIdOid = KorvelOid("10.76.19.1.21.1.3.0");
const std::string kVoiceOuiAddressColumn = KorvelOid("10.76.19.1.21.2.1.1.1");
const std::string kVoiceOuiFlagColumn = KorvelOid("10.76.19.1.21.2.1.1.4");

const char* const kNoPriority = "Please select the Priority.";

// Sent by the settings' worker to have Apply's state judged on the UI thread.
constexpr UINT WM_SURV_UPDATE_APPLY = WM_APP + 1005;

// What a failed read names (CReadReport).
const char* const kSettingsText = "the surveillance VLAN settings";
const char* const kComponentsText = "the surveillance component list";
const char* const kVoiceOuisText = "the voice VLAN OUIs";

constexpr int kMacLength = 17;
constexpr int kOuiLength = 8;
// The port bitmap of the global settings: at most this many octets are read.
constexpr int kMaxPortOctets = 8;

// Component type texts by code; the Component Type box offers codes 0 to 4.
const char* const kComponentTypes[] = {
    "Video Management Server", "VMS client/Remote viewer",      "Video Encoder",
    "Network Storage",         "Other IP Surveillance Devices", "Korvel Surveillance Device"};
constexpr int kUserComponentTypes = 5;

constexpr ListColumn kSurveillanceOuiColumns[] = {
    {"ID", 50}, {"Component Type", 200}, {"Description", 200}, {"MAC Address", 200}};

// The controls that follow the state check box.
constexpr int kStateControls[] = {IDC_SURV_PRIORITY,    IDC_SURV_HIDDEN_LIST, IDC_SURV_COMPONENT_TYPE,
                                  IDC_SURV_DESCRIPTION, IDC_SURV_ADDRESS,     IDC_SURV_ADD,
                                  IDC_SURV_PORTS,       IDC_SURV_VLAN_ID,     IDC_SURV_MODE};

// How the two default rows are shown: the first OUI's row with its fourth
// octet masked to its high digit, the second's with three octets masked.
std::string DefaultDisplay(const char* pszOui, const char* pszMaskedTail)
{
    std::string text = CSurveillanceOui::DefaultRowText(pszOui);
    text.resize(8);
    text.append(pszMaskedTail);
    return text;
}
std::string FirstDefaultDisplay()
{
    return DefaultDisplay(CSurveillanceOui::kFirstDefaultOui, "-0X-XX-XX");
}
std::string SecondDefaultDisplay()
{
    return DefaultDisplay(CSurveillanceOui::kSecondDefaultOui, "-XX-XX-XX");
}

// The switch's default rows as the list shows them.
bool IsDefaultSurveillanceRow(const std::string& strRowText)
{
    return strRowText == FirstDefaultDisplay() || strRowText == SecondDefaultDisplay();
}

} // namespace

BEGIN_MESSAGE_MAP(CCameraVlanSetting, CDialog)
    ON_BN_CLICKED(IDC_SURV_APPLY, OnApply)
    ON_BN_CLICKED(IDC_SURV_ENABLE, OnStateClick)
    ON_BN_CLICKED(IDC_SURV_ADD, OnAdd)
    ON_BN_CLICKED(IDC_SURV_REFRESH, Refresh)
    ON_BN_CLICKED(IDC_SURV_CLOSE, OnCancel)
    ON_BN_CLICKED(IDC_SURV_DELETE, OnDelete)
    ON_CBN_SELCHANGE(IDC_SURV_MODE, OnModeChange)
    ON_MESSAGE(WM_READ_FAILED, OnReadFailed)
    ON_MESSAGE(WM_TRUNK_WALK_ABORTED, OnTrunkWalkEnd)
    ON_MESSAGE(WM_SURV_UPDATE_APPLY, OnUpdateApply)
END_MESSAGE_MAP()

CCameraVlanSetting::CCameraVlanSetting(CWnd* pParent) : CDialog(IDD_SURVEILLANCE_VLAN, pParent) {}

// The sessions go first (they are declared last): a running call-back ends
// before the records and controls it uses.
CCameraVlanSetting::~CCameraVlanSetting() = default;

BOOL CCameraVlanSetting::DestroyWindow()
{
    // The VLAN ID walk starts the global read at its end: it stops first.
    m_cCommonSNMPVlanTable.Close();
    m_cCommonSNMPGet.Close();
    m_cCommonSNMPTable.Close();
    m_cCommonSNMPSet.Close();
    m_cCommonSNMP.Close();
    return CDialog::DestroyWindow();
}

void CCameraVlanSetting::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SURV_ENABLE, m_chkState);
    DDX_Control(pDX, IDC_SURV_VLAN_ID, m_editVlanId);
    DDX_Control(pDX, IDC_SURV_PRIORITY, m_comboPriority);
    DDX_Control(pDX, IDC_SURV_PORTS, m_editPorts);
    DDX_Control(pDX, IDC_SURV_COMPONENT_TYPE, m_comboType);
    DDX_Control(pDX, IDC_SURV_DESCRIPTION, m_editDescription);
    DDX_Control(pDX, IDC_SURV_MODE, m_comboMode);
    DDX_Control(pDX, IDC_SURV_ADDRESS, m_editAddress);
    DDX_Control(pDX, IDC_SURV_LIST, m_listOui);
    DDX_Control(pDX, IDC_SURV_HIDDEN_LIST, m_comboHidden);
}

BOOL CCameraVlanSetting::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);

    for (int i = 0; i <= 7; ++i)
        m_comboPriority.AddString(std::to_string(i));
    for (int i = 0; i < kUserComponentTypes; ++i)
        m_comboType.AddString(kComponentTypes[i]);
    m_comboType.SetCurSel(0);

    InsertListColumns(m_listOui, kSurveillanceOuiColumns, LVCFMT_CENTER);
    m_listOui.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);

    m_comboMode.AddString("MAC");
    m_comboMode.AddString("OUI");
    m_comboMode.SetCurSel(0);
    m_editAddress.LimitText(kMacLength);
    m_editDescription.LimitText(CSurveillanceOui::kDescriptionLength);

    m_pPortFlags.assign(static_cast<size_t>(std::max(g_nPortCount, 0)), 0);
    // Nothing to apply until the switch's values have been read.
    EnableItem(IDC_SURV_APPLY, FALSE);
    Refresh();
    return TRUE;
}

void CCameraVlanSetting::Refresh()
{
    m_readReport.Begin();
    m_comboHidden.ResetContent();
    // Apply waits for this refresh's reads: the settings, the VLAN ids they
    // are judged with, and the end of the trunk walk. The VLAN id walk of an
    // earlier refresh ends first (its end starts a global read), then that
    // global read, so that neither can count for this one.
    m_cCommonSNMPVlanTable.Close();
    m_cCommonSNMPGet.Close();
    m_bGlobalRead = false;
    // What an earlier refresh read enables and admits nothing once this one
    // has started, also when the switch does not answer it.
    {
        std::lock_guard lock(m_csData);
        m_strCurrentState.clear();
        m_bComponentsCurrent = false;
        m_bVoiceOuisRead = false;
    }
    m_bTrunkWalkEnded = false;
    // The one read that holds the window goes first: a switch that does not
    // answer it is not asked for the rest now, so the window waits at most
    // one time-out and says it once.
    if (!ReadVlanModes()) {
        m_readReport.Fail(kSettingsText);
        EnableItem(IDC_SURV_ADD, FALSE);
        EnableItem(IDC_SURV_DELETE, FALSE);
        EnableItem(IDC_SURV_REFRESH, TRUE);
        return;
    }
    m_ModuleBase.SetHwnd(GetSafeHwnd());
    // The Open that starts the trunk walk stops an earlier refresh's walk
    // still running and hears its end: that end is not this walk's. (This
    // walk's own end can come no sooner than the window serves again; one
    // that could not start has ended here.)
    if (m_ModuleBase.StartTrunkWalk() != 0)
        m_bTrunkWalkEnded = false;
    UpdateApplyButton();
    StartVlanIdWalk();
    StartOuiWalk();
    StartVoiceOuiWalk();
}

LRESULT CCameraVlanSetting::OnReadFailed(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0)
        m_readReport.Fail(reinterpret_cast<const char*>(lParam), wParam != 0);
    return 0;
}

LRESULT CCameraVlanSetting::OnTrunkWalkEnd(WPARAM wParam, LPARAM /*lParam*/)
{
    m_bTrunkWalkEnded = true;
    // The groups of an earlier complete walk stay; Apply is refused without any.
    if (wParam != 0)
        ReportFailure(CModuleBase::kTrunkGroupsWhat, m_ModuleBase.IsTrunkReady() != 0);
    UpdateApplyButton();
    return 0;
}

void CCameraVlanSetting::ReportFailure(const char* pszWhat, bool bKeptLast)
{
    // Said on the UI thread, once for the user's action.
    PostMessage(WM_READ_FAILED, bKeptLast ? 1 : 0, reinterpret_cast<LPARAM>(pszWhat));
}

void CCameraVlanSetting::StartVlanIdWalk()
{
    // Opening stops the previous walk, so none of its ids lands in the new list.
    m_cCommonSNMPVlanTable.Open(SnmpPduGetNext);
    {
        std::lock_guard lock(m_csData);
        m_vlanIdsBuilding.clear();
    }
    m_cCommonSNMPVlanTable.AddValue(kVlanNameColumn, SnmpValueNull);
    // Without the VLAN ids the settings are not read: nothing can be applied.
    if (!m_cCommonSNMPVlanTable.StartAsync(&CCameraVlanSetting::OnVlanIdReply, this))
        ReportFailure(kSettingsText, false);
}

bool CCameraVlanSetting::ReadVlanModes()
{
    m_bVlanModesRead = false;
    UpdateApplyButton();
    if (!m_cCommonSNMP.Open(SnmpPduGet))
        return false;
    for (const std::string* pOid : {&kAsymmetricOid, &kVoiceStateOid, &kVoiceVlanIdOid})
        m_cCommonSNMP.AddValue(*pOid, SnmpValueNull);
    std::unique_ptr<CSnmp> pResponse;
    const CCommonSNMP::SendResult result = m_cCommonSNMP.SendFor(pResponse);
    if (result == CCommonSNMP::SendResult::Silent)
        return false;
    if (result != CCommonSNMP::SendResult::Answered || pResponse->getVarBindCount() < 3) {
        m_readReport.Fail(kSettingsText);
        return true;
    }
    // States outside their sets are unknown: the rules of Apply cannot judge
    // by them, and the read is said as failed.
    // A voice VLAN id outside 1..4094 is unknown too: the rule that the
    // surveillance VLAN is not the voice VLAN cannot judge without it.
    const std::string strAsymmetric = CModuleBase::EnumText(pResponse.get(), 0, {1, 2});
    const std::string strVoiceState = CModuleBase::EnumText(pResponse.get(), 1, {1, 2});
    const std::string strVoiceVlanId = CModuleBase::RangeText(pResponse.get(), 2, 1, 4094);
    m_nAsymmetricVlan = strAsymmetric == "1" ? 1 : 2;
    m_nVoiceVlanState = strVoiceState == "1" ? 1 : 2;
    m_nVoiceVlanId = std::atoi(strVoiceVlanId.c_str());
    m_bVlanModesRead = !strAsymmetric.empty() && !strVoiceState.empty() && !strVoiceVlanId.empty();
    if (!m_bVlanModesRead)
        m_readReport.Fail(kSettingsText);
    UpdateApplyButton();
    return true;
}

void CCameraVlanSetting::StartOuiWalk()
{
    // Opening stops the previous walk, so none of its rows lands in this one.
    // The list keeps the last complete table until this walk has read its end.
    m_cCommonSNMPTable.Open(SnmpPduGetNext);
    {
        std::lock_guard lock(m_csData);
        m_ouiRowsBuilding.clear();
        m_rowIndexesBuilding.clear();
        m_bComponentsCurrent = false;
    }
    for (int nColumn : {4, 2, 1, 5})
        m_cCommonSNMPTable.AddValue(CSurveillanceOui::Column(nColumn), SnmpValueNull);
    for (int nID : {IDC_SURV_ADD, IDC_SURV_DELETE, IDC_SURV_REFRESH})
        EnableItem(nID, FALSE);
    if (!m_cCommonSNMPTable.StartAsync(&CCameraVlanSetting::OnOuiReply, this))
        EndOuiWalk(m_cCommonSNMPTable, 0, SnmpStatusFailed);
}

void CCameraVlanSetting::StartVoiceOuiWalk()
{
    m_cCommonSNMPVoiceOui.Open(SnmpPduGetNext);
    // Add judges by the OUIs of this walk only: until its end, and after it
    // failed, none counts as read.
    {
        std::lock_guard lock(m_csData);
        m_voiceOuisBuilding.clear();
        m_voiceFlagsBuilding.clear();
        m_bVoiceOuisRead = false;
    }
    m_cCommonSNMPVoiceOui.AddValue(kVoiceOuiAddressColumn, SnmpValueNull);
    m_cCommonSNMPVoiceOui.AddValue(kVoiceOuiFlagColumn, SnmpValueNull);
    if (!m_cCommonSNMPVoiceOui.StartAsync(&CCameraVlanSetting::OnVoiceOuiReply, this))
        ReportFailure(kVoiceOuisText, false);
}

int CCameraVlanSetting::OnVlanIdReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CCameraVlanSetting*>(pUserData);
    CCommonSNMP& session = pThis->m_cCommonSNMPVlanTable;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != SnmpStatusOk) {
        // The global settings are read once the VLAN table has been read
        // whole; its ids are judged only whole.
        {
            // A walk stopped for a new one publishes nothing and starts no read.
            std::lock_guard lock(pThis->m_csData);
            if (!session.IsCurrent(nRequestID))
                return 0;
            if (nStatus == SnmpStatusEndOfWalk)
                pThis->m_arrVlanIds = pThis->m_vlanIdsBuilding;
        }
        if (nStatus == SnmpStatusEndOfWalk)
            pThis->ReadGlobalSettings();
        else
            pThis->ReportFailure(kSettingsText, false);
        session.SignalDone();
        return 0;
    }
    const int nCount = pResponse ? pResponse->getVarBindCount() : 0;
    for (int i = 0; i < nCount; ++i) {
        std::string strSuffix;
        session.GetIndexSuffix(i, pResponse.get(), strSuffix);
        // A row whose index no VLAN can have is skipped.
        const int nVid = CUtils::RowVlanId(strSuffix);
        if (nVid == 0)
            continue;
        std::lock_guard lock(pThis->m_csData);
        if (!session.IsCurrent(nRequestID))
            return 0; // stopped for a new walk, whose ids these are not
        pThis->m_vlanIdsBuilding.push_back(std::to_string(nVid));
    }
    pResponse.reset();
    if (!session.StartAsync(&CCameraVlanSetting::OnVlanIdReply, pThis)) {
        pThis->ReportFailure(kSettingsText, false);
        session.SignalDone();
    }
    return 0;
}

void CCameraVlanSetting::ReadGlobalSettings()
{
    m_cCommonSNMPGet.Open(SnmpPduGet);
    for (const std::string* pOid : {&kStateOid, &kVlanIdOid, &kPriorityOid, &kPortsOid})
        m_cCommonSNMPGet.AddValue(*pOid, SnmpValueNull);
    if (!m_cCommonSNMPGet.StartAsync(&CCameraVlanSetting::OnGlobalSettingsReply, this))
        ReportFailure(kSettingsText, false);
}

int CCameraVlanSetting::OnGlobalSettingsReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CCameraVlanSetting*>(pUserData);
    CCommonSNMP& session = pThis->m_cCommonSNMPGet;
    if (!session.FindRequestID(nRequestID))
        return 0;
    {
        // A read stopped by a new refresh shows and says nothing.
        std::lock_guard lock(pThis->m_csData);
        if (!session.IsCurrent(nRequestID))
            return 0;
    }
    int nErrorStatus = 0;
    int nErrorIndex = 0;
    if (pResponse)
        pResponse->getError(&nErrorStatus, &nErrorIndex);
    if (nStatus != SnmpStatusOk || !pResponse || nErrorStatus != 0 || pResponse->getVarBindCount() < 4) {
        pThis->ReportFailure(kSettingsText, false);
        session.SignalDone();
        return 0;
    }
    // Values outside their sets, or of another type, are unknown: shown
    // empty, and Apply refused until they are read.
    const std::string strState = CModuleBase::EnumText(pResponse.get(), 0, {1, 2});
    {
        std::lock_guard order(pThis->m_csStateControls);
        {
            std::lock_guard lock(pThis->m_csData);
            pThis->m_strCurrentState = strState;
        }
        const BOOL bEnabled = strState == "1" ? TRUE : FALSE;
        pThis->m_chkState.SetCheck(bEnabled ? BST_CHECKED : BST_UNCHECKED);
        pThis->EnableStateControls(bEnabled, true);
    }

    const std::string strVlanId = CModuleBase::RangeText(pResponse.get(), 1, 1, 4094);
    pThis->m_editVlanId.SetWindowText(strVlanId);

    const std::string strPriority = CModuleBase::RangeText(pResponse.get(), 2, 0, 7);
    pThis->m_comboPriority.SetCurSel(strPriority.empty() ? -1 : std::atoi(strPriority.c_str()));

    // A bitmap served as another type (a number, say), or without a bit for
    // every port, is never decoded.
    std::string strBitmap;
    const bool bPortsRead = CModuleBase::PortBitmapValue(pResponse.get(), 3, strBitmap);
    std::string strPorts;
    if (bPortsRead)
        CUtils::PortBitmapToRangeText(strBitmap, std::min(static_cast<int>(strBitmap.size()), kMaxPortOctets), 1,
                                      g_nPortCount, strPorts);
    pThis->m_editPorts.SetWindowText(strPorts);

    // A state or ports unknown: Apply would write a guess.
    pThis->m_bGlobalRead = !strState.empty() && bPortsRead;
    // Judged on the UI thread, where the trunk walk's end is judged too: a
    // worker's verdict carried there could land after the one that saw both
    // reads ended, and leave Apply off for good.
    pThis->SendMessage(WM_SURV_UPDATE_APPLY, 0, 0);
    // Any value unknown is a failed read of the settings, said.
    if (!pThis->m_bGlobalRead || strVlanId.empty() || strPriority.empty())
        pThis->ReportFailure(kSettingsText, false);
    session.SignalDone();
    return 0;
}

int CCameraVlanSetting::OnOuiReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CCameraVlanSetting*>(pUserData);
    CCommonSNMP& session = pThis->m_cCommonSNMPTable;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != SnmpStatusOk || !pResponse) {
        pThis->EndOuiWalk(session, nRequestID, nStatus);
        session.SignalDone();
        return 0;
    }
    // Bindings: .4 type, .2 description, .1 address (.5 row status not shown).
    // A type outside the set, values of another type than the column's and
    // descriptions that are no whole text are empty. A row whose index is
    // no address is no row of the table.
    const std::string strIndex = CSurveillanceOui::RowIndex(session, pResponse.get());
    const std::string strKnownType = CModuleBase::EnumText(pResponse.get(), 0, {0, 1, 2, 3, 4, 5});
    static_assert(std::size(kComponentTypes) == 6);
    const std::string strDescription = CSurveillanceOui::DescriptionText(pResponse.get(), 1);

    std::string strAddress = CSurveillanceOui::AddressText(pResponse.get(), 2);
    if (strAddress == CSurveillanceOui::DefaultRowText(CSurveillanceOui::kFirstDefaultOui))
        strAddress = FirstDefaultDisplay();
    else if (strAddress == CSurveillanceOui::DefaultRowText(CSurveillanceOui::kSecondDefaultOui))
        strAddress = SecondDefaultDisplay();
    if (!strIndex.empty()) {
        std::lock_guard lock(pThis->m_csData);
        if (!session.IsCurrent(nRequestID))
            return 0; // stopped for a new walk, whose rows these are not
        pThis->m_ouiRowsBuilding.push_back(
            {strKnownType.empty() ? std::string() : std::string(kComponentTypes[std::atoi(strKnownType.c_str())]),
             strDescription, strAddress});
        pThis->m_rowIndexesBuilding.push_back(strIndex);
    }

    pResponse.reset();
    if (!session.StartAsync(&CCameraVlanSetting::OnOuiReply, pThis)) {
        pThis->EndOuiWalk(session, nRequestID, SnmpStatusFailed);
        session.SignalDone();
    }
    return 0;
}

void CCameraVlanSetting::EndOuiWalk(CCommonSNMP& session, int nRequestID, int nStatus)
{
    // The end of the table shows its rows whole; a failure keeps the list. A
    // walk stopped for a new one publishes nothing and ends unheard (a walk
    // that could not start, id 0, ends as a failed one).
    CSurveillanceOui::Rows rows;
    bool bKeptLast = false;
    {
        std::lock_guard lock(m_csData);
        if (nRequestID != 0 && !session.IsCurrent(nRequestID))
            return;
        if (nStatus == SnmpStatusEndOfWalk) {
            rows = m_ouiRowsBuilding;
            m_rowIndexes = m_rowIndexesBuilding;
            m_bComponentsRead = true;
            m_bComponentsCurrent = true;
        } else {
            bKeptLast = m_bComponentsRead;
        }
    }
    if (nStatus == SnmpStatusEndOfWalk)
        CSurveillanceOui::ShowRows(m_listOui, rows);
    else
        ReportFailure(kComponentsText, bKeptLast);
    // Add and Delete follow the state last read, whether the global read
    // ends before this walk or after it.
    {
        std::lock_guard order(m_csStateControls);
        bool bStateEnabled = false;
        {
            std::lock_guard lock(m_csData);
            bStateEnabled = m_strCurrentState == "1";
        }
        EnableItem(IDC_SURV_ADD, bStateEnabled ? TRUE : FALSE);
        EnableItem(IDC_SURV_DELETE, bStateEnabled ? TRUE : FALSE);
    }
    EnableItem(IDC_SURV_REFRESH, TRUE);
}

int CCameraVlanSetting::OnVoiceOuiReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CCameraVlanSetting*>(pUserData);
    CCommonSNMP& session = pThis->m_cCommonSNMPVoiceOui;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != SnmpStatusOk || !pResponse) {
        // The OUIs of a complete walk replace the last ones whole; Add judges
        // by them only when every one of them was read.
        if (nStatus == SnmpStatusEndOfWalk) {
            std::lock_guard lock(pThis->m_csData);
            // A walk stopped for a new one publishes nothing.
            if (!session.IsCurrent(nRequestID))
                return 0;
            pThis->m_arrVoiceOuis = pThis->m_voiceOuisBuilding;
            pThis->m_arrVoiceOuiFlags = pThis->m_voiceFlagsBuilding;
            pThis->m_bVoiceOuisRead = std::none_of(pThis->m_arrVoiceOuis.begin(), pThis->m_arrVoiceOuis.end(),
                                                   [](const std::string& strOui) { return strOui.empty(); }) &&
                                      std::none_of(pThis->m_arrVoiceOuiFlags.begin(), pThis->m_arrVoiceOuiFlags.end(),
                                                   [](const std::string& strFlag) { return strFlag.empty(); });
        } else {
            {
                std::lock_guard lock(pThis->m_csData);
                if (!session.IsCurrent(nRequestID))
                    return 0;
                pThis->m_bVoiceOuisRead = false;
            }
            pThis->ReportFailure(kVoiceOuisText, false);
        }
        session.SignalDone();
        return 0;
    }
    // An address that is not six octets is no OUI: it matches none.
    std::string strDigits = CSurveillanceOui::AddressText(pResponse.get(), 0);
    strDigits.erase(std::remove(strDigits.begin(), strDigits.end(), '-'), strDigits.end());
    const std::string strFlag = CModuleBase::EnumText(pResponse.get(), 1, {1, 2});
    {
        std::lock_guard lock(pThis->m_csData);
        if (!session.IsCurrent(nRequestID))
            return 0; // stopped for a new walk, whose OUIs these are not
        pThis->m_voiceOuisBuilding.push_back(strDigits.substr(0, 6));
        pThis->m_voiceFlagsBuilding.push_back(strFlag);
    }
    pResponse.reset();
    if (!session.StartAsync(&CCameraVlanSetting::OnVoiceOuiReply, pThis)) {
        pThis->ReportFailure(kVoiceOuisText, false);
        session.SignalDone();
    }
    return 0;
}

void CCameraVlanSetting::OnStateClick()
{
    EnableStateControls(m_chkState.GetCheck() == BST_CHECKED ? TRUE : FALSE, false);
}

void CCameraVlanSetting::OnApply()
{
    // Until the switch's values are in, the rules below would judge by
    // values it never gave and the write would overwrite its settings.
    if (!m_bVlanModesRead || !m_bGlobalRead) {
        CReadReport::RefuseUnread(kSettingsText);
        return;
    }

    const std::string strState = m_chkState.GetCheck() == BST_CHECKED ? "1" : "2";
    const int nPriority = m_comboPriority.GetCurSel();
    std::string strVlanId;
    GetDlgItemText(IDC_SURV_VLAN_ID, strVlanId);
    const int nVlanId = std::atoi(strVlanId.c_str());

    // The first rule that fails shows its message and reads the switch again.
    const char* pszRefusal = nullptr;
    if (m_nAsymmetricVlan == 1)
        pszRefusal = "Auto Surveillance Vlan can not support in Asymmetric VLAN mode.";
    else if (nVlanId == 1)
        pszRefusal = "Default VLAN cannot be set as Auto Surveillance VLAN.";
    else if (nVlanId < 2 || nVlanId > 4094)
        pszRefusal = "The VLAN ID value range is 2 - 4094";
    else if (nVlanId == m_nVoiceVlanId && m_nVoiceVlanState == 1)
        pszRefusal = "The VLAN ID already is voice VLAN ID.";
    if (pszRefusal != nullptr) {
        AfxMessageBox(pszRefusal);
        Refresh();
        return;
    }
    std::string strPorts;
    GetDlgItemText(IDC_SURV_PORTS, strPorts);
    if (!CUtils::IsPlainNumberList(strPorts)) {
        AfxMessageBox("Invalid Portlist");
        return;
    }
    m_pPortFlags.assign(static_cast<size_t>(std::max(g_nPortCount, 0)), 0);
    if (!CUtils::ParsePortList(strPorts, m_pPortFlags)) {
        Refresh();
        return;
    }
    if (!m_ModuleBase.RequireTrunks())
        return;
    if (!m_ModuleBase.CheckTrunkConsistency(m_pPortFlags)) {
        AfxMessageBox("If Link Aggregation member port is selected, it must have the same port list as Auto "
                      "Surveillance VLAN Tagged Uplink/Downlink Port.");
        Refresh();
        return;
    }
    const std::vector<BYTE> portOctets = CUtils::PortFlagsToBitmap(m_pPortFlags);

    // A priority the switch gave outside 0..7 selects none: enabling writes
    // the priority, so one must be chosen first.
    if (strState == "1" && nPriority < 0) {
        AfxMessageBox(kNoPriority);
        return;
    }

    m_cCommonSNMPSet.Open(SnmpPduSet);
    if (strState == "1") {
        std::vector<std::string> vlanIds;
        std::string strCurrentState;
        {
            std::lock_guard lock(m_csData);
            vlanIds = m_arrVlanIds;
            strCurrentState = m_strCurrentState;
        }
        for (const std::string& strId : vlanIds) {
            if (std::atoi(strId.c_str()) != nVlanId)
                continue;
            char szQuestion[256];
            std::snprintf(szQuestion, sizeof szQuestion,
                          "The VLAN ID %d already exists, still apply? \nIf yes, the original setting of VLAN %d "
                          "members will be removed.",
                          nVlanId, nVlanId);
            if (AfxMessageBox(szQuestion, MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL) {
                Refresh();
                return;
            }
        }
        if (strCurrentState == "2" && g_strModelName.find_first_of("pP") != std::string::npos) {
            AfxMessageBox("Switch will automatically turn on PoE function to all the member ports of surveillance "
                          "VLAN, \nplease ensure all the member ports of surveillance VLAN connected to PoE power "
                          "devices.");
        }
        m_cCommonSNMPSet.AddValue(kVlanIdOid, SnmpValueInteger, std::to_string(nVlanId));
        m_cCommonSNMPSet.AddValue(kPriorityOid, SnmpValueInteger, std::to_string(nPriority));
        m_cCommonSNMPSet.AddValueLen(kPortsOid, SnmpValueOctetString, portOctets.data(),
                                     static_cast<int>(portOctets.size()));
    }
    m_cCommonSNMPSet.AddValue(kStateOid, SnmpValueInteger, strState);
    // A write the switch does not take is said; the controls keep what the
    // user chose.
    CWriteReport report;
    if (!report.Send(m_cCommonSNMPSet, "the surveillance VLAN settings")) {
        report.Report();
        // After a write the switch may or may not have taken, the state and
        // the VLANs Apply judges are no longer known to be its.
        report.ForgetReads(m_bGlobalRead);
        return;
    }
    Sleep(CSurveillanceOui::kPauseMs);
    Refresh();
}

void CCameraVlanSetting::OnModeChange()
{
    m_editAddress.SetWindowText("");
    m_editAddress.LimitText(m_comboMode.GetCurSel() == 1 ? kOuiLength : kMacLength);
}

void CCameraVlanSetting::OnAdd()
{
    const std::string strType = std::to_string(m_comboType.GetCurSel());
    std::string strDescription;
    std::string strAddress;
    GetDlgItemText(IDC_SURV_DESCRIPTION, strDescription);
    GetDlgItemText(IDC_SURV_ADDRESS, strAddress);
    bool bOuiMask = false;
    if (m_comboMode.GetCurSel() == 1) {
        strAddress += "-00-00-00";
        bOuiMask = true;
    }
    if (!CheckOuiEntry(strDescription, strAddress))
        return;

    std::string strUtf8;
    CCodeConvert::AnsiToUtf8(strDescription, strUtf8);
    const std::string strSuffix = CSurveillanceOui::MacToOidSuffix(strAddress);
    CWriteReport report;
    if (CSurveillanceOui::AddRow(m_cCommonSNMP, strSuffix, strUtf8, &strType, bOuiMask, report)) {
        Sleep(CSurveillanceOui::kPauseMs);
        Refresh();
    } else {
        report.Report(CSurveillanceOui::kAddFailed);
        ForgetComponents(report);
    }
    m_editDescription.SetWindowText("");
    m_editAddress.SetWindowText("");
}

BOOL CCameraVlanSetting::CheckOuiEntry(const std::string& strDescription, const std::string& strAddress)
{
    if (!CUtils::HasNoSpecialChars(strDescription)) {
        AfxMessageBox("Invalid Description.");
        return FALSE;
    }
    // Form, broadcast and multicast.
    if (!CUtils::CheckMacAddress(strAddress, false))
        return FALSE;
    std::string strDigits;
    CSurveillanceOui::AddressDigits(strAddress, strDigits);
    std::vector<std::string> voiceOuis;
    std::vector<std::string> voiceFlags;
    bool bVoiceOuisRead = false;
    {
        std::lock_guard lock(m_csData);
        voiceOuis = m_arrVoiceOuis;
        voiceFlags = m_arrVoiceOuiFlags;
        bVoiceOuisRead = m_bVoiceOuisRead;
    }
    if (!CReadReport::Require(bVoiceOuisRead, kVoiceOuisText))
        return FALSE;
    for (size_t i = 0; i < voiceOuis.size() && i < voiceFlags.size(); ++i) {
        if (voiceFlags[i] == "1" && CSurveillanceOui::SameText(voiceOuis[i], strDigits.substr(0, 6))) {
            AfxMessageBox("The OUI is already exist at Voice Vlan OUI Table!");
            return FALSE;
        }
    }
    const std::string strFirst7 = CSurveillanceOui::Upper(strDigits.substr(0, 7));
    const std::string strSecond = CSurveillanceOui::kSecondDefaultOui;
    if (strFirst7 == std::string(CSurveillanceOui::kFirstDefaultOui) + "0" ||
        (strFirst7.compare(0, 6, strSecond) == 0 && strFirst7[6] >= '0' && strFirst7[6] <= '3')) {
        AfxMessageBox("This OUI is default, please select the default mode!");
        return FALSE;
    }
    bool bComponentsCurrent = false;
    std::vector<std::string> rowIndexes;
    {
        std::lock_guard lock(m_csData);
        bComponentsCurrent = m_bComponentsCurrent;
        rowIndexes = m_rowIndexes;
    }
    return CSurveillanceOui::ListAdmits(m_listOui, rowIndexes, bComponentsCurrent, kComponentsText, 3, strDigits,
                                        IsDefaultSurveillanceRow)
               ? TRUE
               : FALSE;
}

void CCameraVlanSetting::OnDelete()
{
    const int nRow = m_listOui.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0) {
        AfxMessageBox("Please Selecte the OUI Entry you would to delete");
        return;
    }
    // The row is deleted by its own index from the walk, never by one made
    // from the address shown.
    std::string strIndex;
    {
        std::lock_guard lock(m_csData);
        if (static_cast<size_t>(nRow) < m_rowIndexes.size())
            strIndex = m_rowIndexes[static_cast<size_t>(nRow)];
    }
    const std::string strAddress = m_listOui.GetItemText(nRow, 3);
    const bool bDefault = IsDefaultSurveillanceRow(strAddress) ||
                          CSurveillanceOui::IsDefaultRowIndex(strIndex, CSurveillanceOui::kFirstDefaultOui) ||
                          CSurveillanceOui::IsDefaultRowIndex(strIndex, CSurveillanceOui::kSecondDefaultOui);
    CWriteReport report;
    if (!CSurveillanceOui::DeleteListedRow(m_cCommonSNMP, strAddress, strIndex, bDefault, report)) {
        report.Report();
        ForgetComponents(report);
        return;
    }
    Sleep(CSurveillanceOui::kPauseMs);
    Refresh();
}

void CCameraVlanSetting::ForgetComponents(CWriteReport& report)
{
    // After a write the switch may or may not have taken, the rows listed
    // are no longer known to be its: Add judges duplicates and the count on
    // a read.
    std::lock_guard lock(m_csData);
    report.ForgetReads(m_bComponentsCurrent);
}

void CCameraVlanSetting::EnableItem(int nID, BOOL bEnable)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->EnableWindow(bEnable);
}

void CCameraVlanSetting::EnableStateControls(BOOL bEnable, bool bWithDelete)
{
    for (int nID : kStateControls)
        EnableItem(nID, bEnable);
    if (bWithDelete)
        EnableItem(IDC_SURV_DELETE, bEnable);
}

LRESULT CCameraVlanSetting::OnUpdateApply(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    UpdateApplyButton();
    return 0;
}

void CCameraVlanSetting::UpdateApplyButton()
{
    EnableItem(IDC_SURV_APPLY, m_bVlanModesRead && m_bGlobalRead && m_bTrunkWalkEnded ? TRUE : FALSE);
}
