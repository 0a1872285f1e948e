/*
 * Checks a proposed set of trunk member ports against the switch's other per-port settings, then
 * writes the trunk's members and channel mode. Init sizes one zeroed slot per port in each array
 * and starts the reads: several GETs and GETNEXT walks at once, each on its own session, with each
 * reply stored under m_lock. SetSelection names the ports to judge; CheckTrunkMembers waits until
 * every read has ended, then runs the rules in a fixed order, and the first rule that fails sets
 * the message it shows. WriteTrunk sends the members and mode in one SET, and Close must stop
 * every session before the stored data goes.
 */
#include "features/ports_vlans/CTrunkValid.h"

#include "common/CModuleBase.h"
#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "common/Globals.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/system/Sleep.h"
#include "platform/system/UiThreadWait.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

// Identifiers below korvelEnterprise.10.76.19.1.
std::string SwitchOid(const std::string& relative)
{
    // Prefixes a relative identifier with the subtree: "8.1.3.1.2" becomes
    // KorvelOid("10.76.19.1.8.1.3.1.2"). Reads and writes both pass through here, so a SET
    // addresses the same column a walk reads.
    return KorvelOid("10.76.19.1." + relative);
}

// The column StoreTrunkRow reads as a port bitmap to mark trunked ports; WriteTrunk appends the
// trunk id to it to write that trunk's members.
const char* const kTrunkMembersRelOid = "8.1.3.1.2";
// The column walked beside the members; WriteTrunk writes it as an INTEGER in the same SET as the
// members.
const char* const kTrunkModeRelOid = "8.1.3.1.3";
// A scalar (instance .0) read by a plain synchronous GET in ReadDhcpScreeningPorts; its value is
// taken as a port bitmap.
const char* const kDhcpScreeningPorts = "14.7.1.0";

// Between "1:" + port list entries of the VLAN and ACL texts.
const char* const kEntryEnd = "%0A0A";

// Shown when the object was not initialised, when a read ended in anything but Done, or when a
// selected port lacks a cell in a column that some other port has.
const char* const kCheckImpossible =
    "Cannot check the ports for an aggregated link: the port settings could not be read from the switch.";

// An agent's error status for an object it does not have (SNMPv1).
constexpr int kNoSuchName = 2;
// A binding index beyond every response: the object the switch does not have.
constexpr int kMissingBinding = 1 << 20;

// Whether binding `index` holds no value: an object the switch does not
// have, or a cell its table lacks at the row.
bool NoValue(CSnmp& response, int index)
{
    // The sentinel is tested first, so it is never passed to HasValue as a real binding index.
    return index == kMissingBinding || !CModuleBase::HasValue(&response, index);
}

using CellType = CTrunkValid::CellType;

// A cell whose value must be an INTEGER within nLow..nHigh; ValueInt rejects the same number
// served under another type.
constexpr CellType Enumeration(long long nLow, long long nHigh)
{
    return {true, nLow, nHigh};
}
// A cell accepting any numeric type within nLow..nHigh.
constexpr CellType Number(long long nLow, long long nHigh)
{
    return {false, nLow, nHigh};
}
// Upper bound for open-ended counts and port numbers: the largest int, so every accepted text fits
// what std::atoi in ValueInt returns.
constexpr long long kAnyNumber = std::numeric_limits<int>::max();

// The cells of the reads that store numbers, in the order of their objects.
constexpr CellType kPortSettingsCells[] = {
    Enumeration(1, 7),                            // speed and duplex
    Number(0, 7),                                 // 802.1p default priority
    Number(1, 4094),                              // PVID
    Enumeration(1, 2),                            // port security
    Enumeration(1, 4),                            // media type
    Enumeration(1, 2),                            // loopback detection
    Number(0, kAnyNumber), Number(0, kAnyNumber), // the two rates of bandwidth control
};
// The first seven cells fill the seven slots of an m_Rstp row, the eighth the 802.1X column and
// the ninth the voice mode column; this order must match the identifiers in StartRstpWalk and the
// split in StoreRstpRow.
constexpr CellType kRstpCells[] = {
    Enumeration(0, 6),    // port state
    Number(0, 240),       // port priority
    Number(0, 200000000), // external path cost
    Enumeration(0, 6),    // edge port
    Enumeration(0, 6),    // restricted TCN
    Enumeration(0, 6),    // restricted role
    Enumeration(0, 6),    // point-to-point
    Enumeration(1, 3),    // 802.1X port control
    Enumeration(1, 3),    // voice VLAN port mode
};
// Column 0 goes to m_CameraVlanState and column 1 to m_pCameraVlanMode, in the order of
// StartSurveillanceWalk's identifiers.
constexpr CellType kSurveillanceCells[] = {
    Enumeration(1, 2), // auto detection
    Enumeration(1, 3), // membership
};
// Used for binding 0 of the mirror target read; binding 1 uses the port number cell below.
constexpr CellType kMirrorStateCell = Enumeration(1, 2);
constexpr CellType kPortNumberCell = Number(0, kAnyNumber);

// The value of binding `index` as its cell type reads it; 0 when it holds no
// value (an object the switch does not have). False for a value of another
// type or outside its range: the switch cannot mean it.
bool ValueInt(CSnmp& response, int index, CellType type, int& value)
{
    // Reset first, so a rejected value leaves 0 rather than a stale one.
    value = 0;
    // A missing object reads as 0 and still counts as read, so rules that test for 1 or 2 treat it
    // as off.
    if (NoValue(response, index))
        return true;
    // An empty text from these helpers is what this function treats as a value outside the cell's
    // type or range.
    std::string text = CModuleBase::RangeText(&response, index, type.nLow, type.nHigh);
    // An enumeration is an INTEGER: the same number served as a counter,
    // gauge or time is none of its values.
    if (type.bEnumeration && !text.empty())
        text = CModuleBase::EnumText(&response, index, {std::atoll(text.c_str())});
    // For example, the text "3" in the speed column gives 3 and true; an empty text gives 0 and
    // false, which Int turns into m_bUnreadable.
    value = std::atoi(text.c_str());
    return !text.empty();
}

// The port list of the port bitmap in binding `index`; empty when it holds
// no port or no value. False for a value that is no port bitmap with a bit
// for every port: no port reads as outside a set from it.
bool ValuePortList(CSnmp& response, int index, std::string& list)
{
    // The list is cleared first, so every early return leaves no stale ports.
    list.clear();
    // Only the sentinel counts as an empty answer here; any real binding must pass PortBitmapValue
    // or the value is rejected.
    if (index == kMissingBinding)
        return true;
    std::string bitmap;
    if (!CModuleBase::PortBitmapValue(&response, index, bitmap))
        return false;
    int count = 0;
    list = CUtils::PortBitmapToList(bitmap, count);
    // A count of 0 means the bitmap named no port; emptying the list lets callers simply test
    // empty().
    if (count == 0)
        list.clear();
    return true;
}

// Calls fn(port) for every item of a comma-separated port list, read with atoi.
template <class F> void ForEachListedPort(const std::string& list, F&& fn)
{
    // Trace "3,,5": fn(3) runs, the empty item between the commas is skipped, then fn(5) runs. The
    // test uses <= so the item after the last comma is reached; an empty list makes one pass that
    // calls nothing.
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        if (comma > start)
            fn(std::atoi(list.substr(start, comma - start).c_str()));
        start = comma + 1;
    }
}

// Per-port flags of a port list: ports outside 1..portCount are skipped.
std::vector<int> ListFlags(const std::string& list, int portCount)
{
    // Clamped at 0, so a negative count gives an empty vector instead of a huge size_t.
    std::vector<int> flags(static_cast<size_t>(std::max(portCount, 0)), 0);
    ForEachListedPort(list, [&](int port) {
        if (port >= 1 && port <= portCount)
            flags[static_cast<size_t>(port - 1)] = 1;
    });
    return flags;
}

// The port lists of a text of "1:" + port list + "%0A0A" entries.
std::vector<std::string> EntryLists(const std::string& entries)
{
    // Trace "1:1,2%0A0A1:5%0A0A": this gives {"1,2", "5"}. An entry with no colon yields an empty
    // list, which IsAllOrNone accepts.
    std::vector<std::string> lists;
    size_t start = 0;
    const size_t endLength = std::char_traits<char>::length(kEntryEnd);
    while (start < entries.size()) {
        size_t end = entries.find(kEntryEnd, start);
        if (end == std::string::npos)
            end = entries.size();
        const std::string entry = entries.substr(start, end - start);
        const size_t colon = entry.find(':');
        lists.push_back(colon == std::string::npos ? std::string() : entry.substr(colon + 1));
        // Skips the separator; after the last entry's separator, start equals the size and the
        // loop ends.
        start = end + endLength;
    }
    return lists;
}

int At(const std::vector<int>& values, int index)
{
    // Negative or out-of-range indices read as 0, so passing FirstSelectedWhere's -1 (no match)
    // yields 0, as CheckSpeedDuplex relies on.
    return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : 0;
}

} // namespace

// How each read runs: its session, its call-back, whether it walks a table,
// and what stores one reply.
struct CTrunkValid::ReadSpec
{
    // The session this read uses; a member pointer, so one static table serves every instance.
    CCommonSNMP CTrunkValid::*session;
    SnmpCallback pfnCallback;
    // A walk is restarted after each stored reply and ends well on end-of-walk; a GET ends after
    // its one reply.
    bool bWalk;
    // Runs under m_lock with the reply; it may set m_bUnreadable to fail the read.
    void (CTrunkValid::*store)(CSnmp&);
};

// Indexed by ReadId: each entry's position must match the index its OnReadReply instance carries.
// The entry with no call-back and no store belongs to a read that is sent synchronously and never
// goes through StartRead.
const CTrunkValid::ReadSpec CTrunkValid::kReads[kReadCount] = {
    {&CTrunkValid::m_cCommonSNMP, &OnReadReply<kReadGlobalStates>, false, &CTrunkValid::StoreGlobalStates},
    {&CTrunkValid::m_cCommonSNMPMirror, &OnReadReply<kReadMirrorSets>, false, &CTrunkValid::StoreMirrorSets},
    {&CTrunkValid::m_cCommonSNMPTableACL, &OnReadReply<kReadAcl>, true, &CTrunkValid::StoreAclRow},
    {&CTrunkValid::m_cCommonSNMPPoint, &OnReadReply<kReadMirrorTarget>, false, &CTrunkValid::StoreMirrorTarget},
    {&CTrunkValid::m_cCommonSNMPTableVlan, &OnReadReply<kReadVlan>, true, &CTrunkValid::StoreVlanRow},
    {&CTrunkValid::m_cCommonSNMPTableTrunk, &OnReadReply<kReadTrunk>, true, &CTrunkValid::StoreTrunkRow},
    {&CTrunkValid::m_cCommonSNMPTableStaticPor, &OnReadReply<kReadStaticFdb>, true, &CTrunkValid::StoreStaticFdbRow},
    {&CTrunkValid::m_cCommonSNMPTableGetVlanTrunk, &OnReadReply<kReadPortSettings>, true,
     &CTrunkValid::StorePortSettingsRow},
    {&CTrunkValid::m_cCommonSNMPTableArp, &OnReadReply<kReadArp>, true, &CTrunkValid::StoreArpRow},
    {&CTrunkValid::m_cCommonSNMPTableCamera, &OnReadReply<kReadSurveillance>, true, &CTrunkValid::StoreSurveillanceRow},
    {&CTrunkValid::m_cCommonSNMPTableRstp, &OnReadReply<kReadRstp>, true, &CTrunkValid::StoreRstpRow},
    {&CTrunkValid::m_cCommonSNMPDhcp, nullptr, false, nullptr},
};

CTrunkValid::CTrunkValid() = default;

// m_bClosed skips a second Close when the owner has already closed every session.
CTrunkValid::~CTrunkValid()
{
    // The data is destroyed before the sessions: stop every call-back first.
    if (!m_bClosed)
        Close();
}

bool CTrunkValid::Init()
{
    {
        std::lock_guard lock(m_lock);
        // Cleared first, so a failed Init leaves CheckTrunkMembers refusing every check.
        m_bInitialised = false;
        // Without a known port count, no array is sized and no read starts.
        if (g_nPortCount < 1)
            return false;
        try {
            // Taken once, so every array and every later range check use the same count even if
            // the global changes.
            m_nPortCount = g_nPortCount;
            const size_t count = static_cast<size_t>(m_nPortCount);
            for (std::vector<int>* array :
                 {&m_pInTrunk, &m_pListScratch, &m_pPvid, &m_pSpeed, &m_pPriority, &m_pPortSecurity, &m_pMediaType,
                  &m_pLbd, &m_pBandwidth1, &m_pBandwidth2, &m_p8021xControl, &m_pVoiceMode, &m_pDhcpScreening,
                  &m_CameraVlanState, &m_pCameraVlanMode})
                array->assign(count, 0);
            // m_Rstp always gets at least 52 rows, so it can hold more rows than the other arrays
            // have slots.
            m_Rstp.assign(std::max<size_t>(count, 52), std::array<int, 7>{});
            m_pStaticFdbPort.clear();
        } catch (const std::bad_alloc&) {
            // An allocation failure returns with m_bInitialised still false.
            return false;
        } catch (const std::length_error&) {
            return false;
        }
        m_bInitialised = true;
    }
    // Started after the lock is released: StartRead takes m_lock itself, and a std::mutex locked
    // twice by one thread deadlocks.
    StartReads();
    return true;
}

void CTrunkValid::ResetData()
{
    // The caller holds m_lock. Every value is zeroed in place, so the sizes set by Init stay.
    for (std::vector<int>* array : {&m_pInTrunk, &m_pListScratch, &m_pPvid, &m_pSpeed, &m_pPriority, &m_pPortSecurity,
                                    &m_pMediaType, &m_pLbd, &m_pBandwidth1, &m_pBandwidth2, &m_p8021xControl,
                                    &m_pVoiceMode, &m_pDhcpScreening, &m_CameraVlanState, &m_pCameraVlanMode})
        std::fill(array->begin(), array->end(), 0);
    std::fill(m_Rstp.begin(), m_Rstp.end(), std::array<int, 7>{});
    m_pStaticFdbPort.clear();
    // Emptied so SelectionCellsRead judges only cells from the new reads; ForEachPortCell resizes
    // the flags on the first row.
    for (std::vector<std::vector<bool>>& columns : m_cellsRead)
        columns.clear();
}

void CTrunkValid::StartReads()
{
    {
        std::lock_guard lock(m_lock);
        ResetData();
    }
    // Starts the walks and the port-settings read; that call sleeps half a second on the calling
    // thread before the last one.
    ReadPortSettings();
    ReadMirrorTarget();
    StartStaticFdbWalk();
    Get8021EnableState();
    // Runs last and synchronously: the calling thread blocks until the switch answers or the send
    // fails.
    ReadDhcpScreeningPorts();
}

void CTrunkValid::StartRead(ReadId id, int nType, const std::vector<std::string>& oids,
                            const std::function<void()>& clear)
{
    const ReadSpec& spec = kReads[id];
    CCommonSNMP& session = this->*spec.session;
    // Reopened sessions make the destructor's Close needed again.
    m_bClosed = false;
    {
        std::lock_guard lock(m_lock);
        // The read's own fields are cleared under the lock and before it is marked Running, so no
        // reply of the new read lands on old data.
        if (clear)
            clear();
        m_readStates[id] = ReadState::Running;
        // Restarts the idle clock that WaitForReads measures against.
        m_lastReply = std::chrono::steady_clock::now();
    }
    {
        std::lock_guard lock(m_lock);
        // Every column starts as present, so Binding maps column n to binding n until a noSuchName
        // marks one missing.
        m_readOids[id] = oids;
        m_readMissing[id].assign(oids.size(), false);
    }
    // Once a step fails, the && keeps the remaining AddValue calls from running.
    bool bReady = session.Open(nType);
    for (const std::string& oid : oids)
        bReady = bReady && session.AddValue(SwitchOid(oid), SnmpValueNull) == 0;
    // A read that cannot start ends as a failed one.
    if (!bReady || !session.StartAsync(spec.pfnCallback, this))
        EndRead(id, false);
}

// Ends the read with Done or Failed; it also runs for every reply that fails, so a failure always
// moves a Running read out of Running.
void CTrunkValid::EndRead(ReadId id, bool bSucceeded)
{
    std::lock_guard lock(m_lock);
    // Only a Running read changes, so a later EndRead cannot turn Failed into Done.
    if (m_readStates[id] == ReadState::Running)
        m_readStates[id] = bSucceeded ? ReadState::Done : ReadState::Failed;
    m_lastReply = std::chrono::steady_clock::now();
}

// One instance per read, so each C call-back knows its own kReads entry and ReadId.
template <int R> int CTrunkValid::OnReadReply(CSnmp* pResponse, int nRequestId, void* pUserData, int nStatus)
{
    // Owning the response here frees it on every return path.
    std::unique_ptr<CSnmp> response(pResponse);
    auto* self = static_cast<CTrunkValid*>(pUserData);
    const ReadSpec& spec = kReads[R];
    CCommonSNMP& session = self->*spec.session;
    if (!session.FindRequestID(nRequestId))
        return 0; // a reply to a request that was stopped
    int nError = 0;
    int nErrorIndex = 0;
    // The error status is read only when a response arrived, so nError stays 0 otherwise.
    if (nStatus == SnmpStatusOk && response)
        response->getError(&nError, &nErrorIndex);
    // An object the switch says it does not have is an answer: the read goes
    // on without it, and the rule that needs it does not apply.
    if (nStatus == SnmpStatusOk && response && nError == kNoSuchName && !spec.bWalk) {
        // Re-asks synchronously on this call-back's thread; the answer replaces the response, so
        // stores must map columns through Binding.
        response = self->ReadWithoutMissing(static_cast<ReadId>(R), nErrorIndex, nStatus);
        if (nStatus == SnmpStatusOk)
            nError = 0;
    }
    if (nStatus != SnmpStatusOk || !response || nError != 0) {
        // The end of a table ends a walk well; anything else fails the read.
        self->EndRead(static_cast<ReadId>(R), spec.bWalk && nStatus == SnmpStatusEndOfWalk);
        // Signalled on every ending path.
        session.SignalDone();
        return 0;
    }
    bool bUnreadable;
    {
        std::lock_guard lock(self->m_lock);
        // Reset before the store, since Int and PortList only ever set it.
        self->m_bUnreadable = false;
        (self->*spec.store)(*response);
        bUnreadable = self->m_bUnreadable;
        self->m_lastReply = std::chrono::steady_clock::now();
    }
    // A value the switch cannot mean fails the read: no rule judges by it.
    if (bUnreadable) {
        self->EndRead(static_cast<ReadId>(R), false);
        session.SignalDone();
        return 0;
    }
    if (spec.bWalk) {
        // Freed before the session is asked for the next step of the walk.
        response.reset();
        if (!session.StartAsync(spec.pfnCallback, self)) {
            self->EndRead(static_cast<ReadId>(R), false);
            session.SignalDone();
        }
    } else {
        self->EndRead(static_cast<ReadId>(R), true);
        session.SignalDone();
    }
    return 0;
}

// Trace with columns A, B, C: an error index of 2 is binding 1, which is column B, so B is marked
// missing and A, C are asked again. A second index of 2 is now binding 1 among A and C, which is
// column C, so A alone is asked.
std::unique_ptr<CSnmp> CTrunkValid::ReadWithoutMissing(ReadId id, int nErrorIndex, int& nStatus)
{
    // Each noSuchName names one object; the GET is asked again without it
    // until the switch answers the rest, or none is left.
    std::unique_ptr<CSnmp> response;
    for (;;) {
        std::vector<std::string> oids;
        {
            std::lock_guard lock(m_lock);
            // The agent's error index counts from 1, hence the -1. An index of 0, or one past the
            // bindings, gives -1 and fails the read.
            const int nColumn = BindingColumn(id, nErrorIndex - 1);
            if (nColumn < 0) {
                nStatus = SnmpStatusFailed;
                return nullptr;
            }
            m_readMissing[id][static_cast<size_t>(nColumn)] = true;
            for (size_t i = 0; i < m_readOids[id].size(); ++i)
                if (!m_readMissing[id][i])
                    oids.push_back(m_readOids[id][i]);
        }
        // Nothing of it is left: an empty answer.
        if (oids.empty()) {
            nStatus = SnmpStatusOk;
            // Every column is missing, so Binding returns kMissingBinding for each and the store
            // reads them all as absent.
            return std::make_unique<CSnmp>();
        }
        // A fresh local session sends this retry synchronously; the read's own session is not
        // used.
        CCommonSNMP session;
        bool bReady = session.Open(SnmpPduGet);
        for (const std::string& oid : oids)
            bReady = bReady && session.AddValue(SwitchOid(oid), SnmpValueNull) == 0;
        response.reset();
        nStatus = bReady ? session.send(response, 0) : SnmpStatusFailed;
        if (nStatus != SnmpStatusOk || !response) {
            nStatus = SnmpStatusFailed;
            return nullptr;
        }
        int nError = 0;
        response->getError(&nError, &nErrorIndex);
        if (nError == 0)
            return response;
        // Any error other than noSuchName fails the read; a further noSuchName loops again with
        // one more column dropped.
        if (nError != kNoSuchName) {
            nStatus = SnmpStatusFailed;
            return nullptr;
        }
    }
}

// Counts only present columns to find the one at position nBinding, the inverse of Binding.
int CTrunkValid::BindingColumn(ReadId id, int nBinding) const
{
    int nSeen = 0;
    for (size_t i = 0; i < m_readMissing[id].size(); ++i) {
        if (m_readMissing[id][i])
            continue;
        if (nSeen++ == nBinding)
            return static_cast<int>(i);
    }
    return -1;
}

// Counts the present columns before nColumn. For example, with missing flags {false, true, false},
// column 2 maps to binding 1 and column 1 maps to kMissingBinding.
int CTrunkValid::Binding(ReadId id, int nColumn) const
{
    const std::vector<bool>& missing = m_readMissing[id];
    // An out-of-range column is returned unchanged; a walk, which never records missing columns,
    // keeps binding equal to column.
    if (nColumn < 0 || static_cast<size_t>(nColumn) >= missing.size())
        return nColumn;
    if (missing[static_cast<size_t>(nColumn)])
        return kMissingBinding;
    return static_cast<int>(std::count(missing.begin(), missing.begin() + nColumn, false));
}

// --- The reads ---

void CTrunkValid::ReadPortSettings()
{
    StartTrunkWalk();
    StartVlanWalk();
    StartAclWalk();
    ReadMirrorPorts();
    StartArpSpoofingWalk();
    StartSurveillanceWalk();
    StartRstpWalk();
    Sleep(500);
    // Eight columns in the order of kPortSettingsCells and of the array in StorePortSettingsRow;
    // all three must change together.
    StartRead(kReadPortSettings, SnmpPduGetNext,
              {"1.13.1.2", "12.3.1.1.2", "7.7.1.1", "14.2.1.1.2", "1.13.1.7", "17.5.1.2", "13.1.2.1.2", "13.1.2.1.3"});
}

void CTrunkValid::StartTrunkWalk()
{
    // No clear step: m_pInTrunk is zeroed only by ResetData.
    StartRead(kReadTrunk, SnmpPduGetNext, {kTrunkMembersRelOid, kTrunkModeRelOid});
}

void CTrunkValid::StartVlanWalk()
{
    // The clear step runs under m_lock inside StartRead, before the read is marked Running.
    StartRead(kReadVlan, SnmpPduGetNext, {"7.6.1.2", "7.6.1.4"}, [this] {
        m_strVlanEgress.clear();
        m_strVlanUntagged.clear();
    });
}

void CTrunkValid::StartAclWalk()
{
    StartRead(kReadAcl, SnmpPduGetNext, {"15.2.1.1.10"}, [this] { m_strAclPorts.clear(); });
}

void CTrunkValid::ReadMirrorPorts()
{
    // Three scalars in one GET; StoreMirrorSets finds each through Binding, since a noSuchName may
    // drop one.
    StartRead(kReadMirrorSets, SnmpPduGet, {"18.3.0", "18.4.0", "9.2.0"}, [this] {
        m_strMirrorSourceA.clear();
        m_strMirrorSourceB.clear();
        m_strAutoLearnPorts.clear();
    });
}

void CTrunkValid::StartArpSpoofingWalk()
{
    StartRead(kReadArp, SnmpPduGetNext, {"14.3.1.1.3"}, [this] { m_strArpPorts.clear(); });
}

void CTrunkValid::StartSurveillanceWalk()
{
    // No clear step: the cells are zeroed by ResetData, and m_cellsRead is emptied there too.
    StartRead(kReadSurveillance, SnmpPduGetNext, {"26.1.5.1.2", "26.1.5.1.3"});
}

void CTrunkValid::StartRstpWalk()
{
    StartRead(
        kReadRstp, SnmpPduGetNext,
        {"6.2.1.4", "6.2.1.2", "6.2.1.5", "6.2.1.16", "6.2.1.18", "6.2.1.17", "6.2.1.14", "23.2.1.1.9", "21.1.6.1.2"});
}

void CTrunkValid::ReadMirrorTarget()
{
    // Zeroed so a failed read leaves the mirror state off and CheckMirrorTarget passing.
    StartRead(kReadMirrorTarget, SnmpPduGet, {"18.1.0", "18.2.0"}, [this] {
        m_iMirrorState = 0;
        m_iMirrorTarget = 0;
    });
}

void CTrunkValid::StartStaticFdbWalk()
{
    // Emptied here, since StoreStaticFdbRow only appends.
    StartRead(kReadStaticFdb, SnmpPduGetNext, {"9.3.1.3"}, [this] { m_pStaticFdbPort.clear(); });
}

void CTrunkValid::Get8021EnableState()
{
    OutputDebugString("\n******Get8021EnableStateGet8021EnableState*******\n");
    // The order of these three identifiers is the column order StoreGlobalStates passes to
    // GlobalState.
    StartRead(kReadGlobalStates, SnmpPduGet, {"11.2.1.0", "6.1.1.0", "26.1.1.0"});
}

void CTrunkValid::ReadDhcpScreeningPorts()
{
    // This read bypasses StartRead, so it sets the closed flag and its state itself.
    m_bClosed = false;
    {
        std::lock_guard lock(m_lock);
        m_readStates[kReadDhcp] = ReadState::Running;
    }
    std::unique_ptr<CSnmp> response;
    int nStatus = SnmpStatusFailed;
    if (m_cCommonSNMPDhcp.Open(SnmpPduGet) &&
        m_cCommonSNMPDhcp.AddValue(SwitchOid(kDhcpScreeningPorts), SnmpValueNull) == 0)
        nStatus = m_cCommonSNMPDhcp.send(response, 0);
    int nError = 0;
    int nErrorIndex = 0;
    if (nStatus == SnmpStatusOk && response)
        response->getError(&nError, &nErrorIndex);
    // A switch without screening has no port in it.
    bool bSucceeded = nStatus == SnmpStatusOk && response && (nError == 0 || nError == kNoSuchName);
    // An error response is dropped, so the noSuchName case stores nothing.
    if (nError != 0)
        response.reset();
    std::string list;
    // A value that is not a port bitmap fails the read instead of being judged.
    if (bSucceeded && response && !ValuePortList(*response, 0, list))
        bSucceeded = false;
    if (bSucceeded && !list.empty()) {
        std::lock_guard lock(m_lock);
        // Writes under m_lock, since walk call-backs may be storing at the same time.
        ForEachListedPort(list, [&](int port) {
            if (port >= 1 && port <= m_nPortCount)
                m_pDhcpScreening[static_cast<size_t>(port - 1)] = 1;
        });
    }
    EndRead(kReadDhcp, bSucceeded);
}

// --- Storing replies (under m_lock) ---

void CTrunkValid::MarkTrunkPorts(const std::string& strList)
{
    // Rows accumulate: each walk row adds its members, and ports outside 1..m_nPortCount are
    // ignored.
    ForEachListedPort(strList, [&](int port) {
        if (port >= 1 && port <= m_nPortCount)
            m_pInTrunk[static_cast<size_t>(port - 1)] = 1;
    });
}

std::string CTrunkValid::PortList(CSnmp& response, int nIndex)
{
    std::string list;
    // A rejected value flags the whole reply, and OnReadReply then fails the read.
    if (!ValuePortList(response, nIndex, list))
        m_bUnreadable = true;
    return list;
}

int CTrunkValid::Int(CSnmp& response, int nIndex, const CellType& type)
{
    int value = 0;
    if (!ValueInt(response, nIndex, type, value))
        m_bUnreadable = true;
    return value;
}

// Trace: column "8.1.3.1.2" and a reply OID ending ".8.1.3.1.2.3" give "3". An OID outside the
// column's prefix, or a bad binding, gives "".
std::string CTrunkValid::RowIndex(CSnmp& response, ReadId id, int nBinding) const
{
    char* pszOid = nullptr;
    if (nBinding < 0 || static_cast<size_t>(nBinding) >= m_readOids[id].size() ||
        response.getOid(nBinding, &pszOid) != 0 || pszOid == nullptr)
        return std::string();
    const std::string strColumn = SwitchOid(m_readOids[id][static_cast<size_t>(nBinding)]) + ".";
    const std::string strOid = pszOid;
    return strOid.rfind(strColumn, 0) == 0 ? strOid.substr(strColumn.size()) : std::string();
}

void CTrunkValid::StoreTrunkRow(CSnmp& response)
{
    // A row of a trunk the table cannot have names no trunk's members.
    if (CUtils::RowTrunkId(RowIndex(response, kReadTrunk, 0)) == 0) {
        m_bUnreadable = true;
        return;
    }
    const std::string list = PortList(response, 0);
    if (!list.empty())
        MarkTrunkPorts(list);
}

void CTrunkValid::StoreVlanRow(CSnmp& response)
{
    const std::string egress = PortList(response, 0);
    // Each row adds one "1:" + list + separator entry; empty lists are skipped, so EntryLists
    // never holds an entry for a row without ports.
    if (!egress.empty())
        m_strVlanEgress += "1:" + egress + kEntryEnd;
    const std::string untagged = PortList(response, 1);
    if (!untagged.empty())
        m_strVlanUntagged += "1:" + untagged + kEntryEnd;
}

void CTrunkValid::StoreAclRow(CSnmp& response)
{
    const std::string list = PortList(response, 0);
    if (!list.empty())
        m_strAclPorts += "1:" + list + kEntryEnd;
}

void CTrunkValid::StoreMirrorSets(CSnmp& response)
{
    // The two source lists are kept only when they hold ports.
    const std::string sourceA = PortList(response, Binding(kReadMirrorSets, 0));
    if (!sourceA.empty())
        m_strMirrorSourceA = sourceA;
    const std::string sourceB = PortList(response, Binding(kReadMirrorSets, 1));
    if (!sourceB.empty())
        m_strMirrorSourceB = sourceB;
    // Set even when empty: an absent object leaves no ports, and CheckAutoLearning then refuses
    // every selection.
    m_strAutoLearnPorts = PortList(response, Binding(kReadMirrorSets, 2));
}

void CTrunkValid::StoreArpRow(CSnmp& response)
{
    // Every entry is judged, not only the last one the walk read.
    const std::string list = PortList(response, 0);
    if (!list.empty())
        m_strArpPorts += "1:" + list + kEntryEnd;
}

template <size_t N, class F>
void CTrunkValid::ForEachPortCell(CSnmp& response, ReadId id, const CellType (&types)[N], F&& store)
{
    // Each cell lands at the port of its own index: a table with a hole, or
    // a row of a port the switch does not have, shifts no other port. A cell
    // the row lacks stays unread.
    std::vector<std::vector<bool>>& read = m_cellsRead[id];
    // The first row sizes the flags, N columns by port count; ResetData emptied them, so each new
    // read starts unread.
    if (read.size() != N)
        read.assign(N, std::vector<bool>(static_cast<size_t>(m_nPortCount), false));
    for (int column = 0; column < static_cast<int>(N); ++column) {
        // Each column finds its port from its own OID index, since a GETNEXT row can return cells
        // of different rows.
        const int nPort = CUtils::RowPort(RowIndex(response, id, column));
        if (nPort < 1 || nPort > m_nPortCount || NoValue(response, column))
            continue;
        const size_t nIndex = static_cast<size_t>(nPort - 1);
        read[static_cast<size_t>(column)][nIndex] = true;
        // The store receives a zero-based port index.
        store(nIndex, column, Int(response, column, types[column]));
    }
}

// Trace: if a column has flags {true, false} and port 2 is selected, the check fails; if no port
// has a cell in that column, the column is skipped.
bool CTrunkValid::SelectionCellsRead() const
{
    for (const std::vector<std::vector<bool>>& columns : m_cellsRead)
        for (const std::vector<bool>& ports : columns) {
            // A column no port has is one the switch lacks: its rule does not apply.
            if (std::find(ports.begin(), ports.end(), true) == ports.end())
                continue;
            // Any selected port without a cell in a column some port has counts as unread.
            if (FirstSelectedWhere([&](int i) { return !ports[static_cast<size_t>(i)]; }) >= 0)
                return false;
        }
    return true;
}

void CTrunkValid::StoreSurveillanceRow(CSnmp& response)
{
    ForEachPortCell(response, kReadSurveillance, kSurveillanceCells, [&](size_t port, int column, int value) {
        (column == 0 ? m_CameraVlanState : m_pCameraVlanMode)[port] = value;
    });
}

void CTrunkValid::StoreRstpRow(CSnmp& response)
{
    ForEachPortCell(response, kReadRstp, kRstpCells, [&](size_t port, int column, int value) {
        // Columns 0 to 6 fill the m_Rstp row; 7 and 8 go to the 802.1X and voice arrays.
        if (column < 7)
            m_Rstp[port][static_cast<size_t>(column)] = value;
        else
            (column == 7 ? m_p8021xControl : m_pVoiceMode)[port] = value;
    });
}

void CTrunkValid::StorePortSettingsRow(CSnmp& response)
{
    // The order must match the identifiers of kReadPortSettings and kPortSettingsCells.
    std::vector<int>* const columns[] = {&m_pSpeed,     &m_pPriority, &m_pPvid,       &m_pPortSecurity,
                                         &m_pMediaType, &m_pLbd,      &m_pBandwidth1, &m_pBandwidth2};
    ForEachPortCell(response, kReadPortSettings, kPortSettingsCells,
                    [&](size_t port, int column, int value) { (*columns[column])[port] = value; });
}

void CTrunkValid::StoreMirrorTarget(CSnmp& response)
{
    // Both go through Binding, since the GET may have dropped either object.
    m_iMirrorState = Int(response, Binding(kReadMirrorTarget, 0), kMirrorStateCell);
    m_iMirrorTarget = Int(response, Binding(kReadMirrorTarget, 1), kPortNumberCell);
}

void CTrunkValid::StoreStaticFdbRow(CSnmp& response)
{
    // Every entry counts, also those beyond the port count.
    m_pStaticFdbPort.push_back(Int(response, 0, kPortNumberCell));
}

int CTrunkValid::GlobalState(CSnmp& response, int nColumn)
{
    // A state the switch does not have is off; one it cannot mean is unread.
    const int nBinding = Binding(kReadGlobalStates, nColumn);
    // An absent object reads as 2, which every rule treats as not enabled.
    if (NoValue(response, nBinding))
        return 2;
    // Only 1 or 2 are accepted; anything else flags the reply and the function returns 2.
    const std::string strState = CModuleBase::EnumText(&response, nBinding, {1, 2});
    if (strState.empty())
        m_bUnreadable = true;
    return strState == "1" ? 1 : 2;
}

void CTrunkValid::StoreGlobalStates(CSnmp& response)
{
    m_i8021xEnable = GlobalState(response, 0);
    m_iRstpEnable = GlobalState(response, 1);
    m_iCameraVlanEnable = GlobalState(response, 2);
}

// --- Judging ---

void CTrunkValid::SetSelection(const std::vector<int>* pSelected, const std::string& strTrunkMembers)
{
    // The pointer is kept, not the vector: it must outlive CheckTrunkMembers. Slot i is port i +
    // 1, and any nonzero value selects it.
    m_pSelected = pSelected;
    m_strTrunkMembers = strTrunkMembers;
}

bool CTrunkValid::WaitForReads()
{
    // A negative or non-numeric timeout reads as 0.
    const int nDefaultTimeout = std::max(std::atoi(g_strTimeout.c_str()), 0);
    // For example, a timeout of "3000" waits up to 4000 ms after the last reply before a stalled
    // read stops the wait.
    const auto bound = std::chrono::milliseconds(nDefaultTimeout + 1000);
    ui_wait::WaitServingUi(
        [&] {
            std::lock_guard lock(m_lock);
            const bool bRunning = std::any_of(m_readStates.begin(), m_readStates.end(),
                                              [](ReadState state) { return state == ReadState::Running; });
            // Ends when no read runs, or when none has replied within the bound; a stalled read
            // stays Running.
            return !bRunning || std::chrono::steady_clock::now() - m_lastReply > bound;
        },
        INFINITE);
    std::lock_guard lock(m_lock);
    // True only when every read ended Done; a stalled or failed read makes the check impossible.
    return std::all_of(m_readStates.begin(), m_readStates.end(),
                       [](ReadState state) { return state == ReadState::Done; });
}

bool CTrunkValid::CheckTrunkMembers()
{
    bool bInitialised;
    {
        std::lock_guard lock(m_lock);
        bInitialised = m_bInitialised;
    }
    if (!bInitialised || !WaitForReads()) {
        AfxMessageBox(kCheckImpossible, MB_OK);
        return false;
    }
    bool bCellsRead;
    bool bPassed;
    {
        std::lock_guard lock(m_lock);
        bCellsRead = SelectionCellsRead();
        // && stops at the first failing rule, whose Refuse has already set the message shown
        // below.
        bPassed = bCellsRead && CheckOtherTrunk() && CheckSpeedDuplex() && CheckDhcpScreening() && Check8021X() &&
                  CheckVlanMembership() && CheckAutoLearning() && CheckPortSettings() && CheckMirrorPorts() &&
                  CheckMirrorTarget() && CheckArpSpoofing() && CheckRateControl();
    }
    if (!bCellsRead) {
        AfxMessageBox(kCheckImpossible, MB_OK);
        return false;
    }
    if (bPassed) {
        // The spanning-tree rule reads the global states again; the rules
        // that follow judge by that read once it has ended, never by the
        // states it is about to replace, and not at all when it failed.
        Get8021EnableState();
        if (!WaitForReads()) {
            AfxMessageBox(kCheckImpossible, MB_OK);
            return false;
        }
        std::lock_guard lock(m_lock);
        bPassed = CheckRstp() && CheckVoiceVlan() && CheckStaticFdb() && CheckAcl() && CheckSurveillanceVlan();
    }
    if (!bPassed)
        AfxMessageBox(m_strRefusal, MB_OK);
    return bPassed;
}

bool CTrunkValid::IsSelected(int nIndex) const
{
    // No selection selects nothing, so every rule passes on an empty selection.
    return m_pSelected != nullptr && At(*m_pSelected, nIndex) != 0;
}

template <class F> int CTrunkValid::FirstSelectedWhere(F&& test) const
{
    // Returns the lowest selected index where the test holds, or -1.
    for (int i = 0; i < m_nPortCount; ++i)
        if (IsSelected(i) && test(i))
            return i;
    return -1;
}

template <class F> bool CTrunkValid::SplitsSelection(F&& inside) const
{
    // True only when the selection has ports on both sides of the set.
    return FirstSelectedWhere(inside) >= 0 && FirstSelectedWhere([&](int i) { return !inside(i); }) >= 0;
}

bool CTrunkValid::Refuse(const std::string& strMessage)
{
    // Keeps the message of the rule that failed for CheckTrunkMembers to show.
    m_strRefusal = strMessage;
    return false;
}

bool CTrunkValid::IsAllOrNone(const std::string& strList)
{
    // An empty list names no port, so no selection is split by it.
    if (strList.empty())
        return true;
    // A shared scratch array: the caller holds m_lock, which keeps concurrent checks from
    // overwriting it.
    std::fill(m_pListScratch.begin(), m_pListScratch.end(), 0);
    ForEachListedPort(strList, [&](int port) {
        if (port >= 1 && port <= m_nPortCount)
            m_pListScratch[static_cast<size_t>(port - 1)] = 1;
    });
    return !SplitsSelection([&](int i) { return At(m_pListScratch, i) != 0; });
}

bool CTrunkValid::EveryEntryAllOrNone(const std::string& strEntries)
{
    for (const std::string& list : EntryLists(strEntries))
        if (!IsAllOrNone(list))
            return false;
    return true;
}

// Trace: selected values 0, 3, 4: the 0 leaves the reference unset, 3 becomes it, and 4 disagrees,
// so false. Values 3, 0 give false, since a 0 after the reference disagrees.
bool CTrunkValid::AgreesFromFirstNonZero(const std::vector<int>& values) const
{
    int nReference = 0;
    for (int i = 0; i < m_nPortCount; ++i) {
        if (!IsSelected(i))
            continue;
        if (nReference == 0) {
            nReference = At(values, i);
            continue;
        }
        if (At(values, i) != nReference)
            return false;
    }
    return true;
}

bool CTrunkValid::CheckOtherTrunk()
{
    // Ports already members of the trunk being edited pass, even though the trunk walk marked
    // them.
    const std::vector<int> own = ListFlags(m_strTrunkMembers, m_nPortCount);
    if (FirstSelectedWhere([&](int i) { return At(m_pInTrunk, i) != 0 && At(own, i) == 0; }) >= 0)
        return Refuse("Cannot add the port as it is a member of another aggregated link !");
    return true;
}

bool CTrunkValid::CheckSpeedDuplex()
{
    // Judged on the first selected port with a nonzero speed; with none, At(-1) gives 0 and this
    // test passes.
    const int nReference = At(m_pSpeed, FirstSelectedWhere([&](int i) { return At(m_pSpeed, i) != 0; }));
    if (nReference == 3 || nReference == 5)
        return Refuse("Cannot add a port in half-duplex mode to an aggregated link.");
    if (!AgreesFromFirstNonZero(m_pSpeed))
        return Refuse("Cannot add ports of different speed to an aggregated link.");
    return true;
}

bool CTrunkValid::CheckDhcpScreening()
{
    // Splits on the value 1 only, so a mix of 0 and other values counts as one side.
    if (SplitsSelection([&](int i) { return At(m_pDhcpScreening, i) == 1; }))
        return Refuse("Cannot add ports with different DHCP Server Screening Port Settings to an aggregated link.");
    return true;
}

bool CTrunkValid::Check8021X()
{
    // Only with the global 802.1X state at 1; otherwise the port controls are not judged.
    if (m_i8021xEnable != 1)
        return true;
    const int nControl =
        At(m_p8021xControl,
           FirstSelectedWhere([&](int i) { return At(m_p8021xControl, i) == 1 || At(m_p8021xControl, i) == 2; }));
    if (nControl == 2)
        return Refuse("Cannot add the 802.1X-enabled port to an aggregated link.");
    if (nControl == 1)
        return Refuse("Setting the Channel Mode Fail.");
    return true;
}

bool CTrunkValid::CheckVlanMembership()
{
    if (!EveryEntryAllOrNone(m_strVlanEgress) || !EveryEntryAllOrNone(m_strVlanUntagged))
        return Refuse("Cannot add ports with different VLAN configurations to an aggregated link !");
    return true;
}

bool CTrunkValid::CheckAutoLearning()
{
    // An empty auto-learn list refuses any selection, including when the object was absent.
    const std::string message = "Cannot add a Auto-learn disabled port to an aggregated link.";
    if (m_strAutoLearnPorts.empty())
        return Refuse(message);
    const std::vector<int> learning = ListFlags(m_strAutoLearnPorts, m_nPortCount);
    if (FirstSelectedWhere([&](int i) { return At(learning, i) == 0; }) >= 0)
        return Refuse(message);
    return true;
}

bool CTrunkValid::CheckPortSettings()
{
    if (!AgreesFromFirstNonZero(m_pPriority))
        return Refuse("Cannot add ports with different 802.1p default priorities to an aggregated link.");
    if (!AgreesFromFirstNonZero(m_pPvid))
        return Refuse("Cannot add ports with different PVIDs to an aggregated link.");
    if (FirstSelectedWhere([&](int i) { return At(m_pPortSecurity, i) == 1; }) >= 0)
        return Refuse("Cannot add a port-security anabled port to an aggregated link.");
    if (FirstSelectedWhere([&](int i) { return At(m_pLbd, i) == 1; }) >= 0)
        return Refuse("Cannot add a LBD-enabled port to an aggregated link.");
    return true;
}

bool CTrunkValid::CheckMirrorPorts()
{
    if (!IsAllOrNone(m_strMirrorSourceA) || !IsAllOrNone(m_strMirrorSourceB))
        return Refuse("Cannot add ports of Port Mirror enable ports to an aggregated link.");
    return true;
}

bool CTrunkValid::CheckMirrorTarget()
{
    // The target is a 1-based port number; out of range, or with the mirror state not 1, it
    // selects nothing.
    if (m_iMirrorState == 1 && m_iMirrorTarget >= 1 && m_iMirrorTarget <= m_nPortCount &&
        IsSelected(m_iMirrorTarget - 1))
        return Refuse("Cannot add a mirror port to an aggregated link.");
    return true;
}

bool CTrunkValid::CheckArpSpoofing()
{
    if (!EveryEntryAllOrNone(m_strArpPorts))
        return Refuse("Cannot add ports of ARP Spoofing Prevent enable ports to an aggregated link.");
    return true;
}

bool CTrunkValid::CheckRateControl()
{
    // Compares both rates of each selected port with the first selected port; zeros count as
    // values here.
    int nFirst = -1;
    for (int i = 0; i < m_nPortCount; ++i) {
        if (!IsSelected(i))
            continue;
        if (nFirst < 0) {
            nFirst = i;
            continue;
        }
        if (At(m_pBandwidth1, i) != At(m_pBandwidth1, nFirst) || At(m_pBandwidth2, i) != At(m_pBandwidth2, nFirst))
            return Refuse("Cannot add ports with different rate control configurations to an aggregated link.");
    }
    return true;
}

bool CTrunkValid::CheckRstp()
{
    OutputDebugString(std::string(23, 'A'));
    DebugTrace("m_iRstpEnable =  %d ", m_iRstpEnable);
    // The state judged is the one from the second global-states read that CheckTrunkMembers waited
    // for.
    if (m_iRstpEnable != 1)
        return true;
    int nFirst = -1;
    for (int i = 0; i < m_nPortCount; ++i) {
        if (!IsSelected(i))
            continue;
        if (nFirst < 0) {
            nFirst = i;
            continue;
        }
        // All seven RSTP values of each selected port must equal those of the first selected port.
        if (m_Rstp[static_cast<size_t>(i)] != m_Rstp[static_cast<size_t>(nFirst)]) {
            OutputDebugString(std::string(21, '!'));
            return Refuse("Cannot add a port with different RSTP port setting to an aggregated link. ");
        }
    }
    return true;
}

bool CTrunkValid::CheckVoiceVlan()
{
    // Only the value 1 refuses; other voice modes pass.
    if (FirstSelectedWhere([&](int i) { return At(m_pVoiceMode, i) == 1; }) >= 0)
        return Refuse("Cannot add a port in Voice Vlan Auto mode to an aggregated link.");
    return true;
}

bool CTrunkValid::CheckStaticFdb()
{
    const auto isEntryPort = [&](int i) {
        // Static entry ports are 1-based, hence i + 1.
        return std::find(m_pStaticFdbPort.begin(), m_pStaticFdbPort.end(), i + 1) != m_pStaticFdbPort.end();
    };
    // Any selected port that is the port of any static entry refuses the selection.
    if (FirstSelectedWhere(isEntryPort) >= 0)
        return Refuse("Cannot add ports with different FDB-destination-hit configurations to an aggregated link.");
    return true;
}

bool CTrunkValid::CheckAcl()
{
    if (!EveryEntryAllOrNone(m_strAclPorts))
        return Refuse("Cannot add an ACL enabled port to an aggregated link.");
    return true;
}

bool CTrunkValid::CheckSurveillanceVlan()
{
    // Only with the global surveillance state at 1.
    if (m_iCameraVlanEnable != 1)
        return true;
    // Per port, auto detection is judged before dynamic membership.
    const int nPort =
        FirstSelectedWhere([&](int i) { return At(m_CameraVlanState, i) == 1 || At(m_pCameraVlanMode, i) == 2; });
    // No selected port in either mode passes.
    if (nPort < 0)
        return true;
    if (At(m_CameraVlanState, nPort) == 1)
        return Refuse("Cannot add a port in  Auto Surveillance VLAN Auto mode to an aggregated link");
    return Refuse("Cannot add a port in Auto Surveillance Vlan Auto dynamic mode to an aggregated link");
}

// --- Writing and closing ---

int CTrunkValid::WriteTrunk(const std::string& strMode, const std::string& strMask, const std::string& strTrunkId,
                            CWriteReport& report)
{
    // Two hex digits per octet: "FF00" gives 2 octets, and an odd trailing digit is dropped.
    const int n = static_cast<int>(strMask.size() / 2);
    if (n < 1) {
        // A mask shorter than two digits sends nothing and returns 0.
        AfxMessageBox("Parameter Error !", MB_OK);
        return 0;
    }
    std::vector<BYTE> octets;
    CUtils::HexToByteValues(strMask, octets, n);
    // A failed open is reported through the report object and returns 0, with nothing sent.
    if (!m_cCommonSNMPSet.Open(SnmpPduSet)) {
        report.Silent("the members of trunk " + strTrunkId);
        return 0;
    }
    // The trunk id is the row index of both columns, so both objects address the same row.
    m_cCommonSNMPSet.AddValueLen(SwitchOid(kTrunkMembersRelOid) + "." + strTrunkId, SnmpValueOctetString, octets.data(),
                                 n);
    m_cCommonSNMPSet.AddValue(SwitchOid(kTrunkModeRelOid) + "." + strTrunkId, SnmpValueInteger, strMode);
    // Returns 1 only when the report says the SET succeeded.
    return report.Send(m_cCommonSNMPSet, "the members of trunk " + strTrunkId) ? 1 : 0;
}

void CTrunkValid::Close()
{
    struct Step
    {
        CCommonSNMP CTrunkValid::*session;
        const char* name;
        bool bTraced;
    };
    // Lists every session, including the write session; bTraced only decides whether a debug line
    // follows its Close.
    static const Step steps[] = {
        {&CTrunkValid::m_cCommonSNMP, "m_cCommonSNMP", true},
        {&CTrunkValid::m_cCommonSNMPSet, "m_cCommonSNMPSet", true},
        {&CTrunkValid::m_cCommonSNMPMirror, "m_cCommonSNMPMirror", true},
        {&CTrunkValid::m_cCommonSNMPTableACL, "m_cCommonSNMPTableACL", true},
        {&CTrunkValid::m_cCommonSNMPPoint, "m_cCommonSNMPPoint", true},
        {&CTrunkValid::m_cCommonSNMPTableVlan, "m_cCommonSNMPTableVlan", true},
        {&CTrunkValid::m_cCommonSNMPTableTrunk, "m_cCommonSNMPTableTrunk", true},
        {&CTrunkValid::m_cCommonSNMPTableStaticPor, "m_cCommonSNMPTableStaticPor", true},
        {&CTrunkValid::m_cCommonSNMPDhcp, "m_cCommonSNMPDhcp", false},
        {&CTrunkValid::m_cCommonSNMPTableGetVlanTrunk, "m_cCommonSNMPTableGetVlanTrunk", true},
        {&CTrunkValid::m_cCommonSNMPTableArp, "m_cCommonSNMPTableArp", false},
        {&CTrunkValid::m_cCommonSNMPTableCamera, "m_cCommonSNMPTableCamera", false},
        {&CTrunkValid::m_cCommonSNMPTableRstp, "m_cCommonSNMPTableRstp", false},
    };
    // Set first, so the destructor does not close the sessions again.
    m_bClosed = true;
    for (const Step& step : steps) {
        (this->*step.session).Close();
        if (step.bTraced)
            OutputDebugString(std::string(18, '=') + step.name + ".Close" + std::string(15, '='));
    }
}
