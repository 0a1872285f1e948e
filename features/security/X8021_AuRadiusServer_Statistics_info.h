// One row of the RADIUS server walk (C8021XSettingLogic), at the server index
// of the row's own index. The key the switch returns is never shown nor
// traced; it is held, with the address octets as read, only so that a row
// an Apply destroyed can be written back as it was when its replacement is
// refused.
#pragma once

#include <string>

class X8021_AuRadiusServer_Statistics_info
{
public:
    int nIndex = 0;
    int nAddressType = 0;   // 1 IPv4, 2 IPv6; 0 when unknown
    std::string strAddress; // dotted decimal, compressed IPv6, or 8 hex digits for another type; empty when unknown
    std::string strColumn4;
    // -1 when unknown (the row lacks it, or holds another type or a number
    // outside the range the field allows).
    int nAuthPort = -1;
    int nAcctPort = -1;
    int nTimeout = -1;
    int nRetransmit = -1;
    std::string strKey = "*****";
    std::string strAddressOctets; // the address as read, byte for byte: 4 octets for IPv4, 16 for IPv6
    std::string strKeyRead;       // the key as read, byte for byte
    bool bKeyRead = false;
    int nRowStatus = 0; // 1..3 as read; 0 when unknown
};
