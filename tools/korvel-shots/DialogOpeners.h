// Every dialog of the module, as its opener runs it: the main window's
// commands, the dialogs that open from another dialog's button, and the
// legacy dialogs that no command opens. korvel-shots --live pictures each of
// them filled from a simulated switch; the tests open each of them on a
// switch that does not answer.
#pragma once

#include "platform/system/WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class CDialog;
class CLegacyFrame;
class CWnd;

namespace dialog_openers {

// The program's commands: the menus' and the ones no menu item sends, and
// the About box's. Each is sent to the main window as a button click.
std::vector<UINT> Commands();

// The dialogs that run modally from another dialog's button or on a session
// of their own, each run as its opener runs it (over the main window, when
// one is up): the call returns when the dialog has ended.
std::vector<std::function<void()>> ModalDialogs();

// The legacy viewer frames, each made as its opener makes it, to be run
// with DoModal.
std::vector<std::function<std::unique_ptr<CLegacyFrame>()>> FrameDialogs();

// The dialog running modally over main, once it is on the screen (found as
// the modal window, so a dialog with nothing to focus is found too); null
// when none came up within timeoutMs.
CDialog* RunningDialog(const CWnd& main, int timeoutMs);

// Serves the window system until the reads of a dialog running modally have
// ended (every SNMP worker of the process), and then for settleMs, until what
// their last replies carried shows; at most about timeoutMs.
void AwaitReads(int timeoutMs, int settleMs = 300);

// The same for a legacy frame, from a queued call inside its modal run: the
// replies carried to it and the messages posted to it (a viewer that reads
// when it is shown) are served. False when the frame did not come up within
// upMs.
bool AwaitFrameReads(CLegacyFrame& frame, int upMs, int readsMs, int settleMs = 300);

} // namespace dialog_openers
