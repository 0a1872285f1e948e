// One kind of power saving as the switch holds it: 1 LED shut-off, 2 port
// shut-off, 3 port standby, 4 system hibernation.
#pragma once

#include <string>

struct POWER_saving_info
{
    int nType = 0;
    std::string strPorts; // port list in range form, "All Port" for hibernation after a read
    std::string strState; // "1" enabled, "2" disabled
    std::string strTimeProfile1;
    std::string strTimeProfile2;
    // Of a record read from the switch: false for a value it cannot mean (a
    // port bitmap too short or not an OCTET STRING, a name not an OCTET
    // STRING), which is held empty and is never written back.
    bool bPortsKnown = true;
    bool bProfile1Known = true;
    bool bProfile2Known = true;
};
