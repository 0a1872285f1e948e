/*
 * Builds the shared feature services on four CCommonSNMP sessions. A single GET or SET runs
 * synchronously on m_cSnmpGetSet or m_cSnmpRowStatus. The trunk and VLAN tables are walked one
 * GETNEXT row per asynchronous step, and each call-back restarts its own session for the next row.
 * Rows collect in building buffers under m_csWalkData and are copied into the published vectors
 * only when the walk reaches the end of the table, so readers see the last complete walk. The
 * owner window hears of rows and ends through SendMessage from the worker thread, and the static
 * helpers turn a binding into text only when its BER type fits the use.
 */
#include "common/CModuleBase.h"

#include "common/CCodeConvert.h"
#include "common/CReadReport.h"

#include "common/CUtils.h"
#include "common/Globals.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/system/Sleep.h"
#include "platform/system/UiThreadWait.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Both walks use GETNEXT on these columns. The two VLAN columns step together, so each response
// holds the name and the row status of one VLAN.
const std::string kTrunkMemberColumn = KorvelOid("10.76.19.1.8.1.3.1.2");
const std::string kVlanNameColumn = KorvelOid("10.76.19.1.7.6.1.1");
const std::string kVlanRowStatusColumn = KorvelOid("10.76.19.1.7.6.1.5");
const std::string kIfPhysAddress1 = "1.3.6.1.2.1.2.2.1.6.1";
// Passed as the time-out of every VLAN step in place of the session default.
constexpr int kVlanWalkTimeout = 6000;

// The row index of a response binding, without its leading dot.
std::string RowIndex(CCommonSNMP& session, int nIndex, CSnmp* pResponse)
{
    // GetIndexSuffix gives ".5" for row 5, and the leading dot is stripped to "5". A failed query
    // gives empty text, which CUtils::IsVlanId and RowTrunkId then see as a row index.
    std::string strSuffix;
    if (session.GetIndexSuffix(nIndex, pResponse, strSuffix) != 0)
        return std::string();
    return strSuffix.empty() || strSuffix[0] != '.' ? strSuffix : strSuffix.substr(1);
}

// The text of a binding whose value is of the BER type nWanted; empty for any
// other type or none.
std::string TypedValueText(CSnmp* pResponse, int nIndex, int nWanted)
{
    // The type test keeps text of another type from passing. An OCTET STRING that reads like a
    // number is rejected when INTEGER (0x02) is wanted.
    int nType = 0;
    char* pszValue = nullptr;
    if (pResponse == nullptr || pResponse->getValue(nIndex, &nType, &pszValue) != 0 || pszValue == nullptr ||
        nType != nWanted)
        return std::string();
    return pszValue;
}

} // namespace

std::string CModuleBase::ValueText(CSnmp* pResponse, int nIndex)
{
    // The buffer from getValueBytes is freed here on every successful read. A zero-length value
    // gives empty text, the same as a failed read.
    int nType = 0;
    void* pData = nullptr;
    int nLength = 0;
    if (pResponse == nullptr || pResponse->getValueBytes(nIndex, &nType, &pData, &nLength) != 0)
        return std::string();
    std::string strValue;
    if (pData != nullptr && nLength > 0)
        strValue.assign(static_cast<const char*>(pData), static_cast<size_t>(nLength));
    std::free(pData);
    return strValue;
}

bool CModuleBase::HasValue(CSnmp* pResponse, int nIndex)
{
    int nType = 0;
    char* pszValue = nullptr;
    if (pResponse == nullptr || pResponse->getValue(nIndex, &nType, &pszValue) != 0)
        return false;
    // 0x80, 0x81 and 0x82 are the SNMPv2 exceptions noSuchObject, noSuchInstance and endOfMibView.
    // Like SnmpNoValue, they mean the read worked but the agent gave no value.
    return nType != SnmpNoValue && nType != 0x80 && nType != 0x81 && nType != 0x82;
}

std::string CModuleBase::IntegerText(CSnmp* pResponse, int nIndex)
{
    int nType = 0;
    char* pszValue = nullptr;
    if (pResponse == nullptr || pResponse->getValue(nIndex, &nType, &pszValue) != 0 || pszValue == nullptr)
        return std::string();
    // Only INTEGER, Counter32, Gauge32 and TimeTicks count as whole numbers. Any other type,
    // Counter64 included, gives empty text.
    const bool bWhole = nType == 0x02 || nType == 0x41 || nType == 0x42 || nType == 0x43;
    return bWhole ? std::string(pszValue) : std::string();
}

std::string CModuleBase::EnumText(CSnmp* pResponse, int nIndex, std::initializer_list<long long> values)
{
    // The match is textual, against std::to_string of each allowed value. With {1, 2, 3}, a
    // received "3" is returned and "4" gives empty text.
    const std::string strValue = IntegerCodeText(pResponse, nIndex);
    if (strValue.empty())
        return strValue;
    for (long long nValue : values) {
        if (strValue == std::to_string(nValue))
            return strValue;
    }
    return std::string();
}

std::string CModuleBase::IntegerCodeText(CSnmp* pResponse, int nIndex)
{
    return TypedValueText(pResponse, nIndex, 0x02);
}

std::string CModuleBase::RangeText(CSnmp* pResponse, int nIndex, long long nLow, long long nHigh)
{
    const std::string strValue = IntegerText(pResponse, nIndex);
    if (strValue.empty())
        return strValue;
    // errno is cleared so that an ERANGE from strtoll comes from this call. Trailing characters
    // also reject the value: with 1..4094, "4095" gives empty text.
    errno = 0;
    char* pEnd = nullptr;
    const long long nValue = std::strtoll(strValue.c_str(), &pEnd, 10);
    if (errno != 0 || pEnd == strValue.c_str() || *pEnd != '\0' || nValue < nLow || nValue > nHigh)
        return std::string();
    return strValue;
}

bool CModuleBase::OctetValue(CSnmp* pResponse, int nIndex, std::string& strValue)
{
    strValue.clear();
    int nType = 0;
    void* pData = nullptr;
    int nLength = 0;
    if (pResponse == nullptr || pResponse->getValueBytes(nIndex, &nType, &pData, &nLength) != 0)
        return false;
    // Bytes are copied only for type 0x04. A zero-length OCTET STRING still returns true with
    // empty text, so length checks are left to callers such as FixedOctets.
    if (nType == 0x04 && pData != nullptr && nLength > 0)
        strValue.assign(static_cast<const char*>(pData), static_cast<size_t>(nLength));
    std::free(pData);
    return nType == 0x04;
}

bool CModuleBase::FixedOctets(CSnmp* pResponse, int nIndex, size_t nLength, std::string& strValue)
{
    if (OctetValue(pResponse, nIndex, strValue) && strValue.size() == nLength)
        return true;
    strValue.clear();
    return false;
}

bool CModuleBase::PortBitmapValue(CSnmp* pResponse, int nIndex, std::string& strValue)
{
    // One bit per port, rounded up: 26 ports need (26 + 7) / 8 = 4 bytes. A negative port count
    // counts as 0, and longer bitmaps are accepted.
    const size_t nBytes = static_cast<size_t>((std::max(g_nPortCount, 0) + 7) / 8);
    if (OctetValue(pResponse, nIndex, strValue) && strValue.size() >= nBytes)
        return true;
    strValue.clear();
    return false;
}

std::string CModuleBase::IpAddressText(CSnmp* pResponse, int nIndex)
{
    return TypedValueText(pResponse, nIndex, 0x40);
}

// Both trunk vectors start with one zero per port, so every port reads as in no trunk until a walk
// completes.
CModuleBase::CModuleBase()
    : m_TrunkPorts(static_cast<size_t>(std::max(g_nPortCount, 0)), 0), m_TrunkBuilding(m_TrunkPorts.size(), 0)
{
}

CModuleBase::~CModuleBase()
{
    // A walk that still ends while the sessions below stop tells no one: the
    // owner is done with this object.
    m_hOwnerWnd = nullptr;
}

int CModuleBase::ProcessString(const std::string& /*strText*/, int /*nArg1*/, int /*nArg2*/, int /*nArg3*/,
                               int /*nArg4*/)
{
    return 0;
}

BOOL CModuleBase::SetHwnd(HWND hWnd)
{
    if (hWnd == nullptr)
        return FALSE;
    m_hOwnerWnd = hWnd;
    return TRUE;
}

BOOL CModuleBase::GetValue(const std::string& strOid, std::string& strValue)
{
    m_cSnmpGetSet.Open(0);
    m_cSnmpGetSet.AddValue(strOid, 4);
    std::unique_ptr<CSnmp> pResponse;
    if (m_cSnmpGetSet.send(pResponse, 0) != 0 || !pResponse)
        return FALSE;
    // An agent error status fails the read too. Only binding 0 is read, since the request was
    // built with one binding.
    int nErrorStatus = 0;
    int nErrorIndex = 0;
    pResponse->getError(&nErrorStatus, &nErrorIndex);
    if (nErrorStatus != 0)
        return FALSE;
    strValue = ValueText(pResponse.get(), 0);
    return TRUE;
}

BOOL CModuleBase::SetValues(const SNMP_VARBIND* pItems, int nCount)
{
    // The time-out is g_strTimeout read by atoi. Text that is no number gives 0, which is the
    // session default.
    m_cSnmpGetSet.Open(3);
    for (int i = 0; i < nCount; ++i)
        m_cSnmpGetSet.AddValueLen(pItems[i].oid, pItems[i].type, pItems[i].value, pItems[i].length);
    return m_cSnmpGetSet.SendAccepted(std::atoi(g_strTimeout.c_str())) ? TRUE : FALSE;
}

BOOL CModuleBase::SetRowStatus(const std::string& strOid, const std::string& strValue)
{
    // RowStatus 1, 4, 5 and 6 are active, createAndGo, createAndWait and destroy. Any other text
    // is refused before anything is sent.
    if (strValue != "1" && strValue != "5" && strValue != "4" && strValue != "6") {
        AfxMessageBox("error status value!");
        return FALSE;
    }
    m_cSnmpRowStatus.Open(3);
    m_cSnmpRowStatus.AddValue(strOid, 1, strValue);
    // A row the agent refused was not written.
    return m_cSnmpRowStatus.SendAccepted() ? TRUE : FALSE;
}

int CModuleBase::StartTrunkWalk()
{
    // Open runs before the buffer is cleared. It stops the previous walk, so that walk's late rows
    // fail IsCurrent and never land in the cleared buffer.
    m_cSnmpTrunkWalk.Open(1);
    {
        std::lock_guard lock(m_csWalkData);
        m_TrunkBuilding.assign(m_TrunkPorts.size(), 0);
    }
    m_cSnmpTrunkWalk.AddValue(kTrunkMemberColumn, 4);
    // The flag is set before the start, because the first call-back may run and clear it in
    // EndTrunkWalk before StartAsync returns.
    m_bTrunkWalkRunning = true;
    if (m_cSnmpTrunkWalk.StartAsync(&CModuleBase::OnTrunkReply, this))
        return 1;
    // No walk runs: the owner hears of it as of a walk that failed.
    MarkTrunksStale();
    m_bTrunkWalkRunning = false;
    SendMessage(m_hOwnerWnd, WM_TRUNK_WALK_ABORTED, 1, 0);
    return 0;
}

int CModuleBase::OnTrunkReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    // The unique_ptr takes the response at once, so every return path releases it.
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CModuleBase*>(pUserData);
    CCommonSNMP& session = pThis->m_cSnmpTrunkWalk;

    // FindRequestID claims the id. A reply whose id was forgotten by Open, Close or the
    // destructor, or was already claimed, ends here.
    if (!session.FindRequestID(nRequestID)) {
        if (nStatus == 0)
            session.SignalDone();
        return 0;
    }
    // Status -2 publishes the groups and sends wParam 0. Any other non-zero status fails the walk,
    // sends wParam 1 and keeps the published groups.
    if (nStatus != 0) {
        // The table is complete: its groups replace the last ones whole. A
        // walk stopped after its reply was claimed publishes and says nothing.
        if (!pThis->EndTrunkWalk(nRequestID, nStatus == -2))
            return 0;
        SendMessage(pThis->m_hOwnerWnd, WM_TRUNK_WALK_ABORTED, nStatus == -2 ? 0 : 1, 0);
        session.SignalDone();
        return 0;
    }

    // A row the switch cannot mean (members that are no port bitmap with a
    // bit for every port, an index that is no trunk group) would read as
    // ports in no trunk: the walk fails there and the last groups stay.
    std::string strBitmap;
    const int nGroup = CUtils::RowTrunkId(RowIndex(session, 0, pResponse.get()));
    if (nGroup == 0 || !PortBitmapValue(pResponse.get(), 0, strBitmap)) {
        if (pThis->EndTrunkWalk(nRequestID, false)) {
            SendMessage(pThis->m_hOwnerWnd, WM_TRUNK_WALK_ABORTED, 1, 0);
            session.SignalDone();
        }
        return 0;
    }
    int nPortCount = 0;
    const std::string strPorts = CUtils::PortBitmapToList(strBitmap, nPortCount);
    {
        std::lock_guard lock(pThis->m_csWalkData);
        // This runs under the lock that StartTrunkWalk takes to clear the buffer, so a stopped
        // walk's row cannot land after that clear.
        if (!session.IsCurrent(nRequestID))
            return 0; // stopped: its row is not the new walk's
        if (nPortCount > 0)
            CUtils::ApplyPortList(strPorts, pThis->m_TrunkBuilding, nGroup);
    }
    pResponse.reset();
    // The restart reuses this session from its own worker. Once the owner has stopped the walk,
    // the step is not sent but true comes back, and the walk just ends.
    if (!session.StartAsync(&CModuleBase::OnTrunkReply, pThis)) {
        // The next step could not start: the walk ends as failed.
        if (pThis->EndTrunkWalk(nRequestID, false)) {
            SendMessage(pThis->m_hOwnerWnd, WM_TRUNK_WALK_ABORTED, 1, 0);
            session.SignalDone();
        }
    }
    return 0;
}

bool CModuleBase::EndTrunkWalk(int nRequestID, bool bComplete)
{
    {
        std::lock_guard lock(m_csWalkData);
        // A stopped walk returns before touching any flag, so it cannot clear the running flag
        // that a newer walk has set.
        if (!m_cSnmpTrunkWalk.IsCurrent(nRequestID))
            return false;
        if (bComplete) {
            // The whole building vector replaces the groups, so a port absent from every row reads
            // 0.
            m_TrunkPorts = m_TrunkBuilding;
            m_bTrunkReady = 1;
            m_bTrunkCurrent = true;
        } else {
            m_bTrunkCurrent = false;
        }
    }
    m_bTrunkWalkRunning = false;
    return true;
}

BOOL CModuleBase::CheckTrunkConsistency(const std::vector<int>& values)
{
    std::vector<int> groups;
    {
        std::lock_guard lock(m_csWalkData);
        if (m_bTrunkReady != 1)
            return TRUE;
        // The groups are copied under the lock and judged outside it.
        groups = m_TrunkPorts;
    }
    if (IsDebugTraceEnabled()) {
        for (size_t i = 0; i < groups.size(); ++i)
            DebugTrace("m_TrunkPorts[%d] = %d", static_cast<int>(i), groups[i]);
    }

    // A port past the end of values counts as 0. Groups {3, 3, 0} with values {10, 20, 5} give
    // FALSE, and so do values {10, 0}: port 2 shares group 3 with port 1 but not its value.
    auto valueOf = [&](size_t i) { return i < values.size() ? values[i] : 0; };
    for (size_t i = 0; i < groups.size(); ++i) {
        if (valueOf(i) == 0 || groups[i] == 0)
            continue;
        for (size_t j = 0; j < groups.size(); ++j) {
            if (groups[j] == groups[i] && valueOf(j) != valueOf(i))
                return FALSE;
        }
    }
    return TRUE;
}

BOOL CModuleBase::CheckTrunkRange(int nFirstPort, int nLastPort, const std::string& strText)
{
    // The walk only starts here. GetTrunkPorts returns the groups published earlier, not the ones
    // this walk will read.
    StartTrunkWalk();
    const std::vector<int> groups = GetTrunkPorts();
    for (int port = nFirstPort; port <= nLastPort; ++port) {
        // Ports outside 1..port count are ignored. With empty text, a range holding a port of
        // group 2 gives FALSE.
        if (port >= 1 && port <= static_cast<int>(groups.size()) && groups[port - 1] != 0 && strText.empty())
            return FALSE;
    }
    return TRUE;
}

void CModuleBase::StartVlanWalk()
{
    // Open stops the previous walk before the buffer is cleared, as in StartTrunkWalk.
    m_cSnmpVlanWalk.Open(1);
    {
        std::lock_guard lock(m_csWalkData);
        m_VlanBuilding.clear();
    }
    m_cSnmpVlanWalk.AddValue(kVlanNameColumn, 4);
    m_cSnmpVlanWalk.AddValue(kVlanRowStatusColumn, 4);
    // A start that fails is reported at once as a failed walk (wParam 1), since no call-back will
    // come.
    if (!m_cSnmpVlanWalk.StartAsync(&CModuleBase::OnVlanReply, this, kVlanWalkTimeout))
        SendMessage(m_hOwnerWnd, WM_VLAN_LIST_NOTIFY, 1, 0);
}

int CModuleBase::OnVlanReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CModuleBase*>(pUserData);
    CCommonSNMP& session = pThis->m_cSnmpVlanWalk;

    if (!session.FindRequestID(nRequestID)) {
        if (nStatus == 0)
            session.SignalDone();
        return 0;
    }
    if (nStatus != 0) {
        if (nStatus == -2) {
            // The table is complete: its rows replace the last ones whole.
            {
                // The three arrays are rebuilt together under one lock, so a reader never pairs
                // ids and names from different walks.
                std::lock_guard lock(pThis->m_csWalkData);
                if (!session.IsCurrent(nRequestID))
                    return 0; // stopped: it publishes and says nothing
                pThis->m_arrVlanIds.clear();
                pThis->m_arrVlanNames.clear();
                pThis->m_arrVlanRowStates.clear();
                for (const VLAN_list_info& built : pThis->m_VlanBuilding) {
                    pThis->m_arrVlanIds.push_back(built.strVlanId);
                    pThis->m_arrVlanNames.push_back(built.strVlanName);
                    pThis->m_arrVlanRowStates.push_back(built.strRowStatus);
                }
            }
            SendMessage(pThis->m_hOwnerWnd, WM_VLAN_LIST_NOTIFY, 2, 0);
        } else {
            // A failure stores nothing, so the check needs no lock. A stopped walk stays silent.
            if (!session.IsCurrent(nRequestID))
                return 0;
            SendMessage(pThis->m_hOwnerWnd, WM_VLAN_LIST_NOTIFY, 1, 0);
        }
        session.SignalDone();
        return 0;
    }

    VLAN_list_info row;
    // A name is UTF-8 text in an octet string, a status active, not in
    // service or not ready: anything else is unknown, empty.
    if (!OctetValue(pResponse.get(), 0, row.strVlanName) || !CCodeConvert::IsUtf8Text(row.strVlanName))
        row.strVlanName.clear();
    // Both bindings share the row index, which is read from binding 0.
    row.strVlanId = RowIndex(session, 0, pResponse.get());
    row.strRowStatus = EnumText(pResponse.get(), 1, {1, 2, 3});
    // No VLAN has an id outside 1..4094: such a row of a broken switch is skipped.
    if (CUtils::IsVlanId(row.strVlanId)) {
        {
            std::lock_guard lock(pThis->m_csWalkData);
            if (!session.IsCurrent(nRequestID))
                return 0; // stopped: its row is not the new walk's
            pThis->m_VlanBuilding.push_back(row);
        }
        // lParam points at a local. It stays valid because SendMessage returns only after the
        // owner has handled it.
        SendMessage(pThis->m_hOwnerWnd, WM_VLAN_LIST_NOTIFY, 0, reinterpret_cast<LPARAM>(&row));
    }
    pResponse.reset();
    if (!session.StartAsync(&CModuleBase::OnVlanReply, pThis, kVlanWalkTimeout)) {
        SendMessage(pThis->m_hOwnerWnd, WM_VLAN_LIST_NOTIFY, 1, 0);
        session.SignalDone();
    }
    return 0;
}

std::string CModuleBase::GetVlanName(const std::string& strVlanId)
{
    // After 50 ms the name is taken from the arrays of the last complete walk, which this new walk
    // may not have replaced yet.
    StartVlanWalk();
    Sleep(50);
    std::lock_guard lock(m_csWalkData);
    for (size_t i = 0; i < m_arrVlanIds.size() && i < m_arrVlanNames.size(); ++i) {
        if (m_arrVlanIds[i] == strVlanId)
            return m_arrVlanNames[i];
    }
    return std::string();
}

void CModuleBase::GetDeviceMac(std::string& strMac)
{
    strMac.clear();
    // An Ethernet address is an octet string of six bytes: a value of
    // another type or length is no address of this switch.
    m_cSnmpGetSet.Open(0);
    m_cSnmpGetSet.AddValue(kIfPhysAddress1, 4);
    std::unique_ptr<CSnmp> pResponse;
    std::string strValue;
    if (m_cSnmpGetSet.SendFor(pResponse) != CCommonSNMP::SendResult::Answered ||
        !FixedOctets(pResponse.get(), 0, 6, strValue))
        return;
    auto b = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(strValue[i])); };
    // Room for six two-digit groups, five dashes and the terminating NUL.
    char szMac[18];
    std::snprintf(szMac, sizeof szMac, "%02X-%02X-%02X-%02X-%02X-%02X", b(0), b(1), b(2), b(3), b(4),
                  (b(5) + 0xFFu) & 0xFFu);
    strMac = szMac;
}

int CModuleBase::SetPortList(const std::string& strPortList, const std::vector<int>* pFlags, const std::string& strOid)
{
    if (strPortList.empty() && pFlags == nullptr) {
        AfxMessageBox("Please input port value.");
        return 0;
    }
    // One flag per port. Given flags past the port count are ignored, and missing ones stay 0.
    std::vector<int> flags(static_cast<size_t>(std::max(g_nPortCount, 0)), 0);
    if (!strPortList.empty()) {
        // The user has just been told that the list is invalid: write nothing.
        if (!CUtils::ParsePortList(strPortList, flags))
            return 0;
    } else {
        for (size_t i = 0; i < flags.size() && i < pFlags->size(); ++i)
            flags[i] = (*pFlags)[i];
    }

    const std::vector<BYTE> bytes = CUtils::PortFlagsToBitmap(flags);

    // With an empty OID the list is parsed but nothing is written.
    if (!strOid.empty()) {
        // A local session serves this SET, so the requests prepared on the member sessions stay
        // untouched.
        CCommonSNMP session;
        session.Open(3);
        session.AddValueLen(strOid, 2, bytes.data(), static_cast<int>(bytes.size()));
        std::unique_ptr<CSnmp> pResponse;
        session.send(pResponse, 0);
    }
    return 0;
}

std::vector<std::string> CModuleBase::GetVlanIds() const
{
    std::lock_guard lock(m_csWalkData);
    return m_arrVlanIds;
}

std::vector<int> CModuleBase::GetTrunkPorts() const
{
    std::lock_guard lock(m_csWalkData);
    return m_TrunkPorts;
}

int CModuleBase::IsTrunkReady() const
{
    std::lock_guard lock(m_csWalkData);
    return m_bTrunkReady;
}

void CModuleBase::MarkTrunksStale()
{
    std::lock_guard lock(m_csWalkData);
    m_bTrunkCurrent = false;
}

bool CModuleBase::AreTrunksCurrent() const
{
    std::lock_guard lock(m_csWalkData);
    return m_bTrunkReady != 0 && m_bTrunkCurrent;
}

std::string CModuleBase::TrunkRemedy(const std::string& strRemedy) const
{
    // The flag is atomic, so it is read without m_csWalkData.
    return m_bTrunkWalkRunning ? CReadReport::kTryAgain : strRemedy;
}

bool CModuleBase::RequireTrunks(const std::string& strRemedy) const
{
    // The remedy is chosen before the groups are judged: groups that a walk
    // ending in between leaves current are never refused.
    const std::string strNow = TrunkRemedy(strRemedy);
    return CReadReport::Require(AreTrunksCurrent(), kTrunkGroupsWhat, strNow);
}

bool CModuleBase::AwaitTrunks(DWORD dwTimeoutMs, const std::string& strRemedy) const
{
    // A walk still running after the wait may be changing the groups: the
    // earlier ones are not judged meanwhile.
    if (!ui_wait::WaitServingUi([this] { return !m_bTrunkWalkRunning; }, dwTimeoutMs)) {
        CReadReport::RefuseUnread(kTrunkGroupsWhat, TrunkRemedy(strRemedy));
        return false;
    }
    return RequireTrunks(strRemedy);
}
