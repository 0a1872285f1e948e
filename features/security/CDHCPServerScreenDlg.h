// "DHCP Server Screening Settings  ": the trusted ports and the trusted DHCP
// servers (at most five, IPv4 or IPv6).
//
// Opened by the main window's "DHCP Server Screening Port Configuration"
// (command 32829). The work is m_Logic's: the port Add writes the trusted
// ports when their text changed; the server Add picks the lowest index of 1
// to 5 that no row of the last complete walk holds, refuses an address a
// row holds (and any address while a row's address is unknown), and writes
// the row; Delete destroys the selected row by its own index. Every row is
// listed, whatever its status.
// While the server walk runs, Delete, Refresh and the server Add are off.
// The port Add is refused until the trusted ports were read, and until the
// trunk walk of a Refresh has read the whole trunk table (a failed one is
// said with its Refresh); refused while a Refresh's walks run, it asks to try
// again in a moment, Refresh being off. After a write the switch did not
// answer (or a server Add stopped part-way), the port Add waits for a read of
// the trusted ports, and the server Add for a read of the server table.
#pragma once

#include "common/CEditEXIPV6.h"
#include "common/CListCtrlEx.h"
#include "common/CReadReport.h"
#include "features/security/CDHCPServerLogic.h"
#include "platform/ui/CDialog.h"

#include <string>
#include <vector>

class CDHCPServerScreenDlg : public CDialog
{
public:
    explicit CDHCPServerScreenDlg(CWnd* pParent = nullptr);

    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnRefresh();
    void OnSetTrustedPorts();
    void OnAddServer();
    void OnDeleteServer();
    void OnClose();
    LRESULT OnServerNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrunkWalkEnd(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void EnableServerButtons(BOOL bEnable);
    // What a refusal of the port Add asks the user to do: press Refresh, or,
    // while a Refresh's walks run (Refresh is off then), wait for them.
    const char* PortsRemedy();

    CDHCPServerLogic m_Logic;
    CEditEXIPV6 m_editAddress;
    CListCtrlEx m_listServers;
    std::string m_strTrustedPorts;
    CReadReport m_readReport;
    bool m_bPortsShown = false; // the field shows ports that were read
    bool m_bPortsRead = false;  // the last read of the trusted ports succeeded, and no write outdated it
    bool m_bListShown = false;  // a walk has read the whole server table
    bool m_bListRead = false;   // the last walk read the whole server table, and no write outdated it
    std::vector<DHCP_server_info> m_listedRows; // the listed rows of the last complete walk
};
