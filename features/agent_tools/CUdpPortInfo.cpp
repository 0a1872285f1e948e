/*
 * Sets up the table viewer over the UDP listener table with two columns, local port and local
 * address, plus its list and Refresh button.
 */
#include "features/agent_tools/CUdpPortInfo.h"

#include "resources/mib2.h"

// Refresh goes straight to the viewer's OnRefresh.
BEGIN_MESSAGE_MAP(CUdpPortInfo, CMib2TableViewer)
    ON_BN_CLICKED(IDC_UDPINFO_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CUdpPortInfo::CUdpPortInfo(CWnd* pParent)
    : CMib2TableViewer(IDD_UDP_SERVICE,
                       Layout{{{"  Local Port ", "1.3.6.1.2.1.7.5.1.2", nullptr, Kind::Port},
                               {"  Local IP      ", "1.3.6.1.2.1.7.5.1.1", nullptr, Kind::Address}},
                              IDC_UDPINFO_LIST,
                              IDC_UDPINFO_REFRESH,
                              0,
                              0,
                              false,
                              false,
                              "a UDP listener"},
                       pParent)
{
}
