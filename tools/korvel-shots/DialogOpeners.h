// Every dialog of the module, as its opener runs it: the main window's
// commands, the dialogs that open from another dialog's button, and the
// legacy dialogs that no command opens. korvel-shots --live pictures each of
// them filled from a simulated switch; the tests open each of them on a
// switch that does not answer.
#pragma once

#include "platform/system/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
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

// One opener, as VisitEach names it to its caller.
struct Opener
{
    std::string name; // "command N", "a dialog opened directly" or "a legacy viewer"
    UINT command = 0; // the command it sends to the main window; 0 for the others
};

// What VisitEach does with each opener.
struct Visitor
{
    int upMs = 3000;     // how long a dialog may take to come up
    int readsMs = 20000; // and to end its reads
    int settleMs = 300;  // then served this long, until what they carried shows
    // Whether to run the opener (unset: every one).
    std::function<bool(const Opener&)> take;
    // Before the opener runs.
    std::function<void(const Opener&)> started;
    // The dialog the opener runs, once it is up and its reads have ended,
    // from inside its modal run. What look leaves open is then cancelled.
    std::function<void(const Opener&, CDialog&)> look;
    // The opener has returned, and the reads its dialog left running have
    // ended.
    std::function<void(const Opener&)> ended;
};

// Runs every opener in turn, as the user would: the commands sent to main,
// then the dialogs opened directly over it, then (main destroyed) the legacy
// viewer frames.
void VisitEach(CWnd& main, const Visitor& visitor);

} // namespace dialog_openers
