// Pauses the calling thread. On the UI thread the pause keeps serving window
// calls carried from other threads (UiThreadWait.h). A call served there may
// start, stop or close what the caller pauses between (a walk, a write, the
// dialog): so a pause never lies between a request's preparation and its
// send, and what comes after it starts afresh (a read after a write restarts
// its walk, which stops the one a served call may have started and reads the
// same).
#pragma once

#include "platform/system/WinTypes.h"

void Sleep(DWORD milliseconds);
