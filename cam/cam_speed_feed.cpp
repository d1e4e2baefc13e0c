// Feeds and speeds from the tool, the material and the machine.
#include "cam/cam_info.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

int CCamInfo::ComputeSpeedFeed(const CTool* tool, const MaterialRec* material, const CamMachineRec* machine,
                               int metric, double* spindle, double* feed, double* plunge) const
{
    if (!tool || !material || !machine)
        return -1;
    // The material is taken in the job's units, whatever the units of its library.
    MaterialRec m = *material;
    ConvertMaterialUnits(&m, metric ? 1 : 0);
    const double speed = m_toolLib.ToolCategory(*tool) == TOOLMAT_CARBIDE ? m.carbideSpeed : m.hssSpeed;
    const double diameter = metric ? tool->Diam * 25.4 : tool->Diam;
    if (!(diameter > 0.00001))
        return -1;
    const double k = metric ? 1000.0 : 12.0;
    double rpm = speed / (kPi * diameter / k);
    // A machine without a usable range (no definition read, or a garbled one) clamps
    // nothing rather than everything to 0.
    const bool ranged = machine->maxSpindle > 0.0 && machine->minSpindle <= machine->maxSpindle;
    if (ranged) {
        if (rpm < machine->minSpindle)
            rpm = machine->minSpindle;
        else if (rpm > machine->maxSpindle)
            rpm = machine->maxSpindle;
    }
    *spindle = rpm;
    const double factor = machine->feedFactor > 0.0 ? machine->feedFactor : 1.0;
    *feed = tool->Teeth * m.advance * rpm * factor;
    if (!(machine->plungeDivisor > 0.0))
        return -1;
    *plunge = *feed / machine->plungeDivisor;
    return 0;
}

int CCamInfo::ComputeSpeedFeedCurrent(const CTool* tool, double* spindle, double* feed, double* plunge) const
{
    return ComputeSpeedFeed(tool, &m_currentMaterial, &m_machine, m_units, spindle, feed, plunge);
}
