// "DHCP/BOOTP Relay Interface Settings": the relay servers of the interface
// "System", at most four. Apply adds the address of the address control
// (create-and-wait, then active), Delete destroys the selected server's row;
// a refused or unanswered write is said. Every server row of the switch is
// listed, whatever its status (in service, out of service, or a status that
// could not be read: of another type or value, or no status cell): each
// takes a server's place on the switch, so the guards count the rows the
// user sees, and each can be deleted by its own index. An unknown status is
// said once per read; a server whose row is known to be out of service is
// listed like the others, so it is said once in the dialog's life. The list is replaced whole when a walk ends
// complete; a failed walk leaves it as it was and is said. Refresh cannot be
// pressed while a walk runs; it comes back when the walk ends, whole or
// failed. One walk runs at a time: a read asked meanwhile (after a Delete)
// starts when the running walk has ended, and that walk's rows and end,
// which may predate the Delete, are dropped unseen. Add waits for a complete
// walk: while one is still to end it says to try again in a moment, else to
// press Refresh; a write the switch left unanswered, or an Add stopped
// between its two writes, leaves the list unread until a walk ends whole.
#pragma once

#include "common/CListCtrlEx.h"
#include "common/CReadReport.h"
#include "legacy/CDHCPBootpLogic.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CIPAddressCtrl.h"

#include <set>
#include <string>
#include <vector>

class CDHCPBOOTPRelayInterfaceDlg : public CDialog
{
public:
    explicit CDHCPBOOTPRelayInterfaceDlg(CWnd* pParent = nullptr);
    ~CDHCPBOOTPRelayInterfaceDlg() override;

    BOOL DestroyWindow() override;

    // The message that names the listed servers whose rows are not in
    // service (addresses joined with ", ").
    static std::string OutOfServiceText(const std::string& strServers);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnApply();
    void OnRefresh();
    void OnClose();
    void OnDelete();
    LRESULT OnRelayNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnReadAgain(WPARAM wParam, LPARAM lParam);
    // Starts the walk of the last read asked.
    void StartWalk();
    // The guard of the actions that judge the list: refuses them until a
    // walk has ended complete since the last write that may have changed it.
    bool RequireList() const;
    // Says what became of a write; the list is read again after a success,
    // and counts as unread after a write that may have changed the switch.
    void ReadAfterWrite(CWriteReport& report);
    void SayOutOfService();

    DECLARE_MESSAGE_MAP()

private:
    CEdit m_editInterface;
    CIPAddressCtrl m_ipServer;
    CListCtrlEx m_listServers;
    CDHCPBootpLogic m_cLogic;
    std::vector<std::string> m_arrServers;          // every server row listed, by the address of its index
    std::vector<std::string> m_arrWalkServers;      // the servers of the walk that runs
    std::vector<std::string> m_arrWalkUnknown;      // what it could not read: "the status of relay server a"
    std::vector<std::string> m_arrWalkOutOfService; // its servers whose status is known and not active
    std::set<std::string> m_setOutOfServiceSaid;    // the servers said to be out of service
    bool m_bListRead = false;                       // the last walk ended complete: the list is what the switch holds
    bool m_bListShown = false;                      // the list shows a complete walk (maybe not the last)
    // Each read asked (opening, Refresh, the read after a write) has its own
    // number; the rows and end of a walk count only while the read it serves
    // is the last one asked.
    unsigned m_nReadAsked = 0;
    unsigned m_nWalkRead = 0;    // the read the last walk started serves
    bool m_bWalkRunning = false; // that walk has not ended yet
    CReadReport m_readReport;
};
