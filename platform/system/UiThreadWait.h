// Waiting on the user-interface thread.
//
// A worker thread that calls a window (SendMessage, filling a list) is carried
// to the UI thread and waits there for the answer. If the UI thread is itself
// waiting for that worker (an event, a join, a sleep), it must keep serving
// those carried calls or both would wait forever. The window layer registers
// the function that serves them; every wait of the system layer made on the UI
// thread goes through WaitServingUi.
#pragma once

#include "platform/system/WinTypes.h"

#include <functional>

namespace ui_wait {

// Called once by the window layer on the UI thread: that thread becomes the UI
// thread, and `serve` runs the calls other threads have carried to it.
void SetServer(std::function<void()> serve);

// True on the thread that registered the server.
bool IsUiThread();

// Called after a call was carried to the UI thread, and by anything whose
// state a UI-thread wait may be waiting for (an event set, a thread ended),
// so that the wait looks again at once.
void Wake();

// Waits until `ready` returns true or `timeoutMs` passes (INFINITE: no limit).
// On the UI thread it serves carried calls while it waits (once even when
// `ready` holds at once, so that what was carried before the wait, such as a
// walk's end, is handled before the waiter acts); elsewhere it only waits. `ready` is evaluated under no
// lock of this module. Returns ready().
//
// A wait that serves is re-entered: a call it serves may start, stop or open
// the very session, walk or dialog that waits, or show a message box whose
// event loop delivers posted messages and timers inside the wait. So after
// serving, the waiter looks again at its own state and acts only on what it
// waited for (the thread it meant to join, the walk it meant to stop); a
// request that a served call starts on the object that waits is refused at
// its start or left running untouched, never rewritten or stopped unsaid.
bool WaitServingUi(const std::function<bool()>& ready, DWORD timeoutMs);

} // namespace ui_wait
