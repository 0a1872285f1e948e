/*
 * Reads and writes the switch's loopback detection settings over SNMP for an owner window. The
 * globals come from one asynchronous GET; the port table and the per-VLAN loop table come from
 * GETNEXT walks whose callbacks gather rows into building copies and publish them under
 * m_csWalkData only once a walk reaches its end. Each callback drops replies whose request id is
 * no longer current, so a walk restarted by Open reports nothing stale. Results reach the owner as
 * WM_LOGIC_NOTIFY messages; the getters hand out locked copies. Writes are synchronous SETs
 * through m_cSnmpSet, and CloseSessions must run before the object goes.
 */
#include "features/layer2/CLBDetectionFunLogic.h"

#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "common/Globals.h"
#include "features/layer2/CSTPLogic.h"
#include "features/ports_vlans/WalkMessages.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

const std::string kLbdState = KorvelOid("10.76.19.1.17.1.0");
const std::string kMode = KorvelOid("10.76.19.1.17.2.0");
const std::string kLbdInterval = KorvelOid("10.76.19.1.17.3.0");
const std::string kRecoverTime = KorvelOid("10.76.19.1.17.4.0");
const std::string kVlanList = KorvelOid("10.76.19.1.17.7.0");
// Table roots: the walk appends column numbers 1 to 3, and a write appends column 2 and the port
// as the row index.
const std::string kLbdPortTable = KorvelOid("10.76.19.1.17.5.1");
const std::string kVlanLoopTable = KorvelOid("10.76.19.1.17.6.1");

// Highest VLAN id CUtils::CheckVlanList accepts in the VLAN list.
constexpr int kHighestVlanId = 4094;
// Per-port write timeout handed to report.Send; the globals write uses the report's own.
constexpr int kPortSetTimeoutMs = 2000;
// Pause only after a globals write that report.Send says was sent.
constexpr DWORD kPauseAfterSetMs = 50;

// The lParam of the "finished" notifications; static, so the pointer outlives every message.
const char* const kPortStateWriteFinished = "PortStateWriteMIBFinished";
const char* const kVlanLoopFinished = "VlanLoopFinished";

// The whole decimal number the text holds, or false when it holds none.
bool ReadNumber(const std::string& strText, long long& nValue)
{
    // nValue changes only when the check passes, so a refused text leaves the caller's zero in
    // place.
    if (!CSTPLogic::IsWholeNumber(strText))
        return false;
    nValue = CSTPLogic::WholeNumber(strText);
    return true;
}

// True for no response at all or a nonzero error status; the error index is read but not used.
bool IsResponseError(CSnmp* pResponse)
{
    if (pResponse == nullptr)
        return true;
    int nErrorStatus = 0;
    int nErrorIndex = 0;
    pResponse->getError(&nErrorStatus, &nErrorIndex);
    return nErrorStatus != 0;
}

} // namespace

// Both per-port vectors get one entry per port (none for a negative count), so getters called
// before any walk still see every port.
CLBDetectionFunLogic::CLBDetectionFunLogic()
    : m_strLoopVlans(static_cast<size_t>(std::max(g_nPortCount, 0))), m_pPortInfo(DefaultPortInfo())
{
}

CLBDetectionFunLogic::~CLBDetectionFunLogic()
{
    // No call-back of ours may run once the records go.
    CloseSessions();
}

// One default row per port, numbered from 1: a 28-port switch gets "1" to "28", each with state
// "2" and status "Normal".
std::vector<LBD_port_info> CLBDetectionFunLogic::DefaultPortInfo()
{
    std::vector<LBD_port_info> info(static_cast<size_t>(std::max(g_nPortCount, 0)));
    for (size_t i = 0; i < info.size(); ++i)
        info[i] = {std::to_string(i + 1), "2", "Normal"};
    return info;
}

// SendMessage waits until the owner has handled the message, so an lParam that points at a
// caller's local stays valid for the whole call.
void CLBDetectionFunLogic::NotifyOwner(WPARAM wParam, LPARAM lParam) const
{
    ::SendMessage(m_hOwnerWnd, WM_LOGIC_NOTIFY, wParam, lParam);
}

// Closing every session stops its outstanding requests, so no callback touches this object
// afterwards.
void CLBDetectionFunLogic::CloseSessions()
{
    m_cSnmpGlobalGet.Close();
    m_cSnmpPortWalk.Close();
    m_cSnmpVlanLoopWalk.Close();
    m_cSnmpSet.Close();
    // The trunk walk is the base's.
    m_cSnmpTrunkWalk.Close();
}

LBD_global_info CLBDetectionFunLogic::GetGlobalInfo() const
{
    // A copy taken under the lock, so a callback publishing at the same time is never seen
    // half-written.
    std::lock_guard lock(m_csWalkData);
    return m_GlobalInfo;
}

std::vector<LBD_port_info> CLBDetectionFunLogic::GetPortInfo() const
{
    std::lock_guard lock(m_csWalkData);
    return m_pPortInfo;
}

bool CLBDetectionFunLogic::PortWalkComplete() const
{
    std::lock_guard lock(m_csWalkData);
    return m_bPortWalkComplete;
}

bool CLBDetectionFunLogic::VlanLoopWalkComplete() const
{
    std::lock_guard lock(m_csWalkData);
    return m_bVlanLoopWalkComplete;
}

std::string CLBDetectionFunLogic::GetLoopVlans(int nPort) const
{
    std::lock_guard lock(m_csWalkData);
    // Ports outside 1 to the port count give an empty text; otherwise VLAN ids each followed by a
    // comma, as "10,20,".
    if (nPort < 1 || nPort > static_cast<int>(m_strLoopVlans.size()))
        return {};
    return m_strLoopVlans[static_cast<size_t>(nPort - 1)];
}

// --- Reads ---

void CLBDetectionFunLogic::ReadGlobals()
{
    m_cSnmpGlobalGet.Open(SnmpPduGet);
    // The order here fixes the reply indexes: 0 state, 1 interval, 2 recover time, 3 mode, 4 VLAN
    // list.
    for (const std::string* pOid : {&kLbdState, &kLbdInterval, &kRecoverTime, &kMode, &kVlanList})
        m_cSnmpGlobalGet.AddValue(*pOid, SnmpValueNull);
    // A read that cannot start ends as a failed one.
    if (!m_cSnmpGlobalGet.StartAsync(&CLBDetectionFunLogic::OnGlobalsReply, this))
        NotifyOwner(kNotifyGlobals, 0);
}

int CLBDetectionFunLogic::OnGlobalsReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CLBDetectionFunLogic*>(pUserData);
    CCommonSNMP& session = pThis->m_cSnmpGlobalGet;
    // A reply to no request of this session is ignored without signalling the session.
    if (!session.FindRequestID(nRequestID))
        return 0;
    // A read stopped for a new one (its id no longer current) reports nothing.
    {
        std::lock_guard lock(pThis->m_csWalkData);
        if (!session.IsCurrent(nRequestID))
            return 0;
    }
    // lParam 0 tells the owner that the globals read ended with nothing to show.
    if (nStatus != 0 || IsResponseError(pResponse.get())) {
        // No globals to show: the owner learns that the read has ended.
        pThis->NotifyOwner(kNotifyGlobals, 0);
        session.SignalDone();
        return 0;
    }
    // A state the switch cannot mean leaves the globals unread: Apply
    // writes nothing until a valid one is read.
    const std::string strState = CModuleBase::EnumText(pResponse.get(), 0, {1, 2});
    if (strState.empty()) {
        pThis->NotifyOwner(kNotifyGlobals, 0);
        session.SignalDone();
        return 0;
    }
    LBD_global_info info;
    info.bEnabled = strState == "1" ? 1 : 0;
    // Every other value only within its set or range and of its type:
    // anything else shows empty, and Apply writes only what the user enters.
    info.strInterval = CModuleBase::RangeText(pResponse.get(), 1, 1, 32767);
    info.strRecoverTime = CModuleBase::RangeText(pResponse.get(), 2, 0, 1000000);
    // Recover times from 1 to 59 are cleared, matching the 0 or 60 to 1000000 that WriteGlobals
    // accepts: 30 becomes empty, 0 and 60 stay.
    if (const long long nRecover = std::atoll(info.strRecoverTime.c_str()); nRecover > 0 && nRecover < 60)
        info.strRecoverTime.clear();
    info.strMode = CModuleBase::EnumText(pResponse.get(), 3, {1, 2});
    const bool bVlanListRead = CModuleBase::OctetValue(pResponse.get(), 4, info.strVlanList);
    // Any unknown field marks the globals as not all known, while a valid state alone still lets
    // them be published.
    info.bAllKnown =
        !info.strInterval.empty() && !info.strRecoverTime.empty() && !info.strMode.empty() && bVlanListRead;
    {
        std::lock_guard lock(pThis->m_csWalkData);
        // Checked again because the lock was released while the reply was parsed.
        if (!session.IsCurrent(nRequestID))
            return 0;
        pThis->m_GlobalInfo = info;
    }
    // Points at the local info, valid because NotifyOwner waits for the owner.
    pThis->NotifyOwner(kNotifyGlobals, reinterpret_cast<LPARAM>(&info));
    session.SignalDone();
    return 0;
}

void CLBDetectionFunLogic::StartPortWalk()
{
    // Opening stops a walk that still runs, so none of its rows lands here.
    m_cSnmpPortWalk.Open(SnmpPduGetNext);
    {
        std::lock_guard lock(m_csWalkData);
        // Rows of an earlier walk are dropped before the new one starts.
        m_PortRowsBuilding.clear();
    }
    for (int nColumn = 1; nColumn <= 3; ++nColumn)
        m_cSnmpPortWalk.AddValue(kLbdPortTable + "." + std::to_string(nColumn), SnmpValueNull);
    // A walk that cannot start ends at once as an incomplete one.
    if (!m_cSnmpPortWalk.StartAsync(&CLBDetectionFunLogic::OnPortTableReply, this)) {
        {
            std::lock_guard lock(m_csWalkData);
            m_bPortWalkComplete = false;
        }
        NotifyOwner(kNotifyPortWalkFinished, reinterpret_cast<LPARAM>(kWalkFinishedText));
    }
}

int CLBDetectionFunLogic::OnPortTableReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CLBDetectionFunLogic*>(pUserData);
    CCommonSNMP& session = pThis->m_cSnmpPortWalk;
    if (!session.FindRequestID(nRequestID))
        return 0;
    // A null response or any nonzero status ends the walk; only SnmpStatusEndOfWalk marks it
    // complete, so a failed walk keeps the last published table.
    if (nStatus != 0 || !pResponse) {
        {
            // A walk stopped for a new one (its id no longer current)
            // publishes and reports nothing.
            std::lock_guard lock(pThis->m_csWalkData);
            if (!session.IsCurrent(nRequestID))
                return 0;
            pThis->m_bPortWalkComplete = nStatus == SnmpStatusEndOfWalk;
        }
        if (nStatus == SnmpStatusEndOfWalk) {
            // The table is complete: publish it, then hand the rows over.
            std::vector<LBD_port_info> rows;
            {
                std::lock_guard lock(pThis->m_csWalkData);
                if (!session.IsCurrent(nRequestID))
                    return 0;
                rows = pThis->m_PortRowsBuilding;
                // Walked rows land over the defaults at their port's index, so ports the switch
                // omitted keep default values; an index past the port count is dropped.
                std::vector<LBD_port_info> info = DefaultPortInfo();
                for (const LBD_port_info& row : rows) {
                    const size_t nIndex = static_cast<size_t>(std::stoi(row.strPort) - 1);
                    if (nIndex < info.size())
                        info[nIndex] = row;
                }
                pThis->m_pPortInfo = std::move(info);
            }
            // The rows are sent after the lock is released, one message per walked row, from a
            // local copy.
            for (LBD_port_info& row : rows)
                pThis->NotifyOwner(kNotifyPortRow, reinterpret_cast<LPARAM>(&row));
        }
        // Sent on every end, complete or not; the owner learns which from PortWalkComplete.
        pThis->NotifyOwner(kNotifyPortWalkFinished, reinterpret_cast<LPARAM>(kWalkFinishedText));
        session.SignalDone();
        return 0;
    }
    // The row's index is its port: a port the switch does not have is skipped.
    std::string strSuffix;
    session.GetIndexSuffix(0, pResponse.get(), strSuffix);
    // RowPort gives 0 for a suffix that names no port of this switch, and such a row is skipped
    // while the walk goes on.
    if (const int nPort = CUtils::RowPort(strSuffix); nPort != 0) {
        LBD_port_info row;
        row.strPort = std::to_string(nPort);
        // A state or loop status outside its set, or of another type, is unknown (empty).
        const std::string strState = CModuleBase::EnumText(pResponse.get(), 1, {1, 2});
        row.strState = strState == "1" ? "Enabled" : strState == "2" ? "Disabled" : "";
        const std::string strStatus = CModuleBase::EnumText(pResponse.get(), 2, {1, 2});
        row.strLoopStatus = strStatus == "1" ? "Normal" : strStatus == "2" ? "Disabled" : "";
        std::lock_guard lock(pThis->m_csWalkData);
        if (!session.IsCurrent(nRequestID))
            return 0;
        pThis->m_PortRowsBuilding.push_back(row);
    }
    // The next GETNEXT continues from this reply's object identifiers.
    session.StartRequest(&CLBDetectionFunLogic::OnPortTableReply, pThis, 0, 0);
    return 0;
}

void CLBDetectionFunLogic::StartVlanLoopWalk()
{
    m_cSnmpVlanLoopWalk.Open(SnmpPduGetNext);
    {
        std::lock_guard lock(m_csWalkData);
        // One empty text per port, filled as the walk names the port's looped VLANs.
        m_LoopVlansBuilding.assign(static_cast<size_t>(std::max(g_nPortCount, 0)), std::string());
    }
    m_cSnmpVlanLoopWalk.AddValue(kVlanLoopTable + ".1", SnmpValueNull);
    m_cSnmpVlanLoopWalk.AddValue(kVlanLoopTable + ".2", SnmpValueNull);
    if (!m_cSnmpVlanLoopWalk.StartAsync(&CLBDetectionFunLogic::OnVlanLoopReply, this)) {
        {
            std::lock_guard lock(m_csWalkData);
            m_bVlanLoopWalkComplete = false;
        }
        NotifyOwner(kNotifyVlanLoopFinished, reinterpret_cast<LPARAM>(kVlanLoopFinished));
    }
}

int CLBDetectionFunLogic::OnVlanLoopReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CLBDetectionFunLogic*>(pUserData);
    CCommonSNMP& session = pThis->m_cSnmpVlanLoopWalk;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != 0 || !pResponse) {
        {
            // A walk stopped for a new one publishes and reports nothing.
            std::lock_guard lock(pThis->m_csWalkData);
            if (!session.IsCurrent(nRequestID))
                return 0;
            pThis->m_bVlanLoopWalkComplete = nStatus == SnmpStatusEndOfWalk;
            // Only a walk that reached its end replaces the published lists; a failed one leaves
            // the last complete lists.
            if (nStatus == SnmpStatusEndOfWalk)
                pThis->m_strLoopVlans = pThis->m_LoopVlansBuilding;
        }
        pThis->NotifyOwner(kNotifyVlanLoopFinished, reinterpret_cast<LPARAM>(kVlanLoopFinished));
        session.SignalDone();
        return 0;
    }
    // The row's index is its VLAN id; its bitmap names ports of this switch only.
    std::string strSuffix;
    session.GetIndexSuffix(0, pResponse.get(), strSuffix);
    // A loop set that is no port bitmap names no port.
    std::string strBitmap;
    // Rows with no VLAN id, or whose column is no port bitmap, add nothing.
    if (const int nVid = CUtils::RowVlanId(strSuffix);
        nVid != 0 && CModuleBase::PortBitmapValue(pResponse.get(), 1, strBitmap)) {
        int nCount = 0;
        const std::string strPorts = CUtils::PortBitmapToList(strBitmap, nCount);
        std::lock_guard lock(pThis->m_csWalkData);
        if (!session.IsCurrent(nRequestID))
            return 0;
        std::stringstream ports(strPorts);
        // Each port the bitmap names gets the VLAN id and a comma appended: VLAN 10 naming ports 1
        // and 3 adds "10," to both.
        for (std::string strPort; std::getline(ports, strPort, ',');) {
            const int nPort = CUtils::RowPort(strPort);
            // Ports past this switch's count are dropped.
            if (nPort != 0 && nPort <= static_cast<int>(pThis->m_LoopVlansBuilding.size()))
                pThis->m_LoopVlansBuilding[static_cast<size_t>(nPort - 1)] += std::to_string(nVid) + ",";
        }
    }
    session.StartRequest(&CLBDetectionFunLogic::OnVlanLoopReply, pThis, 0, 0);
    return 0;
}

// --- Writes ---

BOOL CLBDetectionFunLogic::WriteGlobals(const std::string& strState, const std::string& strMode,
                                        const std::string& strInterval, const std::string& strRecoverTime,
                                        const std::string& strVlanList, CWriteReport& report)
{
    long long nInterval = 0;
    // FALSE here means nothing was sent; the message box has already told the user the range.
    if (!ReadNumber(strInterval, nInterval) || nInterval < 1 || nInterval > 32767) {
        AfxMessageBox("The value range is 1 - 32767.");
        return FALSE;
    }
    long long nRecover = 0;
    // Recover time must be 0 or 60 to 1000000: 30 is refused, 0 and 60 pass.
    if (!ReadNumber(strRecoverTime, nRecover) || (nRecover != 0 && nRecover < 60) || nRecover > 1000000) {
        AfxMessageBox("The value range is 60 - 1000000 or 0.");
        return FALSE;
    }
    // The VLAN list belongs to VLAN mode: port mode leaves the switch's list
    // as it is, so a list the dialog does not show is never written over.
    const bool bWriteVlanList = strState == "1" && strMode == "2";
    if (bWriteVlanList && !CUtils::CheckVlanList(strVlanList, kHighestVlanId))
        return FALSE;
    // TRUE says the input passed its checks; whether the switch took the write is left in the
    // report.
    if (!m_cSnmpSet.Open(SnmpPduSet)) {
        report.Silent("the loopback detection settings");
        return TRUE;
    }
    m_cSnmpSet.AddValue(kLbdState, SnmpValueInteger, strState);
    // Disabling writes only the state, so the other settings stay as the switch has them.
    if (strState == "1") {
        m_cSnmpSet.AddValue(kMode, SnmpValueInteger, strMode);
        m_cSnmpSet.AddValue(kLbdInterval, SnmpValueInteger, strInterval);
        m_cSnmpSet.AddValue(kRecoverTime, SnmpValueInteger, strRecoverTime);
    }
    if (bWriteVlanList)
        m_cSnmpSet.AddValue(kVlanList, SnmpValueOctetString, strVlanList);
    if (report.Send(m_cSnmpSet, strState == "1" ? "the loopback detection settings" : "the loopback detection state"))
        Sleep(kPauseAfterSetMs);
    return TRUE;
}

// One SET per port, each with its own timeout; the range is clipped to 1 to the port count, so 0
// to 100 on 28 ports writes ports 1 to 28.
void CLBDetectionFunLogic::WritePortStates(int nFromPort, int nToPort, const std::string& strState,
                                           CWriteReport& report)
{
    // The first port the switch refuses or does not answer ends the range.
    const int nFirst = std::max(nFromPort, 1);
    for (int nPort = nFirst; nPort <= std::min(nToPort, g_nPortCount); ++nPort) {
        const std::string strWhat = "the loopback detection state of port " + std::to_string(nPort);
        bool bSent = false;
        // A session that will not open, or a value AddValue refuses (nonzero), counts as unsent
        // without reaching the switch.
        if (!m_cSnmpSet.Open(SnmpPduSet) ||
            m_cSnmpSet.AddValue(kLbdPortTable + ".2." + std::to_string(nPort), SnmpValueInteger, strState) != 0)
            report.Silent(strWhat);
        else
            bSent = report.Send(m_cSnmpSet, strWhat, kPortSetTimeoutMs);
        if (!bSent) {
            // The progress names the ports from the first to the one that failed.
            report.SetProgress(CWriteReport::PortProgress("Ports", nFirst, nPort));
            break;
        }
    }
    // Sent however the range ended, also when it held no port at all.
    NotifyOwner(kNotifyPortStatesWritten, reinterpret_cast<LPARAM>(kPortStateWriteFinished));
}
