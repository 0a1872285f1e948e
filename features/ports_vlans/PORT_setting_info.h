// One port's row of the port control table, as the port table walk stored it
// and as the port configuration dialog writes it back. Codes as the switch
// gives them (see CPortConfigLogic.h); 0 is unknown: a code the switch did
// not give or cannot mean, and every code of a port no row reached.
#pragma once

struct PORT_setting_info
{
    int nPort = 0;        // port number (the row's index); 0 until a row is stored
    int nReserved = 100;  // read by nothing
    int nSpeed = 0;       // speed and duplex setting (column .2)
    int nMdix = 0;        // MDI/MDIX setting (column .4)
    int nFlowControl = 0; // flow control (column .5)
    int nLinkStatus = 0;  // link status (column .3)
    int nMediaType = 0;   // media type (column .7)
};
