// One static unicast MAC entry of the switch, as the static MAC list shows it.
#pragma once

#include <string>

struct STATIC_MAC_info
{
    std::string strVid;  // VLAN id, decimal
    std::string strMac;  // "00-11-22-33-44-55", upper-case hexadecimal
    std::string strPort; // port, decimal
    // The row's own index as the walk read it (".VID.o1.o2.o3.o4.o5.o6.port");
    // empty for an entry the user enters.
    std::string strIndex;
    // The row is active (shown); another status, or one of another type or
    // missing, leaves it hidden, yet still the switch's row at that index.
    bool bActive = true;
};
