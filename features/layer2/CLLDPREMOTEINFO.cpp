#include "features/layer2/CLLDPREMOTEINFO.h"

#include "common/CCodeConvert.h"
#include "common/CModuleBase.h"
#include "common/CUtils.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CursorIcon.h"
#include "platform/ui/MessageBox.h"
#include "resources/lldp.h"
#include "resources/main.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const std::string kRemoteTable = "1.0.8802.1.1.2.1.4.1.1";
constexpr int kFirstColumn = 4;
constexpr int kColumnCount = 7; // .4 to .10

const char* const kRemoteChassisSubtypes[] = {"ChassisComponent", "InterfaceAlias", "PortComponent", "MacAddress",
                                              "NetworkAddress",   "InterfaceName",  "Local"};
const char* const kPortSubtypes[] = {"InterfaceAlias", "PortComponent",  "MacAddress", "NetworkAddress",
                                     "InterfaceName",  "AgentCircuitld", "Local"};

std::string SubtypeText(const char* const (&texts)[7], const std::string& strValue)
{
    for (int i = 1; i <= 7; ++i)
        if (strValue == std::to_string(i))
            return texts[i - 1];
    return std::string();
}

} // namespace

const std::string CLLDPREMOTEINFO::kLldpState = KorvelOid("10.76.19.1.24.1.0");

BEGIN_MESSAGE_MAP(CLLDPREMOTEINFO, CDialog)
    ON_BN_CLICKED(IDC_LLDP_REMOTE_FIND, OnFind)
    ON_BN_CLICKED(IDC_LLDP_REMOTE_REFRESH, OnRefresh)
    ON_MESSAGE(WM_LLDP_REMOTE_WALK_END, OnWalkEnd)
    ON_MESSAGE(WM_LLDP_REMOTE_NO_ROW, OnNoRemoteRow)
END_MESSAGE_MAP()

CLLDPREMOTEINFO::CLLDPREMOTEINFO(CWnd* pParent) : CDialog(IDD_LLDP_REMOTE, pParent) {}

CLLDPREMOTEINFO::~CLLDPREMOTEINFO()
{
    // Before the controls go: once closed, no call-back of ours runs.
    m_cCommonSNMP.Close();
}

BOOL CLLDPREMOTEINFO::DestroyWindow()
{
    OutputDebugString("==================DestroyWindow===============");
    m_cCommonSNMPEnabled.Close();
    OutputDebugString("==================m_cCommonSNMPEnabled.Close===============");
    m_cCommonSNMP.Close();
    OutputDebugString("==================m_cCommonSNMP.Close===============");
    return CDialog::DestroyWindow();
}

void CLLDPREMOTEINFO::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LLDP_REMOTE_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_LLDP_REMOTE_COUNT, m_editCount);
    DDX_Control(pDX, IDC_LLDP_REMOTE_LIST, m_list);
}

BOOL CLLDPREMOTEINFO::OnInitDialog()
{
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CDialog::OnInitDialog();
    SetIcon(LoadIconResource(IDI_MODULE), TRUE);
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    const UINT nMask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    int nColumn = 0;
    for (const char* pszHeading : {"Port", "Entity", "Chassis ID Subtype"})
        m_list.InsertAutoWidthColumn(pszHeading, nColumn++, -1, nMask, LVCFMT_LEFT);
    m_list.InsertColumn(3, "Chassis ID", LVCFMT_CENTER, 150);
    m_list.InsertAutoWidthColumn("Port ID Subtype", 4, -1, nMask, LVCFMT_LEFT);
    m_list.InsertAutoWidthColumn("Port ID", 5, -1, nMask, LVCFMT_LEFT);
    for (const char* pszHeading : {"System Description", "System Name", "Port Description"})
        m_list.InsertColumn(6, pszHeading, LVCFMT_CENTER, 150);
    m_editCount.SetWindowText("0");
    m_readReport.Begin();
    CheckLLDPState();
    return TRUE;
}

void CLLDPREMOTEINFO::CheckLLDPState()
{
    std::unique_ptr<CSnmp> pResponse;
    int nErrorStatus = 0;
    int nErrorIndex = 0;
    const bool bSent = m_cCommonSNMPEnabled.Open(SnmpPduGet) &&
                       m_cCommonSNMPEnabled.AddValue(CLLDPREMOTEINFO::kLldpState, SnmpValueNull) == 0 &&
                       m_cCommonSNMPEnabled.getNext(pResponse, 0) == SnmpStatusOk && pResponse;
    if (bSent)
        pResponse->getError(&nErrorStatus, &nErrorIndex);
    // A state the switch did not give, or gave outside its set, is a read
    // that failed like a refused one.
    const std::string strState =
        bSent && nErrorStatus == 0 ? CModuleBase::EnumText(pResponse.get(), 0, {1, 2}) : std::string();
    if (strState.empty()) {
        AfxMessageBox("Get LLDP remote port information unsuccessful!", MB_OK);
        return;
    }
    const BOOL bEnabled = strState == "2" ? FALSE : TRUE;
    m_list.EnableWindow(bEnabled);
    m_btnRefresh.EnableWindow(bEnabled);
    StartRemoteWalk();
}

void CLLDPREMOTEINFO::StartRemoteWalk()
{
    // Opening stops a walk that still runs: its late rows are stale. The list
    // keeps its rows until the walk has read the whole table.
    const bool bReady = m_cCommonSNMP.Open(SnmpPduGetNext);
    {
        std::lock_guard lock(m_csRows);
        m_rowsBuilding.clear();
        m_strUnknownBuilding.clear();
    }
    if (!bReady) {
        OnWalkEnd(0, 0); // a session that cannot run: the walk failed
        return;
    }
    for (int i = 0; i < kColumnCount; ++i)
        m_cCommonSNMP.AddValue(kRemoteTable + "." + std::to_string(kFirstColumn + i), SnmpValueNull);
    if (!m_cCommonSNMP.StartAsync(&CLLDPREMOTEINFO::OnRemoteRow, this)) {
        OnWalkEnd(0, 0); // no call-back will come: the walk failed
        return;
    }
    m_btnRefresh.EnableWindow(FALSE);
}

int CLLDPREMOTEINFO::OnRemoteRow(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CLLDPREMOTEINFO*>(pUserData);
    CCommonSNMP& session = pThis->m_cCommonSNMP;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != SnmpStatusOk || !pResponse) {
        // A walk stopped for a new one (its id no longer current) reports nothing.
        {
            std::lock_guard lock(pThis->m_csRows);
            if (!session.IsCurrent(nRequestID))
                return 0;
        }
        session.SignalDone();
        pThis->SendMessage(WM_LLDP_REMOTE_WALK_END, nStatus == SnmpStatusEndOfWalk ? 1 : 0, 0);
        return 0;
    }
    // Every binding of the step stands at the row's index.
    std::string strSuffix;
    session.GetIndexSuffix(kColumnCount - 1, pResponse.get(), strSuffix);
    RemoteRow row;
    std::string strUnknown;
    switch (BuildRemoteRow(pResponse.get(), strSuffix, row, &strUnknown)) {
    case RowKind::Row: {
        std::lock_guard lock(pThis->m_csRows);
        if (!session.IsCurrent(nRequestID))
            return 0;
        pThis->m_rowsBuilding.push_back(row);
        if (pThis->m_strUnknownBuilding.empty())
            pThis->m_strUnknownBuilding = strUnknown;
        break;
    }
    case RowKind::NoBinding:
        if (!session.IsCurrent(nRequestID))
            return 0;
        pThis->SendMessage(WM_LLDP_REMOTE_NO_ROW, 0, 0);
        break;
    case RowKind::Skipped:
        break;
    }
    session.StartRequest(&CLLDPREMOTEINFO::OnRemoteRow, pThis, 0, 0);
    return 0;
}

// A row whose index names no port of this switch is skipped.
CLLDPREMOTEINFO::RowKind CLLDPREMOTEINFO::BuildRemoteRow(CSnmp* pResponse, const std::string& strSuffix, RemoteRow& row,
                                                         std::string* pUnknown)
{
    bool bAny = false;
    for (int i = 0; i < kColumnCount; ++i)
        bAny = bAny || CModuleBase::HasValue(pResponse, i);
    if (!bAny)
        return RowKind::NoBinding;
    std::string strPort;
    std::string strRemote;
    const int nPort = SplitRemoteIndex(strSuffix, strPort, strRemote) ? CUtils::RowPort(strPort) : 0;
    if (nPort == 0)
        return RowKind::Skipped;
    // Each value only of its type: the subtypes INTEGERs of their sets, the
    // chassis ID, the port ID and the three texts octet strings; anything
    // else is unknown (empty).
    row = RemoteRow();
    row[0] = std::to_string(nPort);
    // Whether each of the seven columns was read.
    std::array<bool, kColumnCount> known{};
    row[2] = ChassisSubtypeText(CModuleBase::EnumText(pResponse, 0, {1, 2, 3, 4, 5, 6, 7}));
    known[0] = !row[2].empty();
    std::string strChassisId;
    known[1] = CModuleBase::OctetValue(pResponse, 1, strChassisId);
    if (known[1])
        row[3] = FormatChassisId(strChassisId);
    row[4] = PortSubtypeText(CModuleBase::EnumText(pResponse, 2, {1, 2, 3, 4, 5, 6, 7}));
    known[2] = !row[4].empty();
    for (int i = 3; i < kColumnCount; ++i)
        known[static_cast<std::size_t>(i)] =
            CModuleBase::OctetValue(pResponse, i, row[static_cast<std::size_t>(i + 2)]);
    // The port description, the system name and the system description are
    // UTF-8 text: bytes that are no such text are unknown (empty).
    for (int i = 4; i < kColumnCount; ++i) {
        std::string& strText = row[static_cast<std::size_t>(i + 2)];
        if (!CCodeConvert::IsUtf8Text(strText)) {
            strText.clear();
            known[static_cast<std::size_t>(i)] = false;
        }
    }
    if (pUnknown != nullptr) {
        const char* const kWhat[kColumnCount] = {"chassis ID subtype", "chassis ID",  "port ID subtype",   "port ID",
                                                 "port description",   "system name", "system description"};
        pUnknown->clear();
        for (int i = 0; i < kColumnCount && pUnknown->empty(); ++i) {
            if (!known[static_cast<std::size_t>(i)])
                *pUnknown = std::string("the ") + kWhat[i] + " of the neighbour on port " + row[0];
        }
    }
    return RowKind::Row;
}

// The walk goes on; the rows it has read so far are listed at its end.
LRESULT CLLDPREMOTEINFO::OnNoRemoteRow(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    AfxMessageBox("There is no LLDP Remote Port", MB_OK);
    m_editCount.SetWindowText("0");
    return 0;
}

LRESULT CLLDPREMOTEINFO::OnWalkEnd(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam == 1) {
        std::vector<RemoteRow> rows;
        std::string strUnknown;
        {
            std::lock_guard lock(m_csRows);
            rows = m_rowsBuilding;
            strUnknown = m_strUnknownBuilding;
        }
        m_list.DeleteAllItems();
        std::string strCount = "0";
        for (RemoteRow& row : rows) {
            char szNumber[16];
            std::snprintf(szNumber, sizeof szNumber, "  %d", m_list.GetItemCount() + 1);
            row[1] = strCount = szNumber;
            const int nRow = m_list.GetItemCount();
            for (int nColumn = 0; nColumn < static_cast<int>(row.size()); ++nColumn)
                m_list.SetOrInsertItemText(nRow, nColumn, row[static_cast<std::size_t>(nColumn)].c_str());
        }
        m_editCount.SetWindowText(strCount);
        m_bListRead = true;
        // A value a row shows as unknown (empty) is a failed read of it.
        if (!strUnknown.empty())
            m_readReport.Fail(strUnknown);
    } else {
        // The list keeps the last complete walk, and the count counts it.
        const int nShown = m_list.GetItemCount();
        m_editCount.SetWindowText(nShown == 0 ? std::string("0") : m_list.GetItemText(nShown - 1, 1));
        m_readReport.Fail("the LLDP remote port information", m_bListRead);
    }
    m_btnRefresh.EnableWindow(TRUE);
    return 0;
}

void CLLDPREMOTEINFO::OnRefresh()
{
    m_readReport.Begin();
    m_editCount.SetWindowText("0");
    StartRemoteWalk();
}

void CLLDPREMOTEINFO::OnFind() {}

std::string CLLDPREMOTEINFO::FormatChassisId(const std::string& strOctets, int nLength)
{
    std::string strText;
    for (int i = 0; i < nLength; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const unsigned nOctet = n < strOctets.size() ? static_cast<unsigned char>(strOctets[n]) : 0U;
        char szPair[4];
        std::snprintf(szPair, sizeof szPair, "%02X", nOctet);
        strText += (i ? "-" : "") + std::string(szPair);
    }
    return strText;
}

bool CLLDPREMOTEINFO::SplitRemoteIndex(const std::string& strSuffix, std::string& strPort, std::string& strRemote)
{
    // Exactly time mark, local port and remote index: an index of more arcs
    // is no row of this table, whatever its last two arcs say.
    std::vector<unsigned long> arcs;
    if (!CUtils::IndexArcs(strSuffix, arcs) || arcs.size() != 3)
        return false;
    strPort = std::to_string(arcs[1]);
    strRemote = std::to_string(arcs[2]);
    return true;
}

std::string CLLDPREMOTEINFO::ChassisSubtypeText(const std::string& strValue)
{
    return SubtypeText(kRemoteChassisSubtypes, strValue);
}

std::string CLLDPREMOTEINFO::PortSubtypeText(const std::string& strValue)
{
    return SubtypeText(kPortSubtypes, strValue);
}
