// What the legacy per-port dialogs share: the From Port and To Port boxes,
// and the walk of a per-port table whose rows are shown whole at its end.
#pragma once

#include "common/CCommonSNMP.h"
#include "common/CListCtrlEx.h"
#include "legacy/CLegacyTrunkGroups.h"
#include "platform/ui/CComboBox.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CSnmp;

class CLegacyPortRange
{
public:
    // Fills both boxes with "1" to the port count, the first port chosen in
    // From Port and the last in To Port.
    static void FillPortBoxes(CComboBox& from, CComboBox& to);
    // To Port below From Port: says so and, once the box is closed, chooses
    // the From Port entry in To Port.
    static void CheckToPort(CComboBox& from, CComboBox& to);
    // Waits for a running trunk walk (CLegacyTrunkGroups::AwaitGroups); the
    // first port of first..last that is in an aggregated link, 0 when none
    // is, or -1 (the action refused with a message) when the last walk did
    // not read the whole table or has not ended.
    static int FirstTrunkPort(CLegacyTrunkGroups& trunks, int nFirst, int nLast);
};

// A GETNEXT walk of a per-port table: each row goes to the port its index
// names (rows of a port the switch cannot have are skipped); at the end of
// the table the rows replace the list's whole, in port order. The walk's end
// is sent to the owner window: WM_WALK_FINISHED when it read the whole table,
// WM_WALK_FAILED otherwise; the owner's handler of the first calls ShowRows.
class CLegacyPortWalk
{
public:
    // Turns a row's values (one per column) into the list's texts; nPort is
    // the row's own index, the port it describes. Text 0 is the port; text
    // i (from 1) is the value of binding i, taken for the row of binding i's
    // own index.
    using RowTexts = std::function<std::vector<std::string>(CSnmp* pResponse, int nPort)>;

    CLegacyPortWalk(CWnd& owner, CListCtrlEx& list, RowTexts texts);
    ~CLegacyPortWalk();

    void Start(const std::vector<std::string>& columns);
    void Close() { m_cCommonSNMPTable.Close(); }
    // What each list column shows, for the message of the values a walk
    // shows as unknown ("the status"); an empty name is never unknown.
    void NameColumns(std::vector<std::string> names) { m_columnNames = std::move(names); }
    // On the UI thread: the rows of the walk that read the whole table.
    // Returns the values they show as unknown (an empty cell of a named
    // column), a phrase per column: "the status of ports 3, 9".
    std::vector<std::string> ShowRows();

private:
    static int OnRow(CSnmp* pResponse, int nRequestID, void* pUserData, int nStatus);

    CWnd& m_owner;
    CListCtrlEx& m_list;
    RowTexts m_texts;
    std::mutex m_csRows;
    std::map<int, std::vector<std::string>> m_RowsBuilding;
    int m_nColumns = 0; // the columns a row's reply carries
    std::vector<std::string> m_columnNames;
    CCommonSNMP m_cCommonSNMPTable;
};
