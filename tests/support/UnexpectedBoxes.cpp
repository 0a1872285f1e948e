/*
 * Registers a global GoogleTest environment that makes AnswerUnexpectedBox the fallback
 * message-box hook before the first test and clears it after the last, so the RealMessageBoxes
 * guard in the header swaps against it.
 */
#include "support/UnexpectedBoxes.h"

#include <gtest/gtest.h>

namespace support_boxes {

int AnswerUnexpectedBox(const MessageBoxCall& call)
{
    ADD_FAILURE() << "a message box that the test did not expect: \"" << call.text << "\" (" << call.caption << ")";
    // Only the button-set bits choose the answer: Cancel when offered, No for a Yes/No box, IDOK
    // for any other set.
    switch (call.type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

namespace {

class UnexpectedBoxes : public ::testing::Environment
{
public:
    void SetUp() override { SetFallbackMessageBoxHook(&AnswerUnexpectedBox); }
    void TearDown() override { SetFallbackMessageBoxHook({}); }
};

// GoogleTest owns the environment.
[[maybe_unused]] ::testing::Environment* const g_unexpectedBoxes =
    ::testing::AddGlobalTestEnvironment(new UnexpectedBoxes);

} // namespace

} // namespace support_boxes
