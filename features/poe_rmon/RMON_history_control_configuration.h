// A history control row of the switch's RMON MIB.
#pragma once

#include <string>

struct RMON_history_control_configuration
{
    int nIndex = 0;
    int nPort = 0; // from the data source
    int nBucketsRequested = 0;
    int nBucketsGranted = 0;
    int nInterval = 0; // seconds
    std::string strOwner;
    int nStatus = 0; // EntryStatus; 0 while unknown (no status cell read)
    // Of a row read from the switch: bit c is set when the walk's column c
    // gave a value of its type and set; any other cell is unknown.
    unsigned int uKnown = 0;
    bool Known(int nColumn) const { return ((uKnown >> nColumn) & 1U) != 0; }
    // Of a row read from the switch: set when a cell of the maker's table
    // was read at its index (a row only the standard table beside it holds
    // is none of its rows).
    bool bInTable = false;

    bool operator==(const RMON_history_control_configuration& other) const { return nIndex == other.nIndex; }
};
