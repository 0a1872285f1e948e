// The control part of an Ethernet statistics row of the switch's RMON MIB;
// also what a new row is made of.
#pragma once

#include <string>

struct RMON_ethernet_control_info
{
    int nIndex = -1;
    int nPort = -1; // from the data source, the ifIndex instance of the port
    std::string strOwner;
    // EntryStatus: 1 valid, 2 createRequest, 3 underCreation, 4 invalid; 0 while
    // unknown (a row read without a status cell, or with one the switch
    // cannot mean), which is neither valid nor a row to remove.
    int nStatus = 0;

    bool operator==(const RMON_ethernet_control_info& other) const { return nIndex == other.nIndex; }
};
