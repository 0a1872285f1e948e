// One row of the VLAN walk of CModuleBase, handed to the owner window with
// WM_VLAN_LIST_NOTIFY (wParam 0, lParam points to it during the message only).
#pragma once

#include <string>

struct VLAN_list_info
{
    std::string strVlanId;    // the row's index, 1..4094
    std::string strVlanName;  // UTF-8; empty when the switch gave no text
    std::string strRowStatus; // "1" active, "2" not in service, "3" not ready; empty when unknown
};
