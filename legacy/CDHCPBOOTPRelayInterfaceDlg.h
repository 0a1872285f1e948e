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
// complete; a failed walk leaves it as it was and is said.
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
    CReadReport m_readReport;
};
