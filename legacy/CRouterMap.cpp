/*
 * Shows the IP routing table in a list whose frame reads it each time the window is shown rather
 * than when the dialog opens. The constructor names the controls and headings and builds the
 * eleven column OIDs under 1.3.6.1.2.1.4.21.1. BindingCells turns one binding of a reply into the
 * text of its cell, choosing an address, word or number reading by the binding's position.
 */
#include "legacy/CRouterMap.h"

#include <iterator>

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
    // Listed in heading order so binding i fills heading i: for example, binding 1 is column 7,
    // shown as Gateway IP, and binding 2 is column 11, the Netmask.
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
    // A value of another type or outside its set shows empty and is said.
    static const char* const kWhat[] = {
        "the destination of a route", "the gateway of a route",  "the netmask of a route", "the interface of a route",
        "the type of a route",        "the protocol of a route", "the age of a route",     "a metric of a route",
        "a metric of a route",        "a metric of a route",     "a metric of a route"};
    // A binding past the eleven descriptions, such as 11 or -1, gives no cell at all.
    if (binding < 0 || binding >= static_cast<int>(std::size(kWhat)))
        return {};
    std::string text;
    switch (binding) {
    case 0:
    case 1:
    case 2:
        // Destination, next hop and mask are addresses.
        text = AddressValue(reply, binding);
        break;
    // The type and the protocol are enumerations: INTEGERs of their sets.
    case 4:
        // EnumText admits only 1 to 4 here, the same count of values RouteTypeWord's four words
        // are given for.
        text = RouteTypeWord(CModuleBase::EnumText(&reply, 4, {1, 2, 3, 4}));
        break;
    case 5:
        text = RouteProtocolWord(CModuleBase::EnumText(&reply, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
        break;
    // Reached for bindings 3 and 6 to 10.
    default:
        // The interface, the age and the metrics are numbers.
        text = IntegerValue(reply, binding);
        break;
    }
    // The cell's column is the binding's own index, matching the headings' order.
    return {{binding, KnownOrSaid(text, kWhat[binding])}};
}
