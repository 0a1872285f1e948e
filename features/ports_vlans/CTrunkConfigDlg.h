// "Trunk Configuration": the switch's link aggregation state, its trunk groups
// with their channel modes and member ports, the channel mode of one trunk,
// and the member picker (CKSXTrunkPort), which writes the members.
//
// Opened by the main window's command ID_TRUNK_CONFIGURATION (32818). The
// trunk table walk gathers its rows on the session's worker thread and fills
// the list whole when it reaches the end of the table (its window calls are
// carried to the UI thread); a failed walk leaves the last complete list, and
// a failed read is said once per action. A state or channel mode outside the
// switch's set, or members that are no port bitmap, are shown as unknown (box
// unchecked, mode or members empty), and nothing is applied over them.
#pragma once

#include "common/CCommonSNMP.h"
#include "common/CListCtrlEx.h"
#include "common/CReadReport.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"

#include <mutex>
#include <string>
#include <vector>

class CSnmp;

class CTrunkConfigDlg : public CDialog
{
public:
    explicit CTrunkConfigDlg(CWnd* pParent = nullptr);
    ~CTrunkConfigDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRefresh();
    void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnApplyChannelMode();
    void OnPortMember();
    void OnApplyTrunkState();
    void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // Reads the state into the box; a failed read is said. False when the
    // switch did not answer.
    bool ReadTrunkState();
    void StartTrunkTableWalk();
    static int OnTrunkRowReply(CSnmp* pResponse, int nRequestId, void* pUserData, int nStatus);
    // The walk's end on the UI thread: wParam 0 complete, 1 failed.
    LRESULT OnTrunkTableEnd(WPARAM wParam, LPARAM lParam);
    // Fills the list with the rows of the walk that has just completed.
    void ShowBuiltRows();
    void SetChannelMode(int nTrunkId);
    // Copies a row of the list into the Trunk ID field, the mode combo and
    // the remembered member list.
    void CopyRowToFields(int nRow);
    // The text of the mode combo's selected item; empty without a selection.
    std::string GetModeText() const;
    // True unless the list's row nRow holds members that were no port
    // bitmap; then says so.
    bool RequireMembers(int nRow, const std::string& strTrunkId) const;
    // True when the list shows the table as the last walk read it whole;
    // otherwise refuses the action, telling to wait for a walk that runs or
    // to press Refresh.
    bool RequireCurrentList() const;
    // What a refusal on what was read tells the user to do, by Refresh's state.
    const char* Remedy() const;
    // Apply State and the member picker as the state read allows them.
    void EnableStateButtons();
    // The row labelled with the trunk id, or -1.
    int FindTrunkRow(const std::string& strTrunkId) const;

    // One trunk row as the list shows it: id, mode, members.
    struct TrunkRow
    {
        std::string strTrunkId;
        std::string strMode;
        std::string strMembers;
        // Whether the members were a port bitmap with a bit for every port.
        bool bMembersRead = true;
    };
    // The rows of the walk in progress, under m_csRows.
    std::mutex m_csRows;
    std::vector<TrunkRow> m_rowsBuilding;
    // The rows the list shows (UI thread only).
    std::vector<TrunkRow> m_rowsShown;

    CEdit m_editTrunkId;
    CComboBox m_comboMode;
    CListCtrlEx m_listTrunk;
    // The walk's call-back uses the controls above: the sessions come after
    // them, so they are stopped before the controls go.
    CCommonSNMP m_cStateSNMP;
    CCommonSNMP m_cTableSNMP;
    std::string m_strMemberList;
    CButton m_checkEnable;
    // Set once the state has been read: until then the state Apply would
    // write the box's initial state, not the switch's. Cleared after a write
    // of it the switch may or may not have taken.
    bool m_bStateRead = false;
    // The state read is "1" (enabled): what the channel mode guard judges.
    bool m_bStateEnabled = false;
    // Set once a walk has read the whole table.
    bool m_bListRead = false;
    // The list shows the table as the last walk read it whole: false while a
    // walk runs, after one failed, when the list is an earlier one, and after
    // a write the switch may or may not have taken.
    bool m_bListCurrent = false;
    CReadReport m_readReport;
};
