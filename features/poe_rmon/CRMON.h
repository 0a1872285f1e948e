// The logic behind the RMON dialogs: the switch's RMON global state, its four
// RMON tables (Ethernet statistics, history control, alarm, event) and two
// lists the dialogs check against (the switch's community names, the rising
// event of every alarm).
//
// Each table is read by an asynchronous walk whose end reaches the owner
// window (CModuleBase::SetHwnd) as WM_WALK_FINISHED, wParam the table (0
// Ethernet statistics, 1 history control, 2 alarm, 3 event), also when the
// walk failed or could not start. The rising-event walk ends with
// WM_RMON_ALARM_EVENTS_READ (wParam 4), the community walk with
// WM_RMON_COMMUNITY_NAMES_READ (wParam the number of the owner's read it
// serves, as its start was given; lParam kWalkFailed when it failed, else 0).
// The walks of each table, and those of the rising events, are numbered: the
// lParam of their end carries the walk's number and whether it failed
// (WalkFailed), and an owner counts an end only when IsLatestWalk says it is
// the latest walk's. A walk stopped by the next one's start may still be
// ending as that one starts (its end may even be served inside that start):
// such an end, and that of a walk that a later one made no longer count,
// is no read of the latest walk. A walk stopped by the next start (or by
// CloseSessions) stores, publishes and says nothing more. A walk's rows
// replace the last ones whole when it reaches the end of its table and is
// still the latest walk of it; a failed walk keeps the last complete ones.
// The community names are judged, never shown: they are cleared when their
// walk starts, so that only a walk that read the whole column gives any. The
// lists are read through the accessors, which copy them under the object's
// lock.
//
// Rows are created and removed through their EntryStatus column (1 valid,
// 2 createRequest, 3 underCreation, 4 invalid): a row not valid at the index
// is removed first, then "2", one SET per column, "1"; a valid row there
// is left as it is and the creation refused.
#pragma once

#include "common/CModuleBase.h"
#include "common/CWalkSerial.h"
#include "features/poe_rmon/RMON_alarm_configuration.h"
#include "features/poe_rmon/RMON_ethernet_control_info.h"
#include "features/poe_rmon/RMON_ethernet_statistics_info.h"
#include "features/poe_rmon/RMON_event_configuration.h"
#include "features/poe_rmon/RMON_history_control_configuration.h"
#include "features/ports_vlans/WalkMessages.h"

#include <mutex>
#include <string>
#include <vector>

class CWriteReport;

inline constexpr UINT WM_RMON_ALARM_EVENTS_READ = WM_APP + 1004;
inline constexpr UINT WM_RMON_COMMUNITY_NAMES_READ = WM_APP + 1006;

class CRMON : public CModuleBase
{
public:
    // wParam of the walks' messages.
    enum Table
    {
        kEthernetStatistics = 0,
        kHistoryControl = 1,
        kAlarm = 2,
        kEvent = 3,
        kAlarmRisingEvents = 4,
    };

    CRMON();
    ~CRMON() override;

    // RMON on (1), off (0) or a value the switch cannot mean (-1); the GET
    // failing leaves *pnOn as it was.
    BOOL GetState(int* pnOn);
    // Writes 1 for on, 2 for off; TRUE when the switch accepted it. A
    // refusal or silence is recorded on the report when one is given.
    BOOL SetState(int* pnOn, CWriteReport* pReport = nullptr);

    // The bit of an end message's lParam that says the walk failed, was cut
    // short or could not start (clear when it read its table); the
    // community walk's lParam is this bit alone.
    static constexpr LPARAM kWalkFailed = 1;
    // Whether the end message's lParam says the walk failed.
    static bool WalkFailed(LPARAM lParam) { return (lParam & kWalkFailed) != 0; }
    // Whether the end message (WM_WALK_FINISHED with wParam nTable, or
    // WM_RMON_ALARM_EVENTS_READ with nTable kAlarmRisingEvents) is that of
    // the walk started last of its list; an earlier walk's end counts for
    // nothing. Starting the rising-event walk begins a new read of the event
    // list: an event walk running then no longer counts either.
    bool IsLatestWalk(int nTable, LPARAM lParam) const;

    // The walks; each returns at once, 0 when it could not start.
    int StartEthernetStatisticsWalk();
    int StartHistoryControlWalk();
    int StartAlarmWalk();
    int StartEventWalk();
    // nRead numbers the owner's read that the walk serves; its end message
    // carries it.
    int StartCommunityWalk(unsigned nRead = 0);
    int StartAlarmRisingEventWalk();

    // Ends every session: no walk runs or reports once it returns.
    void CloseSessions();

    // TRUE when an alarm names this text as its rising event.
    BOOL IsAlarmRisingEvent(const std::string& strText) const;

    // Creation (the index not valid on the switch is removed first) and
    // removal of a row; TRUE when every SET was accepted. The first SET
    // refused or unanswered ends it and is recorded on the report when one
    // is given.
    BOOL AddEthernetStatistics(RMON_ethernet_control_info& row, CWriteReport* pReport = nullptr);
    BOOL AddHistoryControl(RMON_history_control_configuration& row, CWriteReport* pReport = nullptr);
    BOOL AddAlarm(RMON_alarm_configuration& row, CWriteReport* pReport = nullptr);
    BOOL AddEvent(RMON_event_configuration& row, CWriteReport* pReport = nullptr);
    BOOL DeleteEthernetStatistics(int nIndex, CWriteReport* pReport = nullptr);
    BOOL DeleteHistoryControl(int nIndex, CWriteReport* pReport = nullptr);
    BOOL DeleteAlarm(int nIndex, CWriteReport* pReport = nullptr);
    BOOL DeleteEvent(int nIndex, CWriteReport* pReport = nullptr);

    // Copies of what the last complete walks read.
    std::vector<RMON_ethernet_statistics_info> GetEthernetStatistics() const;
    std::vector<RMON_history_control_configuration> GetHistoryControl() const;
    std::vector<RMON_alarm_configuration> GetAlarms() const;
    std::vector<RMON_event_configuration> GetEvents() const;
    std::vector<std::string> GetCommunityNames() const;
    std::vector<std::string> GetAlarmRisingEvents() const;
    // TRUE once a walk of the table has read it to its end.
    BOOL IsTableRead(int nTable) const;
    // TRUE while the rows kept are those of the latest walk of the table:
    // false from a walk's start until it has read the table to its end, so
    // that no Apply judges or writes on rows a later failed walk left stale;
    // false too after a write that may have changed them unseen, until a
    // walk started after it has read the table to its end.
    BOOL IsTableCurrent(int nTable) const;
    // After a user's write to one of the four tables: when the report says
    // the write left the rows read stale (unanswered, or stopped part-way),
    // they are no longer current, and a walk already running does not make
    // them so.
    void ForgetTable(int nTable, CWriteReport& report);
    // The first row of the last complete walk of one of the four tables
    // whose status the switch did not give or cannot mean, as what a failed
    // read names ("the status of the RMON alarm row 4"); empty when there is
    // none. Such a row is listed by no dialog.
    std::string UnknownStatusRow(int nTable) const;
    // Whether the last community walk read the whole column, every name of
    // it text; false from a walk's start (which clears the names) until then.
    bool IsCommunityNamesRead() const;
    // Whether the last rising-event walk read every alarm's rising event;
    // false while one runs and after one that failed or met a value the
    // switch cannot mean.
    bool IsAlarmRisingEventsRead() const;

    // The row index of an instance part: one whole-number arc (".5" gives 5);
    // 0 for any other, so that ".5.1" is no row and its cells are never
    // taken into row 5.
    static int ParseIndexSuffix(const std::string& strSuffix);
    // Decimal text as strtol reads it (base 10), clamped to the signed
    // 32-bit range.
    static int ToNumber(const std::string& strText);
    // Decimal text as an unsigned 32-bit counter (clamped; a sign gives 0).
    static unsigned int ToCounter(const std::string& strText);
    // The data source of a port: the ifIndex instance 1.3.6.1.2.1.2.2.1.1.PORT.
    static std::string DataSource(int nPort);

protected:
    static int OnEthernetStatisticsReply(CSnmp* pResponse, int nRequestID, void* pUserData, int nStatus);
    static int OnHistoryControlReply(CSnmp* pResponse, int nRequestID, void* pUserData, int nStatus);
    static int OnAlarmReply(CSnmp* pResponse, int nRequestID, void* pUserData, int nStatus);
    static int OnEventReply(CSnmp* pResponse, int nRequestID, void* pUserData, int nStatus);
    static int OnCommunityReply(CSnmp* pResponse, int nRequestID, void* pUserData, int nStatus);
    static int OnAlarmRisingEventReply(CSnmp* pResponse, int nRequestID, void* pUserData, int nStatus);

private:
    // One value of a row (the column at position nPosition, of the BER type
    // nType) into the rows being read; under m_csLists. A value of another
    // type than its column's, or outside its set, leaves the cell unknown.
    void StoreEthernetStatisticsColumn(int nIndex, int nPosition, int nType, const std::string& strValue);
    void StoreHistoryControlColumn(int nIndex, int nPosition, int nType, const std::string& strValue);
    void StoreAlarmColumn(int nIndex, int nPosition, int nType, const std::string& strValue);
    void StoreEventColumn(int nIndex, int nPosition, int nType, const std::string& strValue);

    // Starts a GETNEXT walk of the columns on the session, which the caller
    // has opened (Open stopped the walk before it).
    int StartWalk(CCommonSNMP& session, const std::vector<std::string>& columns, SnmpCallback pfnCallback,
                  int nTimeout);
    // Starts a walk of one of the four tables; one that cannot start (its
    // start refused included) ends at once with WM_WALK_FINISHED as failed.
    int StartTableWalk(int nTable, CCommonSNMP& session, const std::vector<std::string>& columns,
                       SnmpCallback pfnCallback, int nTimeout);
    // A reply of one of the four table walks.
    using StoreColumn = void (CRMON::*)(int nIndex, int nPosition, int nType, const std::string& strValue);
    int OnTableReply(CSnmp* pResponse, int nRequestID, int nStatus, CCommonSNMP& session, int nTable, StoreColumn store,
                     SnmpCallback pfnSelf);
    // One of the two text walks: the texts of the walk in progress, those of
    // the last complete walk, whether a value of this walk was unknown, and
    // whether the last walk read the whole column.
    struct TextList
    {
        std::vector<std::string> building;
        std::vector<std::string> published;
        bool bUnknown = false;
        bool bRead = false;
    };
    // The text of a value; false when the switch cannot mean it.
    using TextReader = bool (*)(CSnmp* pResponse, int nIndex, std::string& strText);
    // How a reply left the walk: going on, at the end of the column (its
    // texts published, however many were unknown), or failed.
    enum class TextWalk
    {
        Continues,
        Complete,
        Failed,
        Stopped,
    };
    // A reply of one of the two text walks; nSlot the walks' numbering
    // (kAlarmRisingEvents), or -1 for a walk the owner numbers. A reply of a
    // walk that was stopped is dropped (Stopped). *pnWalk: the number of the
    // walk at its end.
    TextWalk OnTextReply(CSnmp* pResponse, int nRequestID, int nStatus, CCommonSNMP& session, TextList& list,
                         TextReader textOf, SnmpCallback pfnSelf, int nSlot, unsigned* pnWalk);
    // Takes the rows of a table's walk whole; under m_csLists.
    void PublishTable(int nTable);
    // The end message's lParam of the walk numbered nWalk.
    static LPARAM WalkEnd(unsigned nWalk, bool bFailed);

    // Creates a row: removes a row not valid at the index, "2", each column
    // in order, "1".
    struct ColumnValue
    {
        std::string strColumn; // the column's identifier, without index
        std::string strValue;
        int nType;
    };
    BOOL CreateRow(const std::string& strStatusColumn, int nIndex, const std::vector<ColumnValue>& columns,
                   CWriteReport* pReport, const std::string& strWhat);
    BOOL SetOne(const std::string& strOid, const std::string& strValue, int nType, CWriteReport* pReport,
                const std::string& strWhat);
    // "the RMON alarm row 5"
    static std::string RowWhat(const char* pszTable, int nIndex);

    // What the walks fill and the dialogs read. Declared before the sessions
    // below, which are closed first (a running call-back may touch these).
    mutable std::mutex m_csLists;
    std::vector<RMON_ethernet_statistics_info> m_listEthernetStatistics;
    std::vector<RMON_history_control_configuration> m_listHistoryControl;
    std::vector<RMON_alarm_configuration> m_listAlarm;
    std::vector<RMON_event_configuration> m_listEvent;
    TextList m_communityNames;
    // The read the community walk in progress serves (set once the walk
    // before it has been stopped, so that what that one still says carries
    // its own).
    unsigned m_nCommunityRead = 0;
    TextList m_risingEvents;
    // The rows of the walks in progress.
    std::vector<RMON_ethernet_statistics_info> m_buildEthernetStatistics;
    std::vector<RMON_history_control_configuration> m_buildHistoryControl;
    std::vector<RMON_alarm_configuration> m_buildAlarm;
    std::vector<RMON_event_configuration> m_buildEvent;
    bool m_bTableRead[4] = {false, false, false, false};
    bool m_bTableCurrent[4] = {false, false, false, false};
    // The walk of the table in progress started after every write that left
    // its rows stale: only then does its end make them current.
    bool m_bWalkAfterWrites[4] = {false, false, false, false};
    // The numbering of the walks of the four tables and of the rising
    // events, and the number of the walk that fills each now (under
    // m_csLists, set once the walk before it has been stopped).
    static constexpr int kNumberedWalks = 5;
    CWalkSerial m_walks[kNumberedWalks];
    unsigned m_nWalk[kNumberedWalks] = {0, 0, 0, 0, 0};

    CCommonSNMP m_cSnmpCommunityWalk;
    CCommonSNMP m_cSnmpAlarmWalk;
};
