#include "legacy/CRouterMap.h"

#include "common/CModuleBase.h"
#include "legacy/LegacyWords.h"
#include "resources/legacy.h"

CRouterMap::CRouterMap(CWnd* pParent) : CLegacyFrame(IDD_ROUTER_MAP, pParent, LegacyForm::Heap)
{
    m_nListId = IDC_ROUTER_LIST;
    m_strListWhat = "the routing table";
    m_nCountId = IDC_ROUTER_COUNT;
    m_nRefreshId = IDC_ROUTER_REFRESH;
    m_bRefreshEmpties = true;
    m_bReadOnInit = false;
    m_bReadOnShow = true;
    m_strCaption = "Router Table";
    m_headings = {"   Destination    ",
                  "   Gateway IP     ",
                  "   Netmask        ",
                  "Interface ",
                  "Type   ",
                  " Protocol ",
                  " Age   ",
                  " Metric 1 ",
                  " Metric 2 ",
                  " Metric 3 ",
                  " Metric 4 "};
    const char* const kColumns[] = {"1", "7", "11", "2", "8", "9", "10", "3", "4", "5", "6"};
    for (const char* column : kColumns)
        m_columnOids.push_back(std::string("1.3.6.1.2.1.4.21.1.") + column);
}

std::string CRouterMap::RouteTypeWord(const std::string& value)
{
    static const char* const kWords[] = {"UnKnown", "Illegal", "Direct", "Indirect"};
    return legacy::EnumWord(value, 1, kWords, 4);
}

std::string CRouterMap::RouteProtocolWord(const std::string& value)
{
    static const char* const kWords[] = {"other", "local", "netmgmt", "icmp",      "egp",       "ggp",  "hello",
                                         "rip",   "is-is", "es-is",   "ciscoIgrp", "bbnSpfIgp", "ospf", "bgp"};
    return legacy::EnumWord(value, 1, kWords, 14);
}

std::vector<LegacyCell> CRouterMap::BindingCells(CSnmp& reply, int binding)
{
    switch (binding) {
    case 0:
    case 1:
    case 2:
        // Destination, next hop and mask are addresses.
        return {{binding, AddressValue(reply, binding)}};
    // The type and the protocol are enumerations: INTEGERs of their sets.
    case 4:
        return {{4, RouteTypeWord(CModuleBase::EnumText(&reply, 4, {1, 2, 3, 4}))}};
    case 5:
        return {
            {5, RouteProtocolWord(CModuleBase::EnumText(&reply, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}))}};
    default:
        // The interface, the age and the metrics are numbers.
        return {{binding, IntegerValue(reply, binding)}};
    }
}
