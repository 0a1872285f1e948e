// In every test program a message box that no hook of the test answers fails
// the running test at once, with the box's text, and is answered with its
// cancelling button (OK when it has no other), instead of waiting for a user
// who is not there.
#pragma once

#include "platform/ui/MessageBox.h"

namespace support_boxes {

// The answer to a box that the running test did not expect.
int AnswerUnexpectedBox(const MessageBoxCall& call);

// While it lives, a box without a hook is shown for real (for the tests of
// the window layer's box itself, which answer it through its buttons).
class RealMessageBoxes
{
public:
    RealMessageBoxes() { SetFallbackMessageBoxHook({}); }
    ~RealMessageBoxes() { SetFallbackMessageBoxHook(&AnswerUnexpectedBox); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;
};

} // namespace support_boxes
