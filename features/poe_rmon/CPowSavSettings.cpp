/*
 * Reads and writes the switch's power saving settings and time profiles over SNMP, and passes what
 * it reads to the owner window as WM_POWER_SAVING_NOTIFY and WM_TIME_PROFILE_NOTIFY messages.
 * GetPowerSaving makes one synchronous GET that fills the kind records and the link status
 * detection. The profile name walk and the full time profile walk are asynchronous GETNEXT walks
 * on the same session, m_cSnmpProfileWalk. Their reply call-backs fill building lists under
 * m_csWalkData and publish them only when the walk reaches the end of the table; IsCurrent drops
 * the replies of a walk a newer start has stopped. Writes are SETs whose outcome goes to a
 * CWriteReport, the time profile ones on their own session.
 */
#include "features/poe_rmon/CPowSavSettings.h"

#include "common/CUtils.h"
#include "common/CWriteReport.h"
#include "common/Globals.h"
#include "features/poe_rmon/PoeTables.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"
#include "platform/system/Sleep.h"
#include "platform/ui/CWnd.h"

#include <algorithm>
#include <memory>

namespace {

// Pause in AddTimeProfile between setting the new row's status and writing its columns.
constexpr DWORD kPauseAfterCreateMs = 50;
// The largest port bitmap read: 8 octets.
constexpr int kBitmapOctets = 8;

// Full OID of an object under the power saving subtree, e.g. "6.0" gives
// KorvelOid("10.76.19.1.31.6.0").
std::string SavingOid(const std::string& relative)
{
    return KorvelOid("10.76.19.1.31." + relative);
}
// Read as the last binding of GetPowerSaving and written alone by SetLinkStatusDetection.
const std::string kLinkStatusDetection = SavingOid("6.0");

// The ports, state and two profile objects of a kind (1 to 4); hibernation
// has no ports.
struct KindOids
{
    std::string ports, state, profile1, profile2;
};
// Kind 2 gives ports 2.1.0, state 2.2.0 and profiles 2.3.0 and 2.4.0; kind 4 shifts by one (state
// 4.1.0, profiles 4.2.0 and 4.3.0) and leaves ports empty, so SetPowerSaving never adds a port
// binding for it.
KindOids OidsOf(int nType)
{
    const std::string kind = std::to_string(nType) + ".";
    if (nType == 4)
        return {"", SavingOid("4.1.0"), SavingOid("4.2.0"), SavingOid("4.3.0")};
    return {SavingOid(kind + "1.0"), SavingOid(kind + "2.0"), SavingOid(kind + "3.0"), SavingOid(kind + "4.0")};
}

// OID of one cell of the time profile table: the column's OID plus the row index, e.g. column 2
// and index "3" give TimeProfileColumn(2) + ".3".
std::string ProfileCell(int nColumn, const std::string& strIndex)
{
    return poe_tables::TimeProfileColumn(nColumn) + "." + strIndex;
}

} // namespace

CPowSavSettings::CPowSavSettings() = default;

CPowSavSettings::~CPowSavSettings()
{
    CloseAll();
}

// The name "None" means no profile: it is kept and written as an empty string, both after a read
// and before a write.
std::string CPowSavSettings::NoneToEmpty(const std::string& strName)
{
    return strName == "None" ? "" : strName;
}

// at() throws std::out_of_range for a record outside m_PowerSaving instead of reading past it.
const POWER_saving_info& CPowSavSettings::GetRecord(int nRecord) const
{
    return m_PowerSaving.at(static_cast<std::size_t>(nRecord));
}

CPowSavSettings::ReadResult CPowSavSettings::GetPowerSaving()
{
    m_cSnmpPowerSaving.Open(SnmpPduGet);
    // Binding positions the code below relies on: kind 1 at 0 to 3 and kind 2 at 4 to 7 (ports,
    // state, profile 1, profile 2), kind 4's state and profiles at 8 to 10, link status detection
    // at 11.
    const std::string oids[] = {SavingOid("1.1.0"), SavingOid("1.2.0"), SavingOid("1.3.0"), SavingOid("1.4.0"),
                                SavingOid("2.1.0"), SavingOid("2.2.0"), SavingOid("2.3.0"), SavingOid("2.4.0"),
                                SavingOid("4.1.0"), SavingOid("4.2.0"), SavingOid("4.3.0"), kLinkStatusDetection};
    for (const std::string& oid : oids)
        m_cSnmpPowerSaving.AddValue(oid, SnmpValueNull);
    std::unique_ptr<CSnmp> pResponse;
    // A refused or unanswered read leaves the records as the last read gave them.
    if (const ReadResult result = m_cSnmpPowerSaving.SendFor(pResponse); result != ReadResult::Answered)
        return result;
    // A state outside enabled/disabled, or not an INTEGER, is unknown (empty);
    // ports and names are taken only from OCTET STRINGs.
    auto state = [&](int i) { return CModuleBase::EnumText(pResponse.get(), i, {1, 2}); };
    auto name = [&](int i, std::string& strName) {
        const bool bKnown = CModuleBase::OctetValue(pResponse.get(), i, strName);
        strName = NoneToEmpty(strName);
        return bKnown;
    };
    // Records 0 and 1 hold kinds 1 and 2; first is nRecord * 4, so record 1 reads ports at 4,
    // state at 5 and profiles at 6 and 7.
    for (int nRecord = 0; nRecord < 2; ++nRecord) {
        POWER_saving_info& record = m_PowerSaving[static_cast<std::size_t>(nRecord)];
        const int first = nRecord * 4;
        record.nType = nRecord + 1;
        std::string bitmap;
        record.strPorts.clear();
        // Only a bitmap with a bit for every port says which ports are not in.
        record.bPortsKnown = CModuleBase::PortBitmapValue(pResponse.get(), first, bitmap);
        // At most 8 octets of the bitmap are turned into range text for ports 1 to g_nPortCount; a
        // bitmap not taken leaves strPorts empty.
        if (record.bPortsKnown)
            CUtils::PortBitmapToRangeText(bitmap, std::min(static_cast<int>(bitmap.size()), kBitmapOctets), 1,
                                          g_nPortCount, record.strPorts);
        record.strState = state(first + 1);
        record.bProfile1Known = name(first + 2, record.strTimeProfile1);
        record.bProfile2Known = name(first + 3, record.strTimeProfile2);
    }
    // Port standby is not read: it is neither offered nor summarised.
    m_PowerSaving[3].strPorts.clear();
    // "2" is the state for which SetPowerSaving writes the state alone, without ports or profiles.
    m_PowerSaving[3].strState = "2";
    m_PowerSaving[3].strTimeProfile1.clear();
    m_PowerSaving[3].strTimeProfile2.clear();
    // Record 2 holds kind 4, which has no ports object: its ports show as "All Port" and count as
    // known.
    m_PowerSaving[2].nType = 4;
    m_PowerSaving[2].strPorts = "All Port";
    m_PowerSaving[2].bPortsKnown = true;
    m_PowerSaving[2].strState = state(8);
    m_PowerSaving[2].bProfile1Known = name(9, m_PowerSaving[2].strTimeProfile1);
    m_PowerSaving[2].bProfile2Known = name(10, m_PowerSaving[2].strTimeProfile2);
    // detection is local; SendMessage returns only after the owner has handled the message, so the
    // pointer stays valid while it is used.
    POWER_detection_info detection;
    detection.strLinkStatus = state(11);
    // Whole only when the link status and, for records 0 to 2, the state, ports and both profile
    // names were all taken; record 3 is not counted.
    m_bReadWhole = !detection.strLinkStatus.empty();
    for (int nRecord = 0; nRecord < 3; ++nRecord) {
        const POWER_saving_info& record = m_PowerSaving[static_cast<std::size_t>(nRecord)];
        m_bReadWhole = m_bReadWhole && !record.strState.empty() && record.bPortsKnown && record.bProfile1Known &&
                       record.bProfile2Known;
    }
    // wParam 0 carries the detection record, 1 the whole m_PowerSaving array.
    const HWND hOwner = m_hOwnerWnd;
    ::SendMessage(hOwner, WM_POWER_SAVING_NOTIFY, 0, reinterpret_cast<LPARAM>(&detection));
    ::SendMessage(hOwner, WM_POWER_SAVING_NOTIFY, 1, reinterpret_cast<LPARAM>(m_PowerSaving.data()));
    return ReadResult::Answered;
}

BOOL CPowSavSettings::SetPowerSaving(POWER_saving_info record)
{
    CWriteReport report;
    return SetPowerSaving(std::move(record), report);
}

// Nothing is sent when the port list does not parse: FALSE comes back without anything in the
// report. The flags vector has one entry per port, zero entries when g_nPortCount is negative.
BOOL CPowSavSettings::SetPowerSaving(POWER_saving_info record, CWriteReport& report)
{
    record.strTimeProfile1 = NoneToEmpty(record.strTimeProfile1);
    record.strTimeProfile2 = NoneToEmpty(record.strTimeProfile2);
    std::vector<int> flags(static_cast<std::size_t>(std::max(g_nPortCount, 0)), 0);
    if (!CUtils::ParsePortList(record.strPorts, flags))
        return FALSE;
    const std::vector<BYTE> bitmap = CUtils::PortFlagsToBitmap(flags);

    const KindOids oids = OidsOf(record.nType);
    m_cSnmpPowerSaving.Open(SnmpPduSet);
    auto addState = [&] { m_cSnmpPowerSaving.AddValue(oids.state, SnmpValueInteger, record.strState); };
    auto addPorts = [&] {
        m_cSnmpPowerSaving.AddValueLen(oids.ports, SnmpValueOctetString, bitmap.data(),
                                       static_cast<int>(bitmap.size()));
    };
    auto addProfiles = [&] {
        m_cSnmpPowerSaving.AddValueLen(oids.profile1, SnmpValueOctetString, record.strTimeProfile1.data(),
                                       static_cast<int>(record.strTimeProfile1.size()));
        m_cSnmpPowerSaving.AddValueLen(oids.profile2, SnmpValueOctetString, record.strTimeProfile2.data(),
                                       static_cast<int>(record.strTimeProfile2.size()));
    };
    addState();
    // For state "2" only the state goes out. Otherwise kinds 1 and 2 add ports then profiles, kind
    // 3 profiles then ports, and any other kind only profiles, all in the same SET.
    if (record.strState != "2") {
        if (record.nType == 1 || record.nType == 2) {
            addPorts();
            addProfiles();
        } else if (record.nType == 3) {
            addProfiles();
            addPorts();
        } else {
            addProfiles();
        }
    }
    return report.Send(m_cSnmpPowerSaving, "the power saving settings") ? TRUE : FALSE;
}

BOOL CPowSavSettings::SetLinkStatusDetection(POWER_detection_info record)
{
    CWriteReport report;
    return SetLinkStatusDetection(std::move(record), report);
}

BOOL CPowSavSettings::SetLinkStatusDetection(POWER_detection_info record, CWriteReport& report)
{
    m_cSnmpPowerSaving.Open(SnmpPduSet);
    m_cSnmpPowerSaving.AddValue(kLinkStatusDetection, SnmpValueInteger, record.strLinkStatus);
    return report.Send(m_cSnmpPowerSaving, "the link status detection") ? TRUE : FALSE;
}

// Returns false, with the building list untouched, when the session cannot be opened. Only the
// name column (2) is walked, so each reply carries one name.
bool CPowSavSettings::StartProfileNameWalk()
{
    // Stop first, then clear; a start refused (served inside a wait of this
    // session) leaves the walk that runs there alone and fails.
    if (!m_cSnmpProfileWalk.Open(SnmpPduGetNext))
        return false;
    {
        std::lock_guard lock(m_csWalkData);
        m_NamesBuilding.clear();
        m_bNamesComplete = false;
        m_bNameUnknown = false;
    }
    m_cSnmpProfileWalk.AddValue(poe_tables::TimeProfileColumn(2), SnmpValueNull);
    return m_cSnmpProfileWalk.StartAsync(&CPowSavSettings::OnProfileNameReply, this);
}

// TRUE only when the walk ended at the end of the table with every name taken; a failed open of
// the wait gives FALSE.
BOOL CPowSavSettings::WaitProfileNames()
{
    if (!m_cSnmpProfileWalk.WaitDone())
        return FALSE;
    std::lock_guard lock(m_csWalkData);
    return m_bNamesComplete ? TRUE : FALSE;
}

// A copy, taken under the lock so it never mixes two publications.
std::vector<std::string> CPowSavSettings::GetProfileNames() const
{
    std::lock_guard lock(m_csWalkData);
    return m_strProfileNames;
}

// Owns the response from here on. Replies to requests the session no longer knows are dropped.
// Each answered step appends its names and starts the next GETNEXT. The first non-OK status ends
// the walk: the names are published only for end of walk with no name refused, and the waiter is
// signalled either way.
int CPowSavSettings::OnProfileNameReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CPowSavSettings*>(pUserData);
    CCommonSNMP& session = pThis->m_cSnmpProfileWalk;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != SnmpStatusOk || !pResponse) {
        // The names of a walk that reached the end of the table replace the
        // last ones whole; a failed walk, or one that met a name it cannot
        // take, keeps them. A walk stopped since its reply came publishes
        // nothing (the start that stopped it clears what it filled).
        {
            std::lock_guard lock(pThis->m_csWalkData);
            if (!session.IsCurrent(nRequestID))
                return 0;
            if (nStatus == SnmpStatusEndOfWalk && !pThis->m_bNameUnknown) {
                // The old list is replaced whole, never merged.
                pThis->m_strProfileNames = pThis->m_NamesBuilding;
                pThis->m_bNamesComplete = true;
            }
        }
        session.SignalDone();
        return 0;
    }
    {
        std::lock_guard lock(pThis->m_csWalkData);
        if (!session.IsCurrent(nRequestID))
            return 0;
        // A value that is not an OCTET STRING marks the walk so it publishes nothing; empty names
        // are skipped.
        for (int i = 0; i < pResponse->getVarBindCount(); ++i) {
            std::string strName;
            if (!CModuleBase::OctetValue(pResponse.get(), i, strName))
                pThis->m_bNameUnknown = true;
            else if (!strName.empty())
                pThis->m_NamesBuilding.push_back(strName);
        }
    }
    // A step that cannot start ends the walk unpublished, so the names of the last complete walk
    // stay.
    if (!session.StartAsync(&CPowSavSettings::OnProfileNameReply, pThis))
        session.SignalDone();
    return 0;
}

// All kRangeColumns columns go in one request, so each reply carries one row. When the session
// cannot be opened or the walk cannot start, the owner is told at once with wParam 2.
void CPowSavSettings::StartTimeProfileWalk()
{
    // Stop first, then clear; a start refused (served inside a wait of this
    // session) leaves the walk that runs there alone and ends as failed.
    const bool bOpen = m_cSnmpProfileWalk.Open(SnmpPduGetNext);
    if (bOpen) {
        std::lock_guard lock(m_csWalkData);
        m_ProfilesBuilding.clear();
    }
    for (int nColumn = 1; bOpen && nColumn <= poe_tables::kRangeColumns; ++nColumn)
        m_cSnmpProfileWalk.AddValue(poe_tables::TimeProfileColumn(nColumn), SnmpValueNull);
    if (!bOpen || !m_cSnmpProfileWalk.StartAsync(&CPowSavSettings::OnTimeProfileReply, this))
        ::SendMessage(m_hOwnerWnd, WM_TIME_PROFILE_NOTIFY, 2, 0);
}

// Owns the response. The owner gets wParam 0 for each row, pointing to a copy that lives through
// the SendMessage, then 1 at the end of the table, or 2 for any other end.
int CPowSavSettings::OnTimeProfileReply(CSnmp* pResponseIn, int nRequestID, void* pUserData, int nStatus)
{
    std::unique_ptr<CSnmp> pResponse(pResponseIn);
    auto* pThis = static_cast<CPowSavSettings*>(pUserData);
    CCommonSNMP& session = pThis->m_cSnmpProfileWalk;
    if (!session.FindRequestID(nRequestID))
        return 0;
    if (nStatus != SnmpStatusOk || !pResponse) {
        // A walk stopped since its reply came gives and says nothing.
        std::vector<TIME_profile_info> rows;
        {
            std::lock_guard lock(pThis->m_csWalkData);
            if (!session.IsCurrent(nRequestID))
                return 0;
            // Copied under the lock and sent after it is released, so the owner's handling never
            // runs while the lock is held.
            rows = pThis->m_ProfilesBuilding;
        }
        session.SignalDone();
        // The rows go to the owner whole, at the end of the table.
        if (nStatus == SnmpStatusEndOfWalk) {
            const HWND hOwner = pThis->m_hOwnerWnd;
            for (const TIME_profile_info& row : rows)
                ::SendMessage(hOwner, WM_TIME_PROFILE_NOTIFY, 0, reinterpret_cast<LPARAM>(&row));
            ::SendMessage(hOwner, WM_TIME_PROFILE_NOTIFY, 1, 0);
        } else {
            ::SendMessage(pThis->m_hOwnerWnd, WM_TIME_PROFILE_NOTIFY, 2, 0);
        }
        return 0;
    }
    // Each value only of its kind; an unknown one stays empty.
    bool bNameKnown = false;
    // values is indexed by column minus one; bNameKnown tells whether the name came as an OCTET
    // STRING.
    const std::vector<std::string> values = poe_tables::ReadScheduleRow(pResponse.get(), &bNameKnown);
    auto value = [&](int nColumn) { return values[static_cast<std::size_t>(nColumn - 1)]; };
    // A non-empty value gets "00" in front, e.g. "5" becomes "005"; an empty one stays empty.
    auto twoDigits = [&](int nColumn) { return value(nColumn).empty() ? std::string() : "00" + value(nColumn); };
    // The row is known by its own index; an index that cannot be a profile's
    // is skipped.
    std::string strSuffix;
    // The row index comes from the OID suffix of binding 0; RowIndex gives 0 for a suffix that
    // cannot be a profile's, and that row is skipped while the walk goes on.
    session.GetIndexSuffix(0, pResponse.get(), strSuffix);
    const int nIndex = poe_tables::RowIndex(strSuffix);
    if (nIndex == 0) {
        if (!session.StartAsync(&CPowSavSettings::OnTimeProfileReply, pThis)) {
            session.SignalDone();
            ::SendMessage(pThis->m_hOwnerWnd, WM_TIME_PROFILE_NOTIFY, 2, 0);
        }
        return 0;
    }
    TIME_profile_info row;
    row.strIndex = std::to_string(nIndex);
    row.strName = value(2);
    row.bNameKnown = bNameKnown;
    row.strDateFlag = value(3);
    // Dates are taken only for date flag "1"; otherwise the from and to dates keep the values
    // TIME_profile_info starts with.
    if (row.strDateFlag == "1") {
        row.from.strYear = value(4);
        row.from.strMonth = twoDigits(5);
        row.from.strDay = twoDigits(6);
        row.to.strYear = value(9);
        row.to.strMonth = twoDigits(10);
        row.to.strDay = twoDigits(11);
    }
    row.from.strHour = twoDigits(7);
    row.from.strMinute = twoDigits(8);
    row.to.strHour = twoDigits(12);
    row.to.strMinute = twoDigits(13);
    // Columns 14 to 20 are the seven weekdays, column 21 the row status.
    for (int i = 0; i < 7; ++i)
        row.strWeekdays[static_cast<std::size_t>(i)] = value(14 + i);
    row.strRowStatus = value(21);
    {
        std::lock_guard lock(pThis->m_csWalkData);
        // Checked again, since a new start may have stopped this walk while the row was built
        // outside the lock.
        if (!session.IsCurrent(nRequestID))
            return 0;
        pThis->m_ProfilesBuilding.push_back(std::move(row));
    }
    if (!session.StartAsync(&CPowSavSettings::OnTimeProfileReply, pThis)) {
        session.SignalDone();
        ::SendMessage(pThis->m_hOwnerWnd, WM_TIME_PROFILE_NOTIFY, 2, 0);
    }
    return 0;
}

// One SET of the row status column of that row; its outcome goes into the given report.
bool CPowSavSettings::SetProfileStatus(const std::string& strIndex, const char* pszStatus, CWriteReport& report,
                                       const std::string& strWhat)
{
    m_cSnmpProfileSet.Open(SnmpPduSet);
    m_cSnmpProfileSet.AddValue(ProfileCell(poe_tables::kRowStatusColumn, strIndex), SnmpValueInteger, pszStatus);
    return report.Send(m_cSnmpProfileSet, strWhat);
}

BOOL CPowSavSettings::AddTimeProfile(TIME_profile_info profile)
{
    CWriteReport report;
    return AddTimeProfile(std::move(profile), report);
}

// Sets status 5 on the row, then writes all its columns and status 1 in one SET. When status 5 is
// refused, the row is removed (status 6, as DeleteTimeProfile writes) and made again only when the
// switch reports it as status "2". When the column write fails, the row is removed.
BOOL CPowSavSettings::AddTimeProfile(TIME_profile_info profile, CWriteReport& report)
{
    const std::string strIndex = profile.strIndex;
    const std::string strWhat = "the time profile " + profile.strName;
    const std::string strStatusOid = ProfileCell(poe_tables::kRowStatusColumn, strIndex);
    // A free index may be that of a row left waiting (not in service): a
    // switch refuses to create it again, so it is replaced.
    CWriteReport create;
    // This step has its own report, so a refusal answered by replacing the row never reaches the
    // caller's report.
    if (!SetProfileStatus(strIndex, "5", create, strWhat)) {
        // Only a row the switch says is not in service is replaced; one of
        // a status it cannot mean is left alone.
        std::string strStatus;
        // After a timeout no GET is sent: strStatus stays empty, and the row is not replaced.
        if (!create.TimedOut()) {
            m_cSnmpProfileSet.Open(SnmpPduGet);
            m_cSnmpProfileSet.AddValue(strStatusOid, SnmpValueNull);
            std::unique_ptr<CSnmp> pResponse;
            if (m_cSnmpProfileSet.SendFor(pResponse) == CCommonSNMP::SendResult::Answered)
                strStatus = CModuleBase::EnumText(pResponse.get(), 0, {1, 2, 3, 4, 5, 6});
        }
        if (strStatus != "2") {
            // The first refusal (or silence) is what the user is told.
            if (create.TimedOut())
                report.Silent(strWhat);
            else
                report.Refused(strWhat, create.ErrorStatus());
            return FALSE;
        }
        // From here on, refusals go into the caller's report.
        if (!SetProfileStatus(strIndex, "6", report, strWhat) || !SetProfileStatus(strIndex, "5", report, strWhat))
            return FALSE;
    }
    Sleep(kPauseAfterCreateMs);
    m_cSnmpProfileSet.Open(SnmpPduSet);
    auto add = [&](int nColumn, const std::string& strValue) {
        m_cSnmpProfileSet.AddValue(ProfileCell(nColumn, strIndex), SnmpValueInteger, strValue);
    };
    m_cSnmpProfileSet.AddValueLen(ProfileCell(2, strIndex), SnmpValueOctetString, profile.strName.data(),
                                  static_cast<int>(profile.strName.size()));
    add(3, profile.strDateFlag);
    if (profile.strDateFlag == "1") {
        add(4, profile.from.strYear);
        add(5, profile.from.strMonth);
        add(6, profile.from.strDay);
        add(9, profile.to.strYear);
        add(10, profile.to.strMonth);
        add(11, profile.to.strDay);
    }
    add(7, profile.from.strHour);
    add(8, profile.from.strMinute);
    add(12, profile.to.strHour);
    add(13, profile.to.strMinute);
    for (int i = 0; i < 7; ++i)
        add(14 + i, profile.strWeekdays[static_cast<std::size_t>(i)]);
    // Status 1 goes last in the same SET as the columns.
    add(poe_tables::kRowStatusColumn, "1");
    if (report.Send(m_cSnmpProfileSet, strWhat))
        return TRUE;
    // The row the create left waiting would hold its index for ever; a
    // switch that did not answer is not asked again.
    if (!report.TimedOut()) {
        // Its own report: the outcome of the removal is ignored, and the caller sees only the
        // failure of the column write.
        CWriteReport cleanUp;
        SetProfileStatus(strIndex, "6", cleanUp, strWhat);
    }
    return FALSE;
}

BOOL CPowSavSettings::DeleteTimeProfile(const std::string& strIndex)
{
    CWriteReport report;
    return DeleteTimeProfile(strIndex, report);
}

BOOL CPowSavSettings::DeleteTimeProfile(const std::string& strIndex, CWriteReport& report)
{
    return SetProfileStatus(strIndex, "6", report, "the removal of time profile " + strIndex) ? TRUE : FALSE;
}

// Closes the walk session first, then the profile, power saving and spare sessions.
void CPowSavSettings::CloseAll()
{
    m_cSnmpProfileWalk.Close();
    m_cSnmpProfileSet.Close();
    m_cSnmpPowerSaving.Close();
    m_cSnmpSpare.Close();
}
