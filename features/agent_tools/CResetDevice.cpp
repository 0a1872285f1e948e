#include "features/agent_tools/CResetDevice.h"

#include "common/CModuleBase.h"
#include "common/CWriteReport.h"
#include "platform/snmp/CSnmp.h"
#include "platform/snmp/KorvelMib.h"

#include <memory>

namespace {

// 1 while the configuration is being saved, 2 when no save runs.
const std::string kSaveInProgress = KorvelOid("10.76.19.1.1.10.0");
// Firmware and configuration transfer states: 4 while one prepares, 3 while
// it runs.
const std::string kFirmwareTransferState = KorvelOid("10.76.19.1.3.9.6.0");
const std::string kConfigTransferState = KorvelOid("10.76.19.1.3.10.6.0");
// Written 1, the switch reboots.
const std::string kReboot = KorvelOid("10.76.19.1.1.9.0");

} // namespace

CResetDevice::CResetDevice() = default;

CResetDevice::~CResetDevice() = default;

BOOL CResetDevice::CanReboot()
{
    m_bStateRead = false;
    m_cCommonSNMP.Open(SnmpPduGet);
    m_cCommonSNMP.AddValue(kSaveInProgress, SnmpValueNull);
    m_cCommonSNMP.AddValue(kFirmwareTransferState, SnmpValueNull);
    m_cCommonSNMP.AddValue(kConfigTransferState, SnmpValueNull);
    std::unique_ptr<CSnmp> pResponse;
    // A switch that is silent or refuses the read has not said it is idle.
    if (m_cCommonSNMP.SendFor(pResponse) != CCommonSNMP::SendResult::Answered)
        return FALSE;
    // The save flag is 1 or 2 and the transfer states are 0 to 4, all
    // INTEGERs; any other value, or one of another type, says nothing about
    // a save or a transfer in progress.
    const std::string strSave = CModuleBase::EnumText(pResponse.get(), 0, {1, 2});
    const std::string strFirmware = CModuleBase::EnumText(pResponse.get(), 1, {0, 1, 2, 3, 4});
    const std::string strConfig = CModuleBase::EnumText(pResponse.get(), 2, {0, 1, 2, 3, 4});
    if (strSave.empty() || strFirmware.empty() || strConfig.empty())
        return FALSE;
    m_bStateRead = true;
    if (strSave == "1" || strFirmware == "4" || strFirmware == "3" || strConfig == "4" || strConfig == "3")
        return FALSE;
    return TRUE;
}

void CResetDevice::Reboot()
{
    m_cCommonSNMP.Open(SnmpPduSet);
    m_cCommonSNMP.AddValue(kReboot, SnmpValueInteger, "1");
    std::unique_ptr<CSnmp> pResponse;
    m_cCommonSNMP.getNext(pResponse, 0);
    // A refusal is said; no answer is what a switch that restarts at once
    // gives, and stays quiet.
    int nErrorStatus = 0;
    int nErrorIndex = 0;
    if (pResponse)
        pResponse->getError(&nErrorStatus, &nErrorIndex);
    if (nErrorStatus != 0) {
        CWriteReport report;
        report.Refused("the reboot of the switch", nErrorStatus);
        report.Report();
    }
}
