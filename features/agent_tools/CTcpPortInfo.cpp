/*
 * Sets up the table viewer over the TCP connection table with five columns: local port, local
 * address, remote address, remote port and connection state. Each state is checked against the
 * codes 1 to 12 and shown by its name.
 */
#include "features/agent_tools/CTcpPortInfo.h"

#include "common/CModuleBase.h"
#include "resources/mib2.h"

BEGIN_MESSAGE_MAP(CTcpPortInfo, CMib2TableViewer)
    ON_BN_CLICKED(IDC_TCPINFO_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CTcpPortInfo::CTcpPortInfo(CWnd* pParent)
    : CMib2TableViewer(IDD_TCP_SERVICE,
                       Layout{{{"Local Port ", "1.3.6.1.2.1.6.13.1.3", nullptr, Kind::Port},
                               {" Local IP        ", "1.3.6.1.2.1.6.13.1.2", nullptr, Kind::Address},
                               {" Remote IP       ", "1.3.6.1.2.1.6.13.1.4", nullptr, Kind::Address},
                               {"Remote Port", "1.3.6.1.2.1.6.13.1.5", nullptr, Kind::Port},
                               {" Status ", "1.3.6.1.2.1.6.13.1.1", "synReceived", Kind::State}},
                              IDC_TCPINFO_LIST,
                              IDC_TCPINFO_REFRESH,
                              0,
                              0,
                              true,
                              false,
                              "a TCP connection"},
                       pParent)
{
}

// Matches the exact text: "1" gives "closed", and "2" to "12" index kNames at n - 2. For example,
// "3" gives kNames[1], "synSent". Text such as "03" or " 3" matches nothing and comes back empty.
std::string CTcpPortInfo::StateName(const std::string& strState)
{
    static const char* const kNames[] = {"listen",    "synSent", "synReceived", "established", "finWait1", "finWait2",
                                         "closeWait", "lastAck", "closing",     "timeWait",    "deleteTCB"};
    if (strState == "1")
        return "closed";
    for (int n = 2; n <= 12; ++n)
        if (strState == std::to_string(n))
            return kNames[n - 2];
    // A state outside the twelve is none the switch can mean: unknown.
    return std::string();
}

// EnumText takes the codes 1 to 12 as the allowed set for the state binding at nIndex.
std::string CTcpPortInfo::StateValue(CSnmp* pResponse, int nIndex) const
{
    return CModuleBase::EnumText(pResponse, nIndex, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
}

std::string CTcpPortInfo::FormatColumn(int nColumn, const std::string& strValue) const
{
    // Column 4 is the fifth layout entry, the Status column, so it is the only one put through
    // StateName. Every other column is shown as received.
    return nColumn == 4 ? StateName(strValue) : strValue;
}
