/*
 * Fills the frame's per-port list with the 18 counters of the standard 802.1X authenticator
 * diagnostics table. The constructor sets the list, refresh button, caption, headings and column
 * OIDs, and BindingCells turns one binding of a reply into one numeric cell.
 */
#include "legacy/C8021Diagnosis.h"

#include "resources/legacy.h"

C8021Diagnosis::C8021Diagnosis(CWnd* pParent) : CLegacyFrame(IDD_8021X_DIAGNOSIS, pParent)
{
    m_nListId = IDC_8021X_DIAGNOSIS_LIST;
    m_strListWhat = "the 802.1X diagnostics";
    m_nRefreshId = IDC_LEGACY_REFRESH_8021X;
    m_bRefreshEmpties = true;
    m_bRowPerPort = true;
    m_strCaption = "802.1x Diagnose Information";
    m_headings = {"EntersConnecting",
                  "EapLogoffsWhileConnecting",
                  "EntersAuthenticating",
                  "AuthSuccessWhileAuthenticating",
                  "AuthTimeoutsWhileAuthenticating",
                  "AuthFailWhileAuthenticating",
                  "AuthReauthsWhileAuthenticating",
                  "AuthEapStartsWhileAuthenticating",
                  "AuthEapLogoffWhileAuthenticating",
                  "AuthReauthsWhileAuthenticated",
                  "AuthEapStartsWhileAuthenticated",
                  "AuthEapLogoffWhileAuthenticated",
                  "BackendResponses",
                  "BackendAccessChallenges",
                  "BackendOtherRequestsToSupplicant",
                  "BackendNonNakResponsesFromSupplicant",
                  "BackendAuthSuccesses",
                  "BackendAuthFails"};
    // Columns 1 to 18 of the table entry, in the same order as the 18 headings.
    for (int column = 1; column <= 18; ++column)
        m_columnOids.push_back("1.0.8802.1.1.1.1.2.3.1." + std::to_string(column));
}

std::vector<LegacyCell> C8021Diagnosis::BindingCells(CSnmp& reply, int binding)
{
    // A counter of another type shows empty and is said.
    const std::vector<unsigned long> port = IndexArcs(reply, binding);
    // The port is the index's first arc; a binding with no index arcs names no port in the
    // message.
    return {{binding,
             KnownOrSaid(IntegerValue(reply, binding), "the 802.1X diagnostics of port " +
                                                           (port.empty() ? std::string() : std::to_string(port[0])))}};
}
