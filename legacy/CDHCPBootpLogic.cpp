/*
 * Reads and writes the switch's DHCP/BOOTP relay objects over SNMP and hands each result to the
 * owner window as a WM_DHCP_RELAY_NOTIFY message. The globals and the local relay's global state
 * are read by blocking GETs on m_cSnmpGet, and writes go through m_cSnmpSet, which records the
 * outcome in the caller's CWriteReport. The relay-server and local relay tables are walked
 * asynchronously on m_cSnmpWalk. Each reply call-back files its cells into a building map under
 * m_csWalk, keyed by row index or VLAN id, then asks for the next step. The Finish functions send
 * the map's rows, then the walk's end, and send rows only when the walk reached its end.
 */
#include "legacy/CDHCPBootpLogic.h"

#include "common/CUtils.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/ui/CWnd.h"

#include <memory>

namespace {

const std::string kRelayRoot = KorvelOid("10.76.19.1.28");
const std::string kRelayState = kRelayRoot + ".1.1.0";
const std::string kRelayHops = kRelayRoot + ".1.2.0";
const std::string kRelayThreshold = kRelayRoot + ".1.3.0";
const std::string kOption82State = kRelayRoot + ".2.2.1.0";
const std::string kOption82Check = kRelayRoot + ".2.2.2.0";
const std::string kOption82Policy = kRelayRoot + ".2.2.3.0";
const std::string kRemoteIdType = kRelayRoot + ".2.2.4.0";
const std::string kRemoteId = kRelayRoot + ".2.2.5.0";
// The two relay-server columns walked side by side; a row index below them is kSystemIndex
// followed by the server's four address fields.
const std::string kServerAddress = kRelayRoot + ".2.1.1.2";
const std::string kServerStatus = kRelayRoot + ".2.1.1.3";
// The row-index prefix of the interface "System": ServerAddressOfIndex requires it and
// ServerRowStatusOid prepends it.
const std::string kSystemIndex = ".6.83.121.115.116.101.109.";
const std::string kLocalRelayGlobal = KorvelOid("10.76.19.1.29.1.0");
const std::string kLocalRelayVid = KorvelOid("10.76.19.1.29.2.1.1");
const std::string kLocalRelayState = KorvelOid("10.76.19.1.29.2.1.2");
const std::string kVlanName = KorvelOid("10.76.19.1.7.6.1.1");
const std::string kVlanStatus = KorvelOid("10.76.19.1.7.6.1.5");

// A binding's row index below its column, or empty when the walk has left
// the column (or the binding holds no value).
std::string RelayRowIndex(CCommonSNMP& session, CSnmp* pResponse, int nBinding)
{
    // A binding with no value gives no row, so the caller skips it.
    if (!CModuleBase::HasValue(pResponse, nBinding))
        return std::string();
    std::string strSuffix;
    session.GetIndexSuffix(nBinding, pResponse, strSuffix);
    // An index must start with '.' and hold more than the dot; "" or a lone "." gives empty.
    return strSuffix.size() > 1 && strSuffix[0] == '.' ? strSuffix : std::string();
}

// The dotted address of a server row index (".6.83.121.115.116.101.109.a.b.c.d");
// empty for an index of another interface or form.
std::string ServerAddressOfIndex(const std::string& strIndex)
{
    // rfind at position 0 is a starts-with test: any index of another interface yields empty.
    if (strIndex.rfind(kSystemIndex, 0) != 0)
        return std::string();
    const std::string strAddress = strIndex.substr(kSystemIndex.size());
    int nFields = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = strAddress.find('.', start);
        const std::string field = strAddress.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (field.empty() || field.size() > 3 || field.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(field) > 255)
            return std::string();
        ++nFields;
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    // Exactly four fields: "10.0.0" (three) and "10.0.0.1.2" (five) both give empty.
    return nFields == 4 ? strAddress : std::string();
}

// The SNMPv1 error status of a GET of an instance the agent does not have.
constexpr int kNoSuchName = 2;

// A RowStatus: active 1 .. destroy 6; any other value or type is unknown.
constexpr std::initializer_list<long long> kRowStatuses = {1, 2, 3, 4, 5, 6};

} // namespace

CDHCPBootpLogic::CDHCPBootpLogic() = default;

CDHCPBootpLogic::~CDHCPBootpLogic()
{
    // The walks' call-backs touch the row maps: none may run once they go.
    m_cSnmpWalk.Close();
    m_cSnmpJoin.Close();
}

// SendMessage returns only after the owner window has handled the message, which is why the
// callers may pass pointers to their own locals. The HWND is atomic because the walks call this
// from their reply thread.
void CDHCPBootpLogic::Notify(WPARAM wParam, LPARAM lParam) const
{
    ::SendMessage(m_hOwnerWnd.load(), WM_DHCP_RELAY_NOTIFY, wParam, lParam);
}

std::string CDHCPBootpLogic::ServerRowStatusOid(const std::string& strAddress)
{
    return kServerStatus + kSystemIndex + strAddress;
}

BOOL CDHCPBootpLogic::GetGlobals()
{
    const std::string oids[] = {kRelayState,    kRelayHops,      kRelayThreshold, kOption82State,
                                kOption82Check, kOption82Policy, kRemoteIdType,   kRemoteId};
    m_cSnmpGet.Open(SnmpPduGet);
    for (const std::string& oid : oids)
        m_cSnmpGet.AddValue(oid, SnmpValueNull);
    std::unique_ptr<CSnmp> pResponse;
    // No answer, or an error status below, returns FALSE with nothing sent to the owner.
    if (m_cSnmpGet.send(pResponse, 0) != 0 || !pResponse)
        return FALSE;
    int nErrorStatus = 0;
    int nErrorIndex = 0;
    pResponse->getError(&nErrorStatus, &nErrorIndex);
    // The replies are read by binding position 0..7, in the order of oids, so fewer than eight
    // bindings cannot be read.
    if (nErrorStatus != 0 || pResponse->getVarBindCount() < 8)
        return FALSE;
    // A state outside its set, or a value of another type, is left empty:
    // unknown.
    CSnmp* pReply = pResponse.get();
    DHCP_relay_global_info info;
    info.strRelayState = CModuleBase::EnumText(pReply, 0, {1, 2});
    info.strHops = CModuleBase::RangeText(pReply, 1, 1, 16);
    // Each text is empty when its value is out of range or of another type; e.g. hops 17 or a
    // threshold of -1 reads as unknown.
    info.strThreshold = CModuleBase::RangeText(pReply, 2, 0, 65535);
    info.strOption82State = CModuleBase::EnumText(pReply, 3, {1, 2});
    info.strOption82Check = CModuleBase::EnumText(pReply, 4, {1, 2});
    info.strOption82Policy = CModuleBase::EnumText(pReply, 5, {1, 2, 3});
    info.strRemoteIdType = CModuleBase::EnumText(pReply, 6, {1, 2});
    info.bRemoteIdRead = CModuleBase::OctetValue(pReply, 7, info.strRemoteId);
    Notify(kNotifyGlobals, reinterpret_cast<LPARAM>(&info));
    return TRUE;
}

bool CDHCPBootpLogic::SetGlobals(const DHCP_relay_global_info& info, CWriteReport& report)
{
    // Every value goes in one SET PDU, and report.Send records how it ended.
    m_cSnmpSet.Open(SnmpPduSet);
    m_cSnmpSet.AddValue(kRelayState, SnmpValueInteger, info.strRelayState);
    m_cSnmpSet.AddValue(kRelayHops, SnmpValueInteger, info.strHops);
    m_cSnmpSet.AddValue(kRelayThreshold, SnmpValueInteger, info.strThreshold);
    m_cSnmpSet.AddValue(kOption82Check, SnmpValueInteger, info.strOption82Check);
    m_cSnmpSet.AddValue(kOption82Policy, SnmpValueInteger, info.strOption82Policy);
    m_cSnmpSet.AddValue(kRemoteIdType, SnmpValueInteger, info.strRemoteIdType);
    m_cSnmpSet.AddValueLen(kRemoteId, SnmpValueOctetString, info.strRemoteId.data(),
                           static_cast<int>(info.strRemoteId.size()));
    return report.Send(m_cSnmpSet, "the DHCP/BOOTP relay settings");
}

bool CDHCPBootpLogic::StartInterfaceWalk()
{
    m_cSnmpWalk.Open(SnmpPduGetNext);
    {
        // The reply call-back fills m_ServerBuilding on the walk's thread, so clearing it takes
        // the same lock.
        std::lock_guard lock(m_csWalk);
        m_ServerBuilding.clear();
    }
    m_cSnmpWalk.AddValue(kServerAddress, SnmpValueNull);
    m_cSnmpWalk.AddValue(kServerStatus, SnmpValueNull);
    // Each step asks GETNEXT of both columns; the walk continues in OnInterfaceReply.
    if (m_cSnmpWalk.StartAsync(&CDHCPBootpLogic::OnInterfaceReply, this, 0))
        return true;
    // No call-back will come, so the failed end is sent here, and the owner still hears the walk
    // end.
    FinishServerWalk(false);
    return false;
}

int CDHCPBootpLogic::OnInterfaceReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    // The reply is owned and freed here on every return path.
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CDHCPBootpLogic*>(pUserData);
    CCommonSNMP& session = pThis->m_cSnmpWalk;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != 0 || !pResponse) {
        {
            // A walk stopped for a new one ends unheard.
            std::lock_guard lock(pThis->m_csWalk);
            // Without this check, a stopped walk's end would end the walk that replaced it.
            if (!session.IsCurrent(nRequestID))
                return 0;
        }
        // Only the end-of-walk status counts as complete; any other status or a missing reply is a
        // failed walk.
        pThis->FinishServerWalk(nStatus == SnmpStatusEndOfWalk);
        session.SignalDone();
        return 0;
    }
    {
        std::lock_guard lock(pThis->m_csWalk);
        if (!session.IsCurrent(nRequestID))
            return 0; // stopped for a new walk, whose rows these are not
        const std::string strAddressRow = RelayRowIndex(session, pResponse.get(), 0);
        const std::string strStatusRow = RelayRowIndex(session, pResponse.get(), 1);
        // The two cells of one step may lie in different rows when a row lacks one of its cells.
        // Each cell is filed by its own index, so an address and its status meet in one entry
        // across steps. A row met only in the address column keeps an empty, unknown status.
        for (const std::string& strRow : {strAddressRow, strStatusRow}) {
            const std::string strAddress = ServerAddressOfIndex(strRow);
            if (strAddress.empty())
                continue;
            DHCP_relay_server_info& row = pThis->m_ServerBuilding[strRow];
            row.strInterface = "System";
            row.strServer = strAddress;
            if (strRow == strStatusRow)
                row.strRowStatus = CModuleBase::EnumText(pResponse.get(), 1, kRowStatuses);
        }
    }
    // The next step is asked outside the lock.
    if (!session.StartAsync(&CDHCPBootpLogic::OnInterfaceReply, pThis, 0))
        pThis->FinishServerWalk(false); // the next step cannot start: no call-back will come
    return 0;
}

void CDHCPBootpLogic::FinishServerWalk(bool bComplete)
{
    std::vector<DHCP_relay_server_info> rows;
    // The rows are copied under the lock, and the lock is not held while the window handles each
    // message. A failed walk sends no rows, only its end with 0.
    if (bComplete) {
        std::lock_guard lock(m_csWalk);
        for (const auto& [index, row] : m_ServerBuilding)
            rows.push_back(row);
    }
    for (DHCP_relay_server_info& row : rows)
        Notify(kNotifyServer, reinterpret_cast<LPARAM>(&row));
    Notify(kNotifyServerEnd, bComplete ? 1 : 0);
}

bool CDHCPBootpLogic::SetInterfaceServer(const std::string& strAddress, const std::string& strStatus,
                                         CWriteReport& report, const std::string& strWhat)
{
    // Once the report holds a failure, nothing more is sent. Add's active write is skipped when
    // its create-and-wait write failed.
    if (report.Failed())
        return false;
    m_cSnmpSet.Open(SnmpPduSet);
    m_cSnmpSet.AddValue(ServerRowStatusOid(strAddress), SnmpValueInteger, strStatus);
    return report.Send(m_cSnmpSet, strWhat);
}

bool CDHCPBootpLogic::ReadLocalRelay()
{
    m_cSnmpGet.Open(SnmpPduGet);
    m_cSnmpGet.AddValue(kLocalRelayGlobal, SnmpValueNull);
    std::unique_ptr<CSnmp> pGlobal;
    // An unanswered GET sends the null state and a failed end without starting the walk, so a
    // silent switch costs one time-out.
    if (m_cSnmpGet.send(pGlobal, 0) != 0 || !pGlobal) {
        // A switch that does not answer costs one time-out, not two.
        Notify(kNotifyLocalGlobal, 0);
        FinishLocalWalk(false);
        return false;
    }
    int nErrorStatus = 0;
    int nErrorIndex = 0;
    pGlobal->getError(&nErrorStatus, &nErrorIndex);
    // An error status is a failed read (null); a value outside its set is
    // unknown ("").
    const std::string strState = CModuleBase::EnumText(pGlobal.get(), 0, {1, 2});
    // Null means the read failed; a pointer to "" means the value is unknown. The string lives
    // until the function returns, which outlasts the synchronous send.
    Notify(kNotifyLocalGlobal, nErrorStatus != 0 ? 0 : reinterpret_cast<LPARAM>(strState.c_str()));

    m_cSnmpWalk.Open(SnmpPduGetNext);
    {
        std::lock_guard lock(m_csWalk);
        m_LocalBuilding.clear();
    }
    // The column order sets the binding positions 0..3 that OnLocalRelayReply's switch reads.
    for (const std::string& column : {kLocalRelayVid, kVlanName, kLocalRelayState, kVlanStatus})
        m_cSnmpWalk.AddValue(column, SnmpValueNull);
    if (m_cSnmpWalk.StartAsync(&CDHCPBootpLogic::OnLocalRelayReply, this, 0))
        return true;
    FinishLocalWalk(false);
    return false;
}

int CDHCPBootpLogic::OnLocalRelayReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CDHCPBootpLogic*>(pUserData);
    CCommonSNMP& session = pThis->m_cSnmpWalk;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != 0 || !pResponse) {
        {
            // A walk stopped for a new one ends unheard.
            std::lock_guard lock(pThis->m_csWalk);
            if (!session.IsCurrent(nRequestID))
                return 0;
        }
        pThis->FinishLocalWalk(nStatus == SnmpStatusEndOfWalk);
        session.SignalDone();
        return 0;
    }
    {
        std::lock_guard lock(pThis->m_csWalk);
        if (!session.IsCurrent(nRequestID))
            return 0; // stopped for a new walk, whose rows these are not
        for (int nBinding = 0; nBinding < 4; ++nBinding) {
            const int nVid = CUtils::RowVlanId(RelayRowIndex(session, pResponse.get(), nBinding));
            // A binding whose index gives an id of 0 is skipped.
            if (nVid == 0)
                continue;
            LocalRow& row = pThis->m_LocalBuilding[nVid];
            switch (nBinding) {
            case 0:
                // Bindings 0 and 2 mark a VLAN of the relay table, and bindings 1 and 3 mark one
                // of the VLAN table; a VLAN is listed only when the relay table has it.
                row.bInRelayTable = true;
                break;
            case 1:
                CModuleBase::OctetValue(pResponse.get(), 1, row.strVlanName);
                row.bInVlanTable = true;
                break;
            case 2:
                row.bInRelayTable = true;
                row.strState = CModuleBase::EnumText(pResponse.get(), 2, {1, 2});
                break;
            default:
                row.strVlanStatus = CModuleBase::EnumText(pResponse.get(), 3, kRowStatuses);
                row.bInVlanTable = true;
                break;
            }
        }
    }
    if (!session.StartAsync(&CDHCPBootpLogic::OnLocalRelayReply, pThis, 0))
        pThis->FinishLocalWalk(false); // the next step cannot start: no call-back will come
    return 0;
}

void CDHCPBootpLogic::FinishLocalWalk(bool bComplete)
{
    std::vector<DHCP_local_relay_info> rows;
    if (bComplete) {
        std::map<int, LocalRow> building;
        {
            std::lock_guard lock(m_csWalk);
            // Swapping empties the building map under the lock; the join GETs below then run
            // without the lock.
            building.swap(m_LocalBuilding);
        }
        for (auto& [nVid, row] : building) {
            if (!row.bInRelayTable)
                continue;
            // Example: VLAN 5 is in the relay table, but the walk gave no VLAN-table cell for it.
            // Name.5 and status.5 are asked for, and a noSuchName answer leaves VLAN 5 out of the
            // list.
            if (!row.bInVlanTable) {
                // Its VLAN-table entry was not among the walk's: one GET of the
                // two columns by its own id (a VLAN the table lacks has none).
                const std::string strVid = "." + std::to_string(nVid);
                m_cSnmpJoin.Open(SnmpPduGet);
                m_cSnmpJoin.AddValue(kVlanName + strVid, SnmpValueNull);
                m_cSnmpJoin.AddValue(kVlanStatus + strVid, SnmpValueNull);
                std::unique_ptr<CSnmp> pResponse;
                int nErrorStatus = 0;
                int nErrorIndex = 0;
                if (m_cSnmpJoin.send(pResponse, 0) != 0 || !pResponse) {
                    // Unanswered: the list is not whole, and a silent switch
                    // costs one time-out.
                    bComplete = false;
                    // Stopping at the first failed join keeps a silent switch to one time-out.
                    break;
                }
                pResponse->getError(&nErrorStatus, &nErrorIndex);
                if (nErrorStatus == 0) {
                    CModuleBase::OctetValue(pResponse.get(), 0, row.strVlanName);
                    row.strVlanStatus = CModuleBase::EnumText(pResponse.get(), 1, kRowStatuses);
                } else if (nErrorStatus == kNoSuchName) {
                    // The VLAN table has no such VLAN (one with a name cell
                    // would have been among the walk's rows): it is no row.
                    continue;
                } else {
                    bComplete = false;
                    break;
                }
            }
            // The record's fields are the VLAN id, VLAN name, relay state and VLAN row status;
            // empty texts stay unknown.
            rows.push_back({std::to_string(nVid), row.strVlanName, row.strState, row.strVlanStatus});
        }
        // A failed join drops the rows gathered so far, so a failed walk sends only its end, as
        // one that never completed.
        if (!bComplete)
            rows.clear();
    }
    for (DHCP_local_relay_info& row : rows)
        Notify(kNotifyLocalRow, reinterpret_cast<LPARAM>(&row));
    Notify(kNotifyLocalEnd, bComplete ? 1 : 0);
}

bool CDHCPBootpLogic::SetLocalRelayGlobal(const std::string& strState, CWriteReport& report)
{
    m_cSnmpSet.Open(SnmpPduSet);
    m_cSnmpSet.AddValue(kLocalRelayGlobal, SnmpValueInteger, strState);
    return report.Send(m_cSnmpSet, "the DHCP local relay state");
}

bool CDHCPBootpLogic::SetLocalRelayVlan(const std::string& strVid, const std::string& strState, CWriteReport& report)
{
    m_cSnmpSet.Open(SnmpPduSet);
    // The VLAN's instance is the state column followed by its id, e.g. "5" gives the column OID
    // plus ".5".
    m_cSnmpSet.AddValue(kLocalRelayState + "." + strVid, SnmpValueInteger, strState);
    return report.Send(m_cSnmpSet, "the DHCP local relay state of VLAN " + strVid);
}
