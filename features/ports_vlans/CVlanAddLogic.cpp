/*
 * Checks a new VLAN's id and member ports, turns a VLAN record's comma-separated port lists into
 * per-port flags, and writes a VLAN to the switch as separate SETs. The write steps are
 * SetRowStatusBegin (row status 5 to create, 2 to destroy), SetPortColumn (one port mask per
 * column) and SetNameAndActivate (name, then row status 1). Each step returns SendWrite's status,
 * and Took turns that status into an entry in a CWriteReport. Init keeps the owner window and
 * starts the trunk walk. Close shuts all three sessions.
 */
#include "features/ports_vlans/CVlanAddLogic.h"

#include "common/CCodeConvert.h"
#include "common/CUtils.h"
#include "common/VlanTableOids.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/DebugTrace.h"
#include "platform/system/Sleep.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The forbidden-port column, which SetPortColumn picks for kind 2.
const std::string kVlanForbiddenColumn = KorvelOid("10.76.19.1.7.6.1.3");

// CheckVid refuses any id outside this range, e.g. 1 or 4095.
constexpr int kMinVid = 2;
constexpr int kMaxVid = 4094;

// Sends the prepared request: 0 when the switch took it, -1 without a reply,
// else the agent's error status.
int SendWrite(CCommonSNMP& session)
{
    std::unique_ptr<CSnmp> pResponse;
    // A failed send and a send with no response object both count as no reply.
    if (session.send(pResponse, 0) != 0 || !pResponse)
        return -1;
    int nErrorStatus = 0;
    int nErrorIndex = 0;
    pResponse->getError(&nErrorStatus, &nErrorIndex);
    return nErrorStatus;
}

// Sets flags[p - 1] for the first nCount ports of the list that name an entry.
void SetListedPorts(const std::string& strList, int nCount, std::vector<int>& flags)
{
    // nRead counts every item, including ones that are not valid ports. With list "3,abc,70" and
    // nCount 2, only port 3 is flagged: "abc" parses to 0 and fails the range check, and 70 is
    // never reached.
    int nRead = 0;
    for (const std::string& item : CVlanAddLogic::ListItems(strList)) {
        if (nRead++ >= nCount)
            break;
        const int nPort = std::atoi(item.c_str());
        if (nPort >= 1 && nPort <= static_cast<int>(flags.size()))
            flags[static_cast<size_t>(nPort - 1)] = 1;
    }
}

} // namespace

CVlanAddLogic::CVlanAddLogic() = default;

CVlanAddLogic::~CVlanAddLogic() = default;

int CVlanAddLogic::Init(HWND hOwner)
{
    SetHwnd(hOwner);
    StartTrunkWalk();
    return 1;
}

// The returned pointer points into *pList and stays valid only while that list is unchanged.
const VLAN_entry_info* CVlanAddLogic::FindVlan(const VLAN_entry_list* pList, int nVid)
{
    if (pList == nullptr)
        return nullptr;
    for (const VLAN_entry_info& record : *pList) {
        if (record.nVid == nVid)
            return &record;
    }
    return nullptr;
}

int CVlanAddLogic::CheckVid(const VLAN_entry_list* pList, int nVid, const std::vector<int>* pUnlisted)
{
    // The range is checked first, so an out-of-range id gets the range message even when it is
    // also in use.
    if (nVid > kMaxVid || nVid < kMinVid) {
        AfxMessageBox("Invalid VLAN ID, VLAN ID should be (2-4094) !");
        return 0;
    }
    // A row the switch has but does not list active is taken too: creating
    // it again would be refused, or replace it.
    const bool bUnlisted =
        pUnlisted != nullptr && std::find(pUnlisted->begin(), pUnlisted->end(), nVid) != pUnlisted->end();
    if (FindVlan(pList, nVid) != nullptr || bUnlisted) {
        AfxMessageBox("The VLAN ID has been used, please input again !");
        return 0;
    }
    return 1;
}

int CVlanAddLogic::CheckSameTrunk(const std::vector<int>& flags)
{
    if (CheckTrunkConsistency(flags))
        return 1;
    AfxMessageBox("Members in VLAN have to be in the same trunk !");
    return 0;
}

void CVlanAddLogic::GetPortFlags(const VLAN_entry_info* pRecord, std::vector<int>* pEgress, std::vector<int>* pUntagged,
                                 std::vector<int>* pNonMember, std::vector<int>* pForbidden)
{
    // A null argument leaves every vector untouched. Flags are only ever set to 1 here, never
    // cleared, so a port flagged before the call stays flagged.
    if (pRecord == nullptr || pEgress == nullptr || pUntagged == nullptr || pNonMember == nullptr ||
        pForbidden == nullptr)
        return;
    SetListedPorts(pRecord->szEgressPorts, pRecord->nEgressCount, *pEgress);
    SetListedPorts(pRecord->szUntaggedPorts, pRecord->nUntaggedCount, *pUntagged);
    SetListedPorts(pRecord->szForbiddenPorts, pRecord->nForbiddenCount, *pForbidden);
    // Positions past a vector's end count as 0, so pNonMember may be longer than the other three
    // vectors.
    auto flagOf = [](const std::vector<int>& flags, size_t i) { return i < flags.size() ? flags[i] : 0; };
    for (size_t i = 0; i < pNonMember->size(); ++i) {
        const bool bNone = flagOf(*pEgress, i) == 0 && flagOf(*pUntagged, i) == 0 && flagOf(*pForbidden, i) == 0;
        (*pNonMember)[i] = bNone ? 1 : 0;
    }
}

std::string CVlanAddLogic::AllUntaggedPorts(const VLAN_entry_list* pList)
{
    std::string strAll;
    if (pList == nullptr)
        return strAll;
    // Lists are joined with commas. Untagged lists "1,2", "" and "5" give "1,2,,5", and ListItems
    // reads the empty item back as "".
    for (const VLAN_entry_info& record : *pList)
        strAll += record.szUntaggedPorts + ",";
    if (!strAll.empty())
        strAll.pop_back();
    return strAll;
}

int CVlanAddLogic::FirstUnreadVlan(const VLAN_entry_list* pList, int nExceptVid)
{
    // Returns 0 when every other VLAN has been read; VID 0 is never a valid VLAN id.
    if (pList == nullptr)
        return 0;
    for (const VLAN_entry_info& record : *pList) {
        if (record.nVid != nExceptVid && !record.bPortsRead)
            return record.nVid;
    }
    return 0;
}

std::string CVlanAddLogic::MemberPortsWhat(int nVid)
{
    return "the member ports of VLAN " + std::to_string(nVid);
}

int CVlanAddLogic::IsNotInList(int nPort, const std::string& strList)
{
    // Matching compares text exactly, so the item "05" does not match port 5.
    const std::string strPort = std::to_string(nPort);
    for (const std::string& item : ListItems(strList)) {
        if (item == strPort)
            return 0;
    }
    return 1;
}

int CVlanAddLogic::RemoveFromList(int nPort, std::string& strList)
{
    // Always returns 1. An empty list is left as it is.
    if (strList.empty())
        return 1;
    const std::string strPort = std::to_string(nPort);
    std::string strKept;
    for (const std::string& item : ListItems(strList)) {
        if (item == strPort)
            continue;
        if (!strKept.empty())
            strKept += ",";
        strKept += item;
    }
    strList = strKept;
    return 1;
}

std::vector<std::string> CVlanAddLogic::ListItems(const std::string& strList)
{
    std::vector<std::string> items;
    if (strList.empty())
        return items;
    // Splits on every comma, so "3,,5" gives "3", "" and "5", and a trailing comma adds a final
    // empty item. The last substr length is npos - nStart, which takes the rest of the string.
    size_t nStart = 0;
    for (;;) {
        const size_t nComma = strList.find(',', nStart);
        items.push_back(strList.substr(nStart, nComma - nStart));
        if (nComma == std::string::npos)
            break;
        nStart = nComma + 1;
    }
    return items;
}

int CVlanAddLogic::SetRowStatusBegin(const std::string& strVid, bool bCreate)
{
    // Destroying VLAN 1 sends nothing and returns 0.
    if (!bCreate && strVid == "1")
        return 0;
    m_cCommonSNMP.Open(3);
    m_cCommonSNMP.AddValue(kVlanRowStatusColumn + "." + strVid, 1, bCreate ? "5" : "2");
    return SendWrite(m_cCommonSNMP);
}

int CVlanAddLogic::SetPortColumn(const std::string& strMask, const std::string& strVid, int nKind)
{
    // Each byte takes two hex digits, so "FF00" gives 2 bytes and an odd last digit is dropped. A
    // mask shorter than two digits returns 1, which Took reports as a refusal with status 1.
    const int nBytes = static_cast<int>(strMask.size() / 2);
    if (nBytes < 1) {
        AfxMessageBox("Parameter Error !");
        return 1;
    }
    // Kind 0 selects the untagged column, 1 egress and 2 forbidden. Any other kind returns 1
    // without sending.
    const std::string* pColumn = nKind == 2   ? &kVlanForbiddenColumn
                                 : nKind == 1 ? &kVlanEgressColumn
                                 : nKind == 0 ? &kVlanUntaggedColumn
                                              : nullptr;
    if (pColumn == nullptr)
        return 1;
    std::vector<BYTE> bytes;
    CUtils::HexToByteValues(strMask, bytes, nBytes);
    m_cCommonSNMPEgrePort.Open(3);
    m_cCommonSNMPEgrePort.AddValueLen(*pColumn + "." + strVid, 2, bytes.data(), nBytes);
    return SendWrite(m_cCommonSNMPEgrePort);
}

int CVlanAddLogic::SetNameAndActivate(const std::string& strVid, const std::string& strName, int* pnFailedStep)
{
    std::string strUtf8;
    // The name is converted to UTF-8 and sent as an octet string of that length.
    CCodeConvert::AnsiToUtf8(strName, strUtf8);
    m_cCommonSNMP.Open(3);
    m_cCommonSNMP.AddValueLen(kVlanNameColumn + "." + strVid, 2, strUtf8.data(), static_cast<int>(strUtf8.size()));
    if (pnFailedStep)
        *pnFailedStep = 0;
    // A name the switch did not take leaves the row as it is.
    if (const int nStatus = SendWrite(m_cCommonSNMP); nStatus != 0)
        return nStatus;

    Sleep(50);

    m_cCommonSNMP.Open(3);
    m_cCommonSNMP.AddValue(kVlanRowStatusColumn + "." + strVid, 1, "1");
    // *pnFailedStep names the step the returned status belongs to: 0 for the name, 1 for
    // activation. After a full success it holds 1.
    if (pnFailedStep)
        *pnFailedStep = 1;
    return SendWrite(m_cCommonSNMP);
}

bool CVlanAddLogic::Took(CWriteReport& report, int nStatus, const std::string& strWhat)
{
    if (nStatus == 0) {
        // A later failure leaves the sequence stopped part-way.
        report.RecordAccepted();
        return true;
    }
    // -1 means the switch did not answer; any other non-zero value is the agent's error status.
    if (nStatus == -1)
        report.Silent(strWhat);
    else
        report.Refused(strWhat, nStatus);
    return false;
}

void CVlanAddLogic::Close()
{
    // Closes all three sessions, including the trunk walk that Init started.
    m_cCommonSNMP.Close();
    OutputDebugString("==================m_cCommonSNMP.Close===============");
    m_cCommonSNMPEgrePort.Close();
    OutputDebugString("==================m_cCommonSNMPEgrePort.Close===============");
    m_cSnmpTrunkWalk.Close();
    OutputDebugString("==================m_cSnmpTrunkWalk.Close===============");
}
