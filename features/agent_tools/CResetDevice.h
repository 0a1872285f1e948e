// The switch's reboot: whether a reboot may be asked for now (no save of the
// configuration and no firmware or configuration transfer in progress), and
// the reboot request itself. Built on the stack by the Reboot command; its
// session copies the connection parameters when it is built.
#pragma once

#include "common/CCommonSNMP.h"
#include "platform/system/WinTypes.h"

class CResetDevice
{
public:
    CResetDevice();
    // Destroys the session (which waits for its worker).
    virtual ~CResetDevice();

    CResetDevice(const CResetDevice&) = delete;
    CResetDevice& operator=(const CResetDevice&) = delete;

    // TRUE when the switch reports no configuration save, firmware transfer
    // or configuration transfer in progress; FALSE while one is, and also
    // when the switch did not tell (silent, refusing, or a value it cannot
    // mean): StateRead then says which.
    BOOL CanReboot();
    // Whether the last CanReboot read the save and transfer states.
    bool StateRead() const { return m_bStateRead; }
    // What CanReboot reads, in the message when it could not.
    static constexpr const char* kStateWhat = "the save and transfer state";
    // Sends the reboot request; what the switch answers is not looked at.
    void Reboot();

private:
    CCommonSNMP m_cCommonSNMP;
    bool m_bStateRead = false;
};
